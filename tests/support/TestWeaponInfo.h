// Weapon descriptions with a balance record for tests: one level per entry of (damage, rate, range,
// lucky chance).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/balance/WeaponInfo.h"
#include "core/prefabs/BulletType.h"
#include "core/prefabs/WeaponType.h"

// Each entry becomes one weapon level, in list order, inside a balance record that shares the
// weapon's id. Omitting the last value, as in {30, 2, 6}, leaves the lucky chance at 0.
struct TestWeaponLevel {
    float damage, rate, range, lucky = 0.f;
};

// The caller owns the result and must keep it alive while raw pointers to it are in use. An empty
// list yields no levels.
inline std::unique_ptr<WeaponInfo> MakeWeaponInfo(const std::string& id, WeaponType type,
                                                  std::vector<TestWeaponLevel> levels,
                                                  BulletType bullet = BulletType::DefaultBullet) {
    auto info = std::make_unique<WeaponInfo>();
    info->Id = id;
    info->WeaponType = static_cast<int>(type);
    info->BulletType = static_cast<int>(bullet);
    BalanceWeaponInfo balance;
    balance.Id = id;
    for (const auto& l : levels) {
        WeaponLevelInfo level;
        level.WeaponStats = {{WeaponStatType::Damage, l.damage},
                             {WeaponStatType::ShootingRate, l.rate},
                             {WeaponStatType::Distance, l.range},
                             {WeaponStatType::LuckyHitChance, l.lucky}};
        balance.Levels.push_back(level);
    }
    // Assigned after the loop, since levels added to the local record later would not reach info.
    info->BalanceInfo = balance;
    return info;
}
