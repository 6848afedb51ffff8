/*
 * Holds one bullet model per weapon and sends it through the spawn signal at each shot. Init
 * supplies the balance record and the signal, UpdateStats rebuilds the model for a level, and
 * Shoot only swaps the target before dispatching. They are needed in that order: without Init the
 * stats cannot be read and Dispatch does nothing.
 */
#include "battle/weapons/BaseWeapon.h"

#include <string>

#include "core/balance/WeaponInfo.h"
#include "core/debug/Debugger.h"
#include "core/model/IEnemy.h"
#include "core/signals/Signals.h"

void BaseWeapon::Init(const WeaponInfo& info, SpawnBulletSignal& spawnSignal,
                      engine::Transform& forwardTransform) {
    Info = &info;
    spawnBulletSignal = &spawnSignal;
    rootForwardTransform = &forwardTransform;
}

std::optional<float> BaseWeapon::Stat(int level, WeaponStatType type) const {
    const std::string id = Info ? Info->Id : std::string("?");
    if (!Info || level < 0 || level >= static_cast<int>(Info->Levels().size())) {
        Debugger::LogError("BaseWeapon -> Stat -> No level " + std::to_string(level) + " for weapon: " + id);
        return std::nullopt;
    }
    for (const auto& stat : Info->Levels()[static_cast<std::size_t>(level)].WeaponStats)
        if (stat.Type == type) return stat.Value;
    Debugger::LogError("BaseWeapon -> Stat -> No stat " + std::to_string(static_cast<int>(type)) +
                       " at level " + std::to_string(level) + " for weapon: " + id);
    return std::nullopt;
}

float BaseWeapon::GetAttackRange(int level) const {
    return Stat(level, WeaponStatType::Distance).value_or(0.f);
}

void BaseWeapon::UpdateStats(int level) {
    // A rate of 4 shots a second gives a reload of 0.25 seconds. If the stat is missing, the
    // previous reload time stays.
    if (auto rate = Stat(level, WeaponStatType::ShootingRate)) ReloadTime = 1.f / *rate;
    // The model takes the fire point as it is now, so firePoint must be set before this call.
    // Rebuilding also drops any earlier target.
    spawnBulletModel = SpawnBulletModel(static_cast<BulletType>(Info ? Info->BulletType : 0),
                                        static_cast<ShootFxType>(Info ? Info->ShootFxType : 0), nullptr,
                                        firePoint, DamageSourceType::Player, -1.f, true);
    spawnBulletModel.CustomDamage = Stat(level, WeaponStatType::Damage).value_or(-1.f);
}

void BaseWeapon::Dispatch() {
    if (spawnBulletSignal) spawnBulletSignal->Dispatch(spawnBulletModel);
}

void BaseWeapon::Shoot(IEnemy* targetEnemy, const std::vector<engine::Handle<IEnemy>>&) {
    spawnBulletModel.TargetEnemy.Reset(targetEnemy);
    Dispatch();
}
