// A barrack (one wave of a region) as the game model and the spawning code see it.
#pragma once

namespace engine {
class Transform;
}

class IEnemyBarrack {
public:
    virtual ~IEnemyBarrack() = default;
    // From the wave's start until its last stage has spawned (the start delay included).
    virtual bool IsSpawning() const = 0;
    virtual engine::Transform& Transform() const = 0;
};
