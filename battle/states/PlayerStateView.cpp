/*
 * Fills the region's two injected option pointers, asking for both with TryGet, not Get.
 */
#include "battle/states/PlayerStateView.h"

#include "core/options/EnemyOptions.h"
#include "core/options/StatesOptions.h"
#include "di/Injector.h"

void PlayerStateView::Inject(di::Injector& in) {
    enemyOptions = in.TryGet<EnemyOptions>();
    statesOptions = in.TryGet<StatesOptions>();
}
