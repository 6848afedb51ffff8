// The default balance lists set in the scene, and the caches of their parsed remote forms. Plain data,
// held by the remote-configuration options.
#pragma once
#include <vector>

#include "core/balance/BalanceRecords.h"
#include "core/remote/ParsedListCache.h"

class PlayerOptions;

class BalanceConfig {
public:
    std::vector<BalanceTowerInfo> towerInfos;
    std::vector<BalanceWeaponInfo> weaponInfos;
    std::vector<BalanceBulletInfo> bulletInfos;
    std::vector<PlayerLevelInfo> playerLevelInfos;
    float coinRepairHpValue = 0.f;
    std::vector<BalanceCampTowerPointInfo> campTowerPoints;
    std::vector<CampStatsUpgradingStages> campStatsUpgradingStages;

    ParsedListCache<BalanceTowerInfo> ParsedTowerInfos;
    ParsedListCache<BalanceWeaponInfo> ParsedWeaponInfos;
    ParsedListCache<BalanceBulletInfo> ParsedBulletInfos;
    ParsedListCache<PlayerLevelInfo> ParsedPlayerLevelInfos;
    ParsedListCache<CampStatsUpgradingStages> ParsedCampStatsUpgradingStages;
    ParsedListCache<BalanceCampTowerPointInfo> ParsedCampTowerPointInfos;

    const std::vector<BalanceTowerInfo>& DefaultTowerInfos() const { return towerInfos; }
    const std::vector<BalanceWeaponInfo>& DefaultWeaponInfos() const { return weaponInfos; }
    const std::vector<BalanceBulletInfo>& DefaultBulletInfos() const { return bulletInfos; }
    const std::vector<PlayerLevelInfo>& DefaultPlayerLevelInfos() const { return playerLevelInfos; }
    const std::vector<CampStatsUpgradingStages>& DefaultCampStatsUpgradingStages() const {
        return campStatsUpgradingStages;
    }
    const std::vector<BalanceCampTowerPointInfo>& DefaultCampTowerPointInfos() const {
        return campTowerPoints;
    }
    float CoinHpReairValue() const { return coinRepairHpValue; }

    // Authoring: copies each player weapon's UnlockingLevel into the balance record of the same id.
    void InitWeaponInfos(const PlayerOptions& playerOptions);
    // Authoring: the sections of the balance file, each as its name, a line break, its JSON text and
    // three line breaks.
    std::string BalanceConfigText() const;

    void ReadSceneData(const json::Json& s, const json::Reader& r);
};
