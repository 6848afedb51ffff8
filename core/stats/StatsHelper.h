// The progression formulas: the experience level, the hero's stats and costs by upgrade stage, the
// camp's stats and costs by stage, and the unlock tests of weapons and towers. Reads the balance lists
// and the saved data and keeps no state. A saved stage or level beyond the lists reads their last entry.
#pragma once
#include <string>
#include <vector>

#include "core/balance/BalanceEnums.h"
#include "core/balance/BalanceRecords.h"
#include "core/save/SaveEnums.h"

namespace di {
class Injector;
}
class RemoteConfigOptions;
class DataManager;
class PlayerOptions;
class TowerInfo;
struct CurrentCampStatsInfo;
struct SavedWeaponInfo;

class StatsHelper {
public:
    void Inject(di::Injector& in);

    int GetCurrentPlayerXpLevel() const;
    float GetLevelTartgetXpValue(int level) const;
    float GetPreviousLevelXpValue() const;
    float GetNextPlayerLevelXpValue() const;
    float GetNextPlayerUpgradingStageXpValue() const;
    bool IsPlayerLevelMax() const;
    int GetCurrentPlayerLevelUpgradeCost() const;
    float GetCurrentPlayerStatValue(PlayerStatsType type) const;
    float GetCurrentPlayerUpgradedValue(PlayerStatsType type) const;

    float GetCurrentCampStatValue(CampStatsType type) const;
    int GetCurrentCampStatUpgradeCost(CampStatsType type) const;
    bool IsCampStatUpgradedToMax(CampStatsType type) const;
    // The camp's upgrade stage: StageNum of its HitPoints entry, 0 without one.
    int CampStage() const;

    bool IsWeaponUnlocked(const std::string& id) const;
    bool WasSelected(const std::string& id) const;
    int GetSavedWeaponLevel(const std::string& id) const;
    bool IsTowerLocked(const TowerInfo& towerInfo) const;

private:
    const std::vector<PlayerLevelInfo>& Levels() const;
    // The record at the saved upgrade stage (+ offset), clamped into the list; null for an empty list.
    const PlayerLevelInfo* StageRecord(int offset = 0) const;
    const CurrentCampStatsInfo* SavedCampStat(CampStatsType type) const;
    const CampStatsUpgradingStages* CampStages(CampStatsType type) const;
    const SavedWeaponInfo* SavedWeapon(const std::string& id) const;

    RemoteConfigOptions* remoteConfig = nullptr;
    DataManager* dataManager = nullptr;
    PlayerOptions* playerOptions = nullptr;
};
