// The weapon kinds that fire in their own way: the lucky-shot gun, the flamethrower's cone, and the
// many-barrelled minigun and shotgun.
#pragma once
#include <utility>
#include <vector>

#include "battle/weapons/BaseWeapon.h"

namespace engine {
class ParticleSystem;
}

// A homing shot that now and then deals a lucky blow (the largest float, which the enemy reads as one).
class BMG : public BaseWeapon {
public:
    bool overrideLuckyHitChance = false;
    float luckyHitChance = 0.f;

    void Shoot(IEnemy* targetEnemy, const std::vector<engine::Handle<IEnemy>>& enemiesInRange) override;
    void UpdateStats(int level) override;

private:
    float defaultHitChance = 0.f;
    float defaultDamage = 0.f;
};

// No bullets: burns and damages every enemy in range inside a cone around the target's direction. Its
// damage and burn are its own editor values; only its fire rate comes from the level stats.
class Firethrower : public BaseWeapon {
public:
    float burningDuration = 2.f;
    float flameDamage = 5.f;
    float damageRangeAngles = 30.f;
    engine::ParticleSystem* fireParticle = nullptr;

    void Shoot(IEnemy* targetEnemy, const std::vector<engine::Handle<IEnemy>>& enemiesInRange) override;

private:
    std::vector<IEnemy*> damagedEnemies;
};

// One straight bullet a shot, out of a random barrel; the barrels turn with the hero's body.
class Minigun : public BaseWeapon {
public:
    engine::Transform* directionsContainer = nullptr;

    void Init(const WeaponInfo& info, SpawnBulletSignal& spawnSignal,
              engine::Transform& forwardTransform) override;
    void Shoot(IEnemy* targetEnemy, const std::vector<engine::Handle<IEnemy>>& enemiesInRange) override;

private:
    std::vector<engine::Transform*> fireDirections;
};

// A spread of straight pellets, each out of a different barrel.
class Shotgun : public BaseWeapon {
public:
    engine::Transform* directionsContainer = nullptr;
    std::pair<int, int> minMaxFractions{3, 5}; // pellets: first inclusive, second exclusive

    void Shoot(IEnemy* targetEnemy, const std::vector<engine::Handle<IEnemy>>& enemiesInRange) override;
};
