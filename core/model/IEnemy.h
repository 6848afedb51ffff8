// An enemy as the rest of the game sees it: its state, its roles, damage and lasting effects. Implemented
// by the enemy's view component, so an engine::Handle<IEnemy> reads empty once the enemy is destroyed or
// returned to its pool.
#pragma once
#include <glm/vec3.hpp>

#include "core/prefabs/EnemyType.h"
#include "core/prefabs/SpawnFxType.h"
#include "core/types/DamageEffectType.h"
#include "core/types/DamageSourceType.h"

namespace engine {
class Transform;
}
namespace spline {
class PathFollower;
}
class FakeEnemy;

class IEnemy {
public:
    virtual ~IEnemy() = default;

    virtual bool IsDead() const = 0;
    virtual bool IsAttacking() const = 0;
    virtual bool IsAttackingCamp() const = 0;
    virtual bool IsInited() const = 0;
    // Invisible enemies cannot be targeted.
    virtual bool IsInvisible() const = 0;

    virtual EnemyType Type() const = 0;
    virtual engine::Transform& EnemyTransform() const = 0;
    // The percent (0 to 1) along the enemy path while the enemy follows it; the lowest float otherwise,
    // so enemies off the path sort last by progress.
    virtual double SplinePosition() const = 0;
    // Whether the path followers' front watch sees every rise of SplinePosition and every way back from
    // death: the position is its follower's percent (or the lowest float), every other rise touches the
    // watch. Only then may a reader keep the leading enemy between frames.
    virtual bool StandingWatched() const { return false; }
    // The follower whose percent SplinePosition gives, if any.
    virtual const spline::PathFollower* StandingFollower() const { return nullptr; }

    virtual SpawnFxType SpawnFx() const = 0;
    virtual void SetSpawnFx(SpawnFxType value) = 0;

    virtual void SetAsAttacker() = 0;
    // Blows up on the hero.
    virtual void AttackPlayer() = 0;
    virtual void StartFollowPlayer(engine::Transform& player) = 0;
    virtual void StartAttackCamp(const glm::vec3& attackPoint, float splineOffsetX, float delay,
                                 bool withInvis) = 0;
    virtual void StartProtectFlag(const glm::vec3& defencePoint) = 0;
    // An amount of at least the largest float is a lucky shot.
    virtual void ApplyDamage(float amount, engine::Transform& damagePosition, DamageSourceType source) = 0;
    // Ignored while an earlier effect still runs.
    virtual void ApplyEffect(DamageEffectType type, float amount, float duration) = 0;

    virtual void ProcessPlayerBaseReached() = 0;
    virtual void InitFromFakeEnemy(FakeEnemy& fake) = 0;
    virtual void Reset() = 0;
    virtual void PlaySpawnFx() = 0;
};
