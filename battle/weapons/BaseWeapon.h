// The hero's weapon object: turns a decision to fire into a homing bullet at the target (through the
// spawn-bullet signal), reading its per-level stats from the weapon's balance record. Kinds with their
// own way of firing derive from it.
#pragma once
#include <optional>
#include <vector>

#include "battle/spawn/SpawnBulletModel.h"
#include "core/balance/BalanceEnums.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class WeaponInfo;
class IEnemy;
struct SpawnBulletSignal;

class BaseWeapon : public engine::Component {
public:
    const WeaponInfo* Info = nullptr;
    float ReloadTime = 1.f;
    // Editor-set: where bullets start and which way straight bullets fly.
    engine::Transform* firePoint = nullptr;

    virtual void Init(const WeaponInfo& info, SpawnBulletSignal& spawnSignal,
                      engine::Transform& forwardTransform);
    virtual void Shoot(IEnemy* targetEnemy, const std::vector<engine::Handle<IEnemy>>& enemiesInRange);
    virtual void UpdateStats(int level);
    float GetAttackRange(int level) const;

    const SpawnBulletModel& BulletModel() const { return spawnBulletModel; }

protected:
    // The first stat of that type at that level; a missing level or stat is a data error (logged).
    std::optional<float> Stat(int level, WeaponStatType type) const;
    void Dispatch();

    engine::Transform* rootForwardTransform = nullptr;
    SpawnBulletModel spawnBulletModel;
    SpawnBulletSignal* spawnBulletSignal = nullptr;
};
