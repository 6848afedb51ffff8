#include "battle/spawn/DefenceEnemyAttackedCommand.h"

#include "battle/common/BattleOptions.h"
#include "battle/enemy/IEnemy.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void DefenceEnemyAttackedCommand::Inject(di::Injector& in) {
    options = in.TryGet<BattleOptions>();
}

void DefenceEnemyAttackedCommand::Execute(IEnemy& attackedEnemy) {
    if (!options || !options->PlayerTransform) return;
    engine::Transform& player = *options->PlayerTransform;
    const auto colliders = engine::Physics::OverlapSphere(attackedEnemy.EnemyTransform().position(),
                                                          options->AttackedHelpingRadius, EnemyLayerMask);
    for (engine::Collider* collider : colliders) {
        if (!collider) continue;
        if (auto* enemy = collider->gameObject().GetComponent<IEnemy>()) enemy->StartFollowPlayer(player);
    }
}
