/*
 * Joins the saved data with the balance lists anew on every call. Hero figures follow two separate
 * tracks: the experience level is counted from PlayerXp, while stats and upgrade costs come from
 * PlayerUpgradingStage through StageRecord. Camp figures pair a saved stage with the stage list of
 * the same type. Weapon and tower tests compare the experience level with an unlock level, unless
 * the save already grants the item. Inject has to run first, because dataManager is null until
 * then.
 */
#include "core/stats/StatsHelper.h"

#include <algorithm>

#include "core/balance/TowerInfo.h"
#include "core/balance/WeaponInfo.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "di/Injector.h"

namespace {
// A null record and a type the record does not list both read as 0, so callers pass StageRecord's
// result straight in.
float StatOf(const PlayerLevelInfo* record, PlayerStatsType type) {
    if (!record) return 0.f;
    for (const auto& stat : record->StatInfos)
        if (stat.Type == type) return stat.Value;
    return 0.f;
}
} // namespace

void StatsHelper::Inject(di::Injector& in) {
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    dataManager = &in.Get<DataManager>();
    playerOptions = in.TryGet<PlayerOptions>();
}

const std::vector<PlayerLevelInfo>& StatsHelper::Levels() const {
    // The list is returned by reference, so the empty one has to outlive the call.
    static const std::vector<PlayerLevelInfo> none;
    return remoteConfig ? remoteConfig->PlayerLevelInfos() : none;
}

const PlayerLevelInfo* StatsHelper::StageRecord(int offset) const {
    const auto& levels = Levels();
    if (levels.empty()) return nullptr;
    const int last = static_cast<int>(levels.size()) - 1;
    // Clamping before adding the offset makes an oversized saved stage step from the last record:
    // with 5 records, stage 9 and offset -1 give index 3, not 4. The second clamp keeps the sum
    // inside the list.
    const int stage = std::clamp(dataManager->GetSaveInfo().PlayerUpgradingStage, 0, last) + offset;
    return &levels[static_cast<std::size_t>(std::clamp(stage, 0, last))];
}

// Counts the running totals of NextLevelXp that the experience has strictly passed, so levels
// start at 0 and can reach the number of records. Steps of 100, 200 and 300 give totals of 100,
// 300 and 600: 300 xp is still level 1, 301 is level 2.
int StatsHelper::GetCurrentPlayerXpLevel() const {
    const float xp = dataManager->GetSaveInfo().PlayerXp;
    float sum = 0.f;
    int level = 0;
    for (const auto& record : Levels()) {
        sum += static_cast<float>(record.NextLevelXp);
        if (xp > sum) ++level;
    }
    return level;
}

// Sums the steps up to and including the zero-based level: with steps of 100, 200 and 300, level 1
// gives 300. A negative level gives 0, and one past the list gives the full total.
float StatsHelper::GetLevelTartgetXpValue(int level) const {
    const auto& levels = Levels();
    float sum = 0.f;
    for (int i = 0; i <= level && i < static_cast<int>(levels.size()); ++i)
        sum += static_cast<float>(levels[static_cast<std::size_t>(i)].NextLevelXp);
    return sum;
}

float StatsHelper::GetPreviousLevelXpValue() const {
    return GetLevelTartgetXpValue(GetCurrentPlayerXpLevel() - 1);
}

float StatsHelper::GetNextPlayerLevelXpValue() const {
    return GetLevelTartgetXpValue(GetCurrentPlayerXpLevel());
}

float StatsHelper::GetNextPlayerUpgradingStageXpValue() const {
    const int count = static_cast<int>(Levels().size());
    return GetLevelTartgetXpValue(std::min(dataManager->GetSaveInfo().PlayerUpgradingStage, count - 1));
}

bool StatsHelper::IsPlayerLevelMax() const {
    // The cast to int matters for an empty list: the bound becomes -1 and stage 0 counts as max,
    // where an unsigned size would wrap around.
    return dataManager->GetSaveInfo().PlayerUpgradingStage >= static_cast<int>(Levels().size()) - 1;
}

int StatsHelper::GetCurrentPlayerLevelUpgradeCost() const {
    const PlayerLevelInfo* record = StageRecord();
    return record ? record->NextLevelCost : 0;
}

float StatsHelper::GetCurrentPlayerStatValue(PlayerStatsType type) const {
    return StatOf(StageRecord(), type);
}

