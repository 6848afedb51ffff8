/*
 * Turns the balance records into JSON and back, with one Read and one Write per record type. A
 * Read fills an object its caller already owns, handing each key and the same Reader to
 * json::Field; a Write builds a new JSON object from the record. Lists of other records go through
 * Field or WriteValue as a whole, so a weapon is read down through its levels to their stats. The
 * functions share no state; what binds each pair is the spelling of the keys, which must match for
 * a written record to be read back.
 */
#include "core/balance/BalanceRecords.h"

using json::Field;
using json::Json;
using json::Reader;
using json::WriteValue;

void Read(const Json& j, WeaponStatInfo& o, const Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "Value", o.Value, r);
}
// The nested braces form a list of pairs that each start with a string, which the JSON library
// turns into an object with the keys Type and Value, not into an array of arrays.
Json Write(const WeaponStatInfo& v) {
    return Json{{"Type", WriteValue(v.Type)}, {"Value", WriteValue(v.Value)}};
}

void Read(const Json& j, WeaponLevelInfo& o, const Reader& r) {
    // The key is spelt like the member; changing it here alone would stop the cost from being
    // found in data that Write produced.
    Field(j, "UpradeToNextCost", o.UpradeToNextCost, r);
    Field(j, "UpradeToNextCostHard", o.UpradeToNextCostHard, r);
    Field(j, "WeaponStats", o.WeaponStats, r);
}
Json Write(const WeaponLevelInfo& v) {
    Json j = Json::object();
    j["UpradeToNextCost"] = v.UpradeToNextCost;
    j["UpradeToNextCostHard"] = v.UpradeToNextCostHard;
    j["WeaponStats"] = WriteValue(v.WeaponStats);
    return j;
}

void Read(const Json& j, BalanceWeaponInfo& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "HardPrice", o.HardPrice, r);
    Field(j, "UnlockLevel", o.UnlockLevel, r);
    Field(j, "UpgradeWithHard", o.UpgradeWithHard, r);
    Field(j, "Levels", o.Levels, r);
}
Json Write(const BalanceWeaponInfo& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    j["HardPrice"] = v.HardPrice;
    j["UnlockLevel"] = v.UnlockLevel;
    j["UpgradeWithHard"] = v.UpgradeWithHard;
    j["Levels"] = WriteValue(v.Levels);
    return j;
}

void Read(const Json& j, BalanceTowerInfo& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "DamageType", o.DamageType, r);
    Field(j, "ReloadTime", o.ReloadTime, r);
    Field(j, "BulletId", o.BulletId, r);
    Field(j, "DamageRangeAngles", o.DamageRangeAngles, r);
    Field(j, "DamageDuration", o.DamageDuration, r);
    Field(j, "Damage", o.Damage, r);
    Field(j, "ShootingTime", o.ShootingTime, r);
}
Json Write(const BalanceTowerInfo& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    j["DamageType"] = WriteValue(v.DamageType);
    j["ReloadTime"] = WriteValue(v.ReloadTime);
    j["BulletId"] = v.BulletId;
    // Only a flame tower writes its angle, though Read asks for the key for every tower. A Bullet
    // tower holding 30 therefore loses that value on a write and read back, and whoever takes this
    // JSON must accept that the key can be absent.
    if (v.DamageType == TowerDamageType::Flame) j["DamageRangeAngles"] = WriteValue(v.DamageRangeAngles);
    j["DamageDuration"] = WriteValue(v.DamageDuration);
    j["Damage"] = WriteValue(v.Damage);
    j["ShootingTime"] = WriteValue(v.ShootingTime);
    return j;
}

void Read(const Json& j, BalanceBulletInfo& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "MovingSpeed", o.MovingSpeed, r);
    Field(j, "AppliedDamage", o.AppliedDamage, r);
    Field(j, "DamageEffect", o.DamageEffect, r);
    Field(j, "EffectAmount", o.EffectAmount, r);
    Field(j, "EffectDuration", o.EffectDuration, r);
    Field(j, "SplashRadius", o.SplashRadius, r);
    Field(j, "TargetsInSequence", o.TargetsInSequence, r);
    Field(j, "SequenceTargetsRadius", o.SequenceTargetsRadius, r);
    Field(j, "LifeTimeDistance", o.LifeTimeDistance, r);
}
Json Write(const BalanceBulletInfo& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    j["MovingSpeed"] = WriteValue(v.MovingSpeed);
    j["AppliedDamage"] = WriteValue(v.AppliedDamage);
    j["DamageEffect"] = WriteValue(v.DamageEffect);
    // The two effect values are written together and just when there is an effect. With
    // DamageEffect None, an EffectAmount of 5 is left out, so a record read back from this JSON
    // does not carry it.
    if (v.DamageEffect != DamageEffectType::None) {
        j["EffectAmount"] = WriteValue(v.EffectAmount);
        j["EffectDuration"] = WriteValue(v.EffectDuration);
    }
    j["SplashRadius"] = WriteValue(v.SplashRadius);
    j["TargetsInSequence"] = v.TargetsInSequence;
    j["SequenceTargetsRadius"] = WriteValue(v.SequenceTargetsRadius);
    j["LifeTimeDistance"] = WriteValue(v.LifeTimeDistance);
    return j;
}

void Read(const Json& j, TowerUpgradingStageInfo& o, const Reader& r) {
    Field(j, "UpgradePrice", o.UpgradePrice, r);
    Field(j, "Prefab", o.Prefab, r);
}
Json Write(const TowerUpgradingStageInfo& v) {
    return Json{{"UpgradePrice", v.UpgradePrice}, {"Prefab", v.Prefab}};
}

void Read(const Json& j, BalanceCampTowerPointInfo& o, const Reader& r) {
    Field(j, "PointType", o.PointType, r);
    Field(j, "UpgradingStageInfos", o.UpgradingStageInfos, r);
}
Json Write(const BalanceCampTowerPointInfo& v) {
    Json j = Json::object();
    // PointType is a plain int in the record, so the number itself is stored, while the enum
    // members of other records go through WriteValue.
    j["PointType"] = v.PointType;
    j["UpgradingStageInfos"] = WriteValue(v.UpgradingStageInfos);
    return j;
}

void Read(const Json& j, PlayerStatInfo& o, const Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "Value", o.Value, r);
}
Json Write(const PlayerStatInfo& v) {
    return Json{{"Type", WriteValue(v.Type)}, {"Value", WriteValue(v.Value)}};
}

void Read(const Json& j, PlayerLevelInfo& o, const Reader& r) {
    Field(j, "StatInfos", o.StatInfos, r);
    Field(j, "NextLevelCost", o.NextLevelCost, r);
    Field(j, "NextLevelXp", o.NextLevelXp, r);
}
Json Write(const PlayerLevelInfo& v) {
    Json j = Json::object();
    j["StatInfos"] = WriteValue(v.StatInfos);
    j["NextLevelCost"] = v.NextLevelCost;
    j["NextLevelXp"] = v.NextLevelXp;
    return j;
}

void Read(const Json& j, CampStatsUpgradingStages& o, const Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "Values", o.Values, r);
    Field(j, "Costs", o.Costs, r);
}
Json Write(const CampStatsUpgradingStages& v) {
    Json j = Json::object();
    j["Type"] = WriteValue(v.Type);
    j["Values"] = WriteValue(v.Values);
    j["Costs"] = WriteValue(v.Costs);
    return j;
}
