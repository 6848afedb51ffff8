/*
 * Finds the hero's transform through the common options, trying PlayerView first and Player only
 * when that is null.
 */
#include "battle/common/HeroTransform.h"

#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"

engine::Transform* HeroTransform(const CommonOptions* options) {
    if (!options) return nullptr;
    if (options->PlayerView) return &options->PlayerView->Transform();
    if (options->Player) return &options->Player->Transform();
    return nullptr;
}
