/*
 * Chooses a target in up to two passes over the same list. The first goes by distance and leaves
 * out camp attackers; the second runs only if the first found nobody, and goes by progress along
 * the path.
 */
#include "battle/weapons/EnemiesHelper.h"

#include <limits>

#include <glm/geometric.hpp>

#include "core/model/IEnemy.h"
#include "engine/Transform.h"

IEnemy* EnemiesHelper::GetClosestEnemyToAttack(const std::vector<engine::Handle<IEnemy>>& enemies,
                                               const engine::Transform& attacker) {
    const glm::vec3 from = attacker.position();
    IEnemy* pick = nullptr;
    double best = std::numeric_limits<double>::max();
    for (const auto& handle : enemies) {
        IEnemy* enemy = handle.Get();
        if (!enemy || enemy->IsDead() || !enemy->IsAttacking() || enemy->IsAttackingCamp() ||
            enemy->IsInvisible())
            continue;
        const double d = glm::distance(from, enemy->EnemyTransform().position());
        if (d < best) {
            pick = enemy;
            best = d;
        }
    }
    if (pick) return pick;

    // Only camp attackers left (or nobody): the one farthest along the enemies' path.
    best = std::numeric_limits<double>::lowest();
    // The start value had to be reset above, since this pass looks for the largest position and
    // the first looked for the smallest distance. Camp attackers are let in here.
    for (const auto& handle : enemies) {
        IEnemy* enemy = handle.Get();
        if (!enemy || enemy->IsDead() || !enemy->IsAttacking() || enemy->IsInvisible()) continue;
        if (enemy->SplinePosition() > best) {
            pick = enemy;
            best = enemy->SplinePosition();
        }
    }
    return pick;
}
