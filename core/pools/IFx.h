// A battle effect as the rest of the game sees it: played from a pool and released back after its play
// time, or instantiated once and destroyed after it. Implemented by the effect's component.
#pragma once
#include "engine/ObjectPool.h"

namespace engine {
class Transform;
}

class IFx {
public:
    virtual ~IFx() = default;

    virtual engine::Transform& Transform() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Back to the state of a fresh effect; the pools call it when an effect is returned.
    virtual void Reset() = 0;
    virtual void PlayAndDestroyOnFinish() = 0;
    // After the play time the effect returns to `pool`; an effect that is not active in the hierarchy is
    // not released. The pool must outlive the effect's wait.
    virtual void ReleaseToPoolOnFinish(engine::ObjectPool<IFx*>& pool) = 0;
};
