// The target picker of the hero, the towers and the drone: the nearest attacking, visible enemy that is
// not walking on the camp; failing that, the attacking, visible enemy farthest along the enemies' path.
#pragma once
#include <vector>

#include "engine/Handle.h"

namespace engine {
class Transform;
}
class IEnemy;

struct EnemiesHelper {
    // Empty handles (destroyed or pooled enemies) are skipped. Of equal candidates the first in the list
    // wins. Null when none qualifies.
    static IEnemy* GetClosestEnemyToAttack(const std::vector<engine::Handle<IEnemy>>& enemies,
                                           const engine::Transform& attacker);
};
