/*
 * Answers questions about a weapon's levels, upgrade price and damage rate from its balance
 * record. Level lookups go through Levels, which gives an empty list when no record is linked, so
 * they need no separate check for that.
 */
#include "core/balance/WeaponInfo.h"

#include <algorithm>

using json::Field;

const std::vector<WeaponLevelInfo>& WeaponInfo::Levels() const {
    static const std::vector<WeaponLevelInfo> none;
    return BalanceInfo ? BalanceInfo->Levels : none;
}

const WeaponLevelInfo* WeaponInfo::LevelAt(int level) const {
    const auto& levels = Levels();
    // Must come before the clamp, whose upper bound would otherwise be -1, below its lower bound.
    // With 3 levels, -1 gives entry 0 and 5 gives entry 2.
    if (levels.empty()) return nullptr;
    return &levels[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(levels.size()) - 1))];
}

bool WeaponInfo::IsLastLevel(int level) const {
    // The size is cast before the subtraction, as an unsigned 0 - 1 would wrap to a huge number.
    // With no levels the comparison is against -1, so level 0 counts as last.
    return level >= static_cast<int>(Levels().size()) - 1;
}

WeaponUpgradePrice WeaponInfo::NextLevelPrice(const WeaponLevelInfo& record) const {
    if (UpgradeWithHard()) return {CurrencyType::Hard, record.UpradeToNextCostHard};
    return {CurrencyType::Soft, record.UpradeToNextCost};
}

void WeaponInfo::UpdateDPSes() {
    // Clearing first lets a repeated call replace the values, including those read from JSON.
    // Damage 12 and rate 2.5 give 30; a level lacking either stat gives 0.
    levelDPSes.clear();
    for (auto& level : Levels()) {
        float damage = 0.f, rate = 0.f;
        for (auto& stat : level.WeaponStats) {
            if (stat.Type == WeaponStatType::Damage) damage = stat.Value;
            if (stat.Type == WeaponStatType::ShootingRate) rate = stat.Value;
        }
        levelDPSes.push_back(damage * rate);
    }
}

void Read(const json::Json& j, WeaponInfo& o, const json::Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "UnlockingLevel", o.UnlockingLevel, r);
    Field(j, "Name", o.Name, r);
    Field(j, "Description", o.Description, r);
    Field(j, "Icon", o.Icon, r);
    Field(j, "LockedIcon", o.LockedIcon, r);
    Field(j, "NewWeaponIcon", o.NewWeaponIcon, r);
    Field(j, "PrefabOfAnim", o.PrefabOfAnim, r);
    Field(j, "WeaponType", o.WeaponType, r);
    Field(j, "BulletType", o.BulletType, r);
    Field(j, "ShootFxType", o.ShootFxType, r);
    Field(j, "ParentTransformIndex", o.ParentTransformIndex, r);
    Field(j, "SoundType", o.SoundType, r);
    Field(j, "levelDPSes", o.levelDPSes, r);
}
