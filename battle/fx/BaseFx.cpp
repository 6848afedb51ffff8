/*
 * Ends an effect when its play time is over, by one timer: a pooled effect goes back to its pool,
 * a one-off effect is destroyed. Scheduling either kills the timer set before, so only one timed
 * ending is ahead of the effect.
 */
#include "battle/fx/BaseFx.h"

#include "engine/GameObject.h"
#include "tween/Tweens.h"

void BaseFx::Reset() {
    timer.Kill();
    pendingPool = nullptr;
    Stop();
}

void BaseFx::PlayAndDestroyOnFinish() {
    Play();
    DestroyAfter(playTime);
}

void BaseFx::ReleaseToPoolOnFinish(engine::ObjectPool<IFx*>& pool) {
    ReturnToPoolAfter(pool, playTime);
}

bool BaseFx::ReleaseToPoolNow() {
    auto* pool = pendingPool;
    if (!pool) return false;
    timer.Kill();
    // Cleared before the return, so a second call finds no pool and the effect is not returned
    // twice.
    pendingPool = nullptr;
    pool->Return(this);
    return true;
}

void BaseFx::ReturnToPoolAfter(engine::ObjectPool<IFx*>& pool, float delay) {
    timer.Kill();
    pendingPool = &pool;
    timer = tween::DelayedCall(
        delay, [this] { ReleaseToPoolNow(); }, false);
    // The pool invalidates the effect's handles when it takes it back, which ends a stale timer too.
    timer.SetLink(*this);
}

void BaseFx::DestroyAfter(float delay) {
    timer.Kill();
    timer = tween::DelayedCall(
        delay, [this] { engine::Destroy(&gameObject()); }, false);
    timer.SetLink(*this);
}
