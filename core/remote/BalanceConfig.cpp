/*
 * Moves the scene's default balance values between JSON and memory. ReadSceneData fills the lists,
 * and BalanceConfigText writes them back out under the same names that serve as keys for reading.
 */
#include "core/remote/BalanceConfig.h"

#include "core/balance/WeaponInfo.h"
#include "core/options/PlayerOptions.h"

using json::Field;
using json::WriteValue;

void BalanceConfig::InitWeaponInfos(const PlayerOptions& playerOptions) {
    // The first weapon with the record's id decides its level, and null slots are skipped. A
    // record that matches no weapon keeps the UnlockLevel it had.
    for (auto& record : weaponInfos)
        for (auto* weapon : playerOptions.Weapons)
            if (weapon && weapon->Id == record.Id) {
                record.UnlockLevel = weapon->UnlockingLevel;
                break;
            }
}

std::string BalanceConfig::BalanceConfigText() const {
    std::string out;
    // Appends to the captured text, so the calls below fix the order of the sections.
    auto section = [&](const char* name, const json::Json& value) {
        out += name;
        out += "\n" + value.dump() + "\n\n\n";
    };
    section("towerInfos", WriteValue(towerInfos));
    section("weaponInfos", WriteValue(weaponInfos));
    section("bulletInfos", WriteValue(bulletInfos));
    section("playerLevelInfos", WriteValue(playerLevelInfos));
    section("campStatsUpgradingStages", WriteValue(campStatsUpgradingStages));
    section("campTowerPoints", WriteValue(campTowerPoints));
    section("coinRepairHpValue", WriteValue(coinRepairHpValue));
    return out;
}

void BalanceConfig::ReadSceneData(const json::Json& s, const json::Reader& r) {
    Field(s, "towerInfos", towerInfos, r);
    Field(s, "weaponInfos", weaponInfos, r);
    Field(s, "bulletInfos", bulletInfos, r);
    Field(s, "playerLevelInfos", playerLevelInfos, r);
    Field(s, "coinRepairHpValue", coinRepairHpValue, r);
    Field(s, "campTowerPoints", campTowerPoints, r);
    Field(s, "campStatsUpgradingStages", campStatsUpgradingStages, r);
}
