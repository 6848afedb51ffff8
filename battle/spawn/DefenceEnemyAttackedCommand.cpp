#include "battle/spawn/DefenceEnemyAttackedCommand.h"

#include "battle/common/HeroTransform.h"
#include "core/model/IEnemy.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {
// One buffer for every hit, with room from the program's start for the colliders a crowded region puts
// within the helping radius (a region of 300 enemies, 40 towers and their corpses met 289), so that no
// query allocates in battle.
constexpr std::size_t kHelpersRoom = 1024;
std::vector<engine::Collider*> shared = [] {
    std::vector<engine::Collider*> room;
    room.reserve(kHelpersRoom);
    return room;
}();
} // namespace

void DefenceEnemyAttackedCommand::Inject(di::Injector& in) {
    enemyOptions = in.TryGet<EnemyOptions>();
    commonOptions = in.TryGet<CommonOptions>();
}

void DefenceEnemyAttackedCommand::Execute(IEnemy& attackedEnemy) {
    engine::Transform* hero = HeroTransform(commonOptions);
    if (!enemyOptions || !hero) return;
    engine::Transform& player = *hero;
    // The shared buffer is taken out while in use, in case a follower's call-back leads to another hit.
    std::vector<engine::Collider*> colliders = std::move(shared);
    engine::Physics::OverlapSphere(attackedEnemy.EnemyTransform().position(), enemyOptions->AttackedHelpingRadius,
                                   colliders, EnemyLayerMask);
    for (engine::Collider* collider : colliders) {
        if (!collider) continue;
        if (auto* enemy = collider->gameObject().GetComponent<IEnemy>()) enemy->StartFollowPlayer(player);
    }
    shared = std::move(colliders);
}