float StatsHelper::GetCurrentPlayerUpgradedValue(PlayerStatsType type) const {
    // Without this test StageRecord(1) would clamp back to the last record and present the current
    // value as the upgraded one.
    if (IsPlayerLevelMax()) return 0.f;
    return StatOf(StageRecord(1), type);
}

const CurrentCampStatsInfo* StatsHelper::SavedCampStat(CampStatsType type) const {
    const auto& saved = dataManager->GetSaveInfo().CampStatsInfos;
    if (!saved) return nullptr;
    for (const auto& stat : *saved)
        if (stat.Type == type) return &stat;
    return nullptr;
}

const CampStatsUpgradingStages* StatsHelper::CampStages(CampStatsType type) const {
    if (!remoteConfig) return nullptr;
    for (const auto& stages : remoteConfig->CampStatsUpgradingStages())
        if (stages.Type == type) return &stages;
    return nullptr;
}

float StatsHelper::GetCurrentCampStatValue(CampStatsType type) const {
    const auto* saved = SavedCampStat(type);
    const auto* stages = CampStages(type);
    if (!saved || !stages || stages->Values.empty()) return 0.f;
    // Bounded by the costs: after the last purchase the value stays at the last bought stage; and never
    // past the values themselves.
    const int last = std::min(static_cast<int>(stages->Costs.size()), static_cast<int>(stages->Values.size())) - 1;
    // An empty cost list makes last -1; raising it to 0 keeps the clamp bounds in order and reads
    // the first value.
    const int index = std::clamp(saved->StageNum, 0, std::max(last, 0));
    return stages->Values[static_cast<std::size_t>(index)];
}

int StatsHelper::GetCurrentCampStatUpgradeCost(CampStatsType type) const {
    const auto* saved = SavedCampStat(type);
    const auto* stages = CampStages(type);
    if (!saved || !stages) return 0;
    // A negative stage is priced as the first one. The 0 returned past the last cost is also the
    // answer for missing data, which IsCampStatUpgradedToMax tells apart by returning false.
    if (saved->StageNum < 0) return stages->Costs.empty() ? 0 : stages->Costs.front();
    return saved->StageNum < static_cast<int>(stages->Costs.size())
               ? stages->Costs[static_cast<std::size_t>(saved->StageNum)]
               : 0;
}

bool StatsHelper::IsCampStatUpgradedToMax(CampStatsType type) const {
    const auto* saved = SavedCampStat(type);
    const auto* stages = CampStages(type);
    return saved && stages && saved->StageNum >= static_cast<int>(stages->Costs.size());
}

int StatsHelper::CampStage() const {
    const auto* saved = SavedCampStat(CampStatsType::HitPoints);
    return saved ? saved->StageNum : 0;
}

bool StatsHelper::IsWeaponUnlocked(const std::string& id) const {
    if (SavedWeapon(id)) return true;
    if (!playerOptions) return false;
    // UnlockLevel counts from 1 and the experience level from 0, so an UnlockLevel of 3 opens at
    // level 2.
    for (const WeaponInfo* weapon : playerOptions->Weapons)
        if (weapon && weapon->Id == id) return GetCurrentPlayerXpLevel() >= weapon->UnlockLevel() - 1;
    return false;
}

const SavedWeaponInfo* StatsHelper::SavedWeapon(const std::string& id) const {
    const auto& saved = dataManager->GetSaveInfo().SavedWeaponInfos;
    if (saved)
        for (const auto& w : *saved)
            if (w.Id == id) return &w;
    return nullptr;
}

bool StatsHelper::WasSelected(const std::string& id) const {
    const auto* w = SavedWeapon(id);
    return w && w->WasSelected;
}

int StatsHelper::GetSavedWeaponLevel(const std::string& id) const {
    const auto* w = SavedWeapon(id);
    return w ? w->Level : 0;
}

bool StatsHelper::IsTowerLocked(const TowerInfo& towerInfo) const {
    const auto& unlocked = dataManager->GetSaveInfo().UnlockedTowers;
    // Locked only when both hold: the level is too low, on the same one-based scale as weapons,
    // and the save does not list the tower.
    return GetCurrentPlayerXpLevel() < towerInfo.UnlockLevel - 1 &&
           std::find(unlocked.begin(), unlocked.end(), towerInfo.Id) == unlocked.end();
}
