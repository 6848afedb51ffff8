// The common component of battle effects: a pooled effect returns itself to its pool after its play
// time, a one-off effect destroys itself after it. The timer is a game-time delayed call tied to the
// effect rather than a routine on it, so it still fires while a parent of the effect is inactive (an
// enemy pooled with a hit effect on it) and dies with the effect if the effect goes first.
#pragma once
#include "core/pools/IFx.h"
#include "engine/Component.h"
#include "tween/Tween.h"

namespace engine {
class ParticleSystem;
}

class BaseFx : public engine::Component, public IFx {
public:
    engine::ParticleSystem* mainParticleSystem = nullptr;
    bool isParticleFx = true;
    float playTime = 0.3f;

    engine::Transform& Transform() const override { return transform(); }
    // A particle effect plays because its pool activates it; subclasses with more to start override.
    void Play() override {}
    void Stop() override {}
    void Reset() override;
    void PlayAndDestroyOnFinish() override;
    void ReleaseToPoolOnFinish(engine::ObjectPool<IFx*>& pool) override;

    // The pool this effect will return to once its play time ends (null when none is pending).
    engine::ObjectPool<IFx*>* PendingPool() const { return pendingPool; }
    // Returns the effect to its pending pool at once; false when it has none.
    bool ReleaseToPoolNow();

protected:
    virtual void ReturnToPoolAfter(engine::ObjectPool<IFx*>& pool, float delay);
    virtual void DestroyAfter(float delay);

private:
    engine::ObjectPool<IFx*>* pendingPool = nullptr;
    tween::Tween timer;
};
