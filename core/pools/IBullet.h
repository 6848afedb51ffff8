// A bullet as the rest of the game sees it (the pools, the spawn command): its balance record, its
// transform, who fired it, what it deals, and how it is launched. Implemented by the bullet's view.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "core/balance/BalanceRecords.h"

namespace engine {
class Transform;
}
class IEnemy;
enum class DamageSourceType;

class IBullet {
public:
    virtual ~IBullet() = default;

    // The id of the balance record that tunes this bullet.
    virtual const std::string& BalanceId() const = 0;
    // The record itself, given by the pool when it makes the bullet.
    virtual const BalanceBulletInfo& BalanceInfo() const = 0;
    virtual void SetBalanceInfo(const BalanceBulletInfo& info) = 0;
    virtual engine::Transform& Transform() const = 0;
    virtual DamageSourceType SourceType() const = 0;
    virtual void SetSourceType(DamageSourceType source) = 0;
    // These five read the balance record.
    virtual DamageEffectType DamageEffect() const = 0;
    virtual float EffectAmount() const = 0;
    virtual float EffectDuration() const = 0;
    virtual float AppliedDamage() const = 0;
    virtual int TargetsInSequence() const = 0;

    // Straight flight along `direction` from where the bullet is now.
    virtual void ShootToDirection(const glm::vec3& direction) = 0;
    // Homing flight at `target`; with `ignoreTargetY` the bullet keeps its own height.
    virtual void ShootToTarget(IEnemy& target, bool ignoreTargetY) = 0;
    // Replaces the damage of this shot (the record's damage comes back with Reset).
    virtual void SetCustomDamage(float damage) = 0;
    // Back to the state of a fresh bullet, ready to be fired again.
    virtual void Reset() = 0;
};
