// A weapon's description, one per weapon, listed in the player options. Its per-level stats and costs
// live in its balance record, linked by id at start-up.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/balance/BalanceRecords.h"
#include "core/types/CurrencyType.h"

// What one weapon level costs, and in which currency.
struct WeaponUpgradePrice {
    CurrencyType Currency = CurrencyType::Soft;
    int Amount = 0;
};

class WeaponInfo {
public:
    std::string Id;
    int UnlockingLevel = 0;
    std::string Name;
    std::string Description;
    std::optional<BalanceWeaponInfo> BalanceInfo;
    std::string Icon, LockedIcon, NewWeaponIcon; // sprite paths
    std::string PrefabOfAnim;                    // object-template path
    int WeaponType = 0;                          // template enumeration values
    int BulletType = 0;
    int ShootFxType = 0;
    int ParentTransformIndex = 0;
    int SoundType = 0;
    std::vector<float> levelDPSes;

    int UnlockLevel() const { return BalanceInfo ? BalanceInfo->UnlockLevel : 0; }
    int HardPrice() const { return BalanceInfo ? BalanceInfo->HardPrice : 0; }
    bool UpgradeWithHard() const { return BalanceInfo && BalanceInfo->UpgradeWithHard; }
    const std::vector<WeaponLevelInfo>& Levels() const;
    // The record of `level`, clamped into the list (a level past it reads as the last); null without levels.
    const WeaponLevelInfo* LevelAt(int level) const;
    // Whether `level` is the last one or past it: nothing more is sold.
    bool IsLastLevel(int level) const;
    // The price of the level after `record`: hard currency for a weapon upgraded with it, else coins.
    WeaponUpgradePrice NextLevelPrice(const WeaponLevelInfo& record) const;

    // One value per balance level: its Damage stat times its ShootingRate stat.
    void UpdateDPSes();
};

void Read(const json::Json& j, WeaponInfo& o, const json::Reader& r);
