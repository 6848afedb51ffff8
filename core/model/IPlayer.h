// The hero as the rest of the game sees him: alive or not, how fast he goes, where his paid coins start,
// his transform and the enemies inside his attack range. Implemented by the hero's view.
#pragma once
#include <vector>

#include "engine/Handle.h"

namespace engine {
class Transform;
}
class IEnemy;

class IPlayer {
public:
    virtual ~IPlayer() = default;

    // From death until a respawn, a revive or a region win.
    virtual bool IsDead() const = 0;
    // World units per second before multipliers; payments are taken only while it is below the smallest
    // positive float (he stands still).
    virtual float CurrentSpeed() const = 0;
    virtual engine::Transform& PayPoint() const = 0;
    virtual engine::Transform& Transform() const = 0;
    // The enemies inside his attack-range trigger, in order of entry. Held by handle: an enemy destroyed
    // or taken back by its pool reads empty.
    virtual std::vector<engine::Handle<IEnemy>>& EnemiesInAttackRange() = 0;
};
