// The balance records: weapons, towers, bullets, camp tower points, hero levels and camp stages. Each
// comes from the scene's default lists or from a remote JSON array of the same shape.
#pragma once
#include <string>
#include <vector>

#include "core/balance/BalanceEnums.h"

// One stat of a weapon level. WeaponInfo::UpdateDPSes finds the Damage and ShootingRate entries by
// Type, so a stat's position in the list does not matter to it.
struct WeaponStatInfo {
    WeaponStatType Type = WeaponStatType::Damage;
    float Value = 0.f;
};

struct WeaponLevelInfo {
    // Two costs for the same step, one per currency: WeaponInfo::NextLevelPrice takes the Hard one
    // when the weapon's UpgradeWithHard is set and this one otherwise.
    int UpradeToNextCost = 0;
    int UpradeToNextCostHard = 0;
    std::vector<WeaponStatInfo> WeaponStats;
};

struct BalanceWeaponInfo {
    std::string Id;
    int HardPrice = 0;
    int UnlockLevel = 0; // experience level counted from 1
    bool UpgradeWithHard = false;
    // Indexed from 0: WeaponInfo::LevelAt clamps the level it is given to the ends of this list.
    // The list may be empty, in which case LevelAt returns null.
    std::vector<WeaponLevelInfo> Levels;
};

struct BalanceTowerInfo {
    std::string Id;
    TowerDamageType DamageType = TowerDamageType::Bullet;
    float ReloadTime = 0.f;
    std::string BulletId;
    float DamageRangeAngles = 0.f; // flame towers only
    float DamageDuration = 0.f;
    float Damage = 0.f;
    float ShootingTime = 0.f;
};

struct BalanceBulletInfo {
    std::string Id;
    float MovingSpeed = 0.f;
    float AppliedDamage = 0.f;
    DamageEffectType DamageEffect = DamageEffectType::None;
    float EffectAmount = 0.f;   // only with an effect
    float EffectDuration = 0.f; // only with an effect
    float SplashRadius = 0.f;
    int TargetsInSequence = 0;
    float SequenceTargetsRadius = 0.f;
    // The one number here that does not start at zero: a bullet built in code without setting it
    // has a distance of 10.
    float LifeTimeDistance = 10.f;
};

struct TowerUpgradingStageInfo {
    int UpgradePrice = 0;
    int Prefab = 0; // a TowerType value
};

struct BalanceCampTowerPointInfo {
    int PointType = 0; // a Prefabs value: the kind of camp tower point
    std::vector<TowerUpgradingStageInfo> UpgradingStageInfos;
};

struct PlayerStatInfo {
    PlayerStatsType Type = PlayerStatsType::HP;
    float Value = 0.f;
};

struct PlayerLevelInfo {
    std::vector<PlayerStatInfo> StatInfos;
    int NextLevelCost = 0;
    int NextLevelXp = 0;
};

// Values and Costs are filled independently and their lengths are not compared here, so code that
// walks both by one index must check each length.
struct CampStatsUpgradingStages {
    CampStatsType Type = CampStatsType::HitPoints;
    std::vector<float> Values;
    std::vector<int> Costs;
};

// The overload is chosen by the type of the record argument, so a new record type needs its own
// Read and Write to be handled in the same way.
void Read(const json::Json& j, WeaponStatInfo& o, const json::Reader& r);
void Read(const json::Json& j, WeaponLevelInfo& o, const json::Reader& r);
void Read(const json::Json& j, BalanceWeaponInfo& o, const json::Reader& r);
void Read(const json::Json& j, BalanceTowerInfo& o, const json::Reader& r);
void Read(const json::Json& j, BalanceBulletInfo& o, const json::Reader& r);
void Read(const json::Json& j, TowerUpgradingStageInfo& o, const json::Reader& r);
void Read(const json::Json& j, BalanceCampTowerPointInfo& o, const json::Reader& r);
void Read(const json::Json& j, PlayerStatInfo& o, const json::Reader& r);
void Read(const json::Json& j, PlayerLevelInfo& o, const json::Reader& r);
void Read(const json::Json& j, CampStatsUpgradingStages& o, const json::Reader& r);
json::Json Write(const WeaponStatInfo& v);
json::Json Write(const WeaponLevelInfo& v);
json::Json Write(const BalanceWeaponInfo& v);
json::Json Write(const BalanceTowerInfo& v);
json::Json Write(const BalanceBulletInfo& v);
json::Json Write(const TowerUpgradingStageInfo& v);
json::Json Write(const BalanceCampTowerPointInfo& v);
json::Json Write(const PlayerStatInfo& v);
json::Json Write(const PlayerLevelInfo& v);
json::Json Write(const CampStatsUpgradingStages& v);
