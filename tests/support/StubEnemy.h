// A do-nothing enemy and a do-nothing effect for tests of code that only holds or counts them; override
// what the test looks at.
#pragma once
#include <cfloat>

#include "core/model/IEnemy.h"
#include "core/pools/IFx.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

// Queries give fixed answers for a living, idle, visible enemy that is not initialised, and
// orders, damage and effects are dropped. The spawn effect type is the one value it stores.
struct StubEnemy : engine::Component, IEnemy {
    bool IsDead() const override { return false; }
    bool IsAttacking() const override { return false; }
    bool IsAttackingCamp() const override { return false; }
    bool IsInited() const override { return false; }
    bool IsInvisible() const override { return false; }
    EnemyType Type() const override { return EnemyType::Default; }
    engine::Transform& EnemyTransform() const override { return transform(); }
    // The lowest finite float, widened to double, so this enemy compares as behind any other whose
    // progress is a larger number.
    double SplinePosition() const override { return -static_cast<double>(FLT_MAX); }
    SpawnFxType SpawnFx() const override { return spawnFx; }
    void SetSpawnFx(SpawnFxType value) override { spawnFx = value; }
    void SetAsAttacker() override {}
    void AttackPlayer() override {}
    void StartFollowPlayer(engine::Transform&) override {}
    void StartAttackCamp(const glm::vec3&, float, float, bool) override {}
    void StartProtectFlag(const glm::vec3&) override {}
    void ApplyDamage(float, engine::Transform&, DamageSourceType) override {}
    void ApplyEffect(DamageEffectType, float, float) override {}
    void ProcessPlayerBaseReached() override {}
    void InitFromFakeEnemy(FakeEnemy&) override {}
    void Reset() override {}
    void PlaySpawnFx() override {}

    // Survives Reset, which is empty here; only SetSpawnFx or a direct write changes it.
    SpawnFxType spawnFx = SpawnFxType::None;
};

// Playback finishes nothing here: the effect neither destroys itself nor returns to the pool it is
// handed, so a test must do that cleanup itself.
struct StubFx : engine::Component, IFx {
    engine::Transform& Transform() const override { return transform(); }
    void Play() override {}
    void Stop() override {}
    void Reset() override {}
    void PlayAndDestroyOnFinish() override {}
    void ReleaseToPoolOnFinish(engine::ObjectPool<IFx*>&) override {}
};
