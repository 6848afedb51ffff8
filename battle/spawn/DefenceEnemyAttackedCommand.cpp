#include "battle/spawn/DefenceEnemyAttackedCommand.h"

#include "battle/common/HeroTransform.h"
#include "core/model/IEnemy.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void DefenceEnemyAttackedCommand::Inject(di::Injector& in) {
    enemyOptions = in.TryGet<EnemyOptions>();
    commonOptions = in.TryGet<CommonOptions>();
}

void DefenceEnemyAttackedCommand::Execute(IEnemy& attackedEnemy) {
    engine::Transform* hero = HeroTransform(commonOptions);
    if (!enemyOptions || !hero) return;
    engine::Transform& player = *hero;
    // One buffer for every hit: no query allocates once it has grown. Taken out while in use, in case a
    // follower's call-back leads to another hit.
    static std::vector<engine::Collider*> shared;
    std::vector<engine::Collider*> colliders = std::move(shared);
    engine::Physics::OverlapSphere(attackedEnemy.EnemyTransform().position(), enemyOptions->AttackedHelpingRadius,
                                   colliders, EnemyLayerMask);
    for (engine::Collider* collider : colliders) {
        if (!collider) continue;
        if (auto* enemy = collider->gameObject().GetComponent<IEnemy>()) enemy->StartFollowPlayer(player);
    }
    shared = std::move(colliders);
}
