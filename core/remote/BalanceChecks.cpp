/*
 * Validates balance lists and describes the first problem found as text; an empty text means the
 * list passed. Each check first bounds the number of records, then walks them in order and returns
 * at the first failure, with the index in the message. The checks share no state and change
 * nothing in the lists, so they can run in any order. An empty list passes all of them.
 */
#include "core/remote/BalanceChecks.h"

#include <cmath>

#include "core/prefabs/Prefabs.h"
#include "core/prefabs/TowerType.h"

namespace {
// At("Levels", 2) gives "Levels[2]"; with an empty name only the index remains, so a message can
// read "[0].UpgradingStageInfos[2]: a negative price".
std::string At(const char* what, std::size_t i) {
    return std::string(what) + "[" + std::to_string(i) + "]";
}
} // namespace

std::string CheckWeaponList(const std::vector<BalanceWeaponInfo>& list) {
    if (list.size() > kMaxRemoteRecords) return "more than " + std::to_string(kMaxRemoteRecords) + " weapons";
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& w = list[i];
        const std::string where = At("", i) + " (" + w.Id + ")";
        if (w.Id.empty()) return where + ": no id";
        if (w.Levels.empty()) return where + ": no levels";
        if (w.Levels.size() > kMaxRemoteRecords) return where + ": too many levels";
        if (w.HardPrice < 0) return where + ": a negative price";
        for (std::size_t l = 0; l < w.Levels.size(); ++l) {
            const auto& level = w.Levels[l];
            if (level.UpradeToNextCost < 0 || level.UpradeToNextCostHard < 0)
                return where + "." + At("Levels", l) + ": a negative cost";
            // Both flags start again for each level, so every level needs its own positive rate
            // and distance.
            bool rate = false, distance = false;
            for (const auto& stat : level.WeaponStats) {
                // isfinite is needed beside the comparison because NaN < 0 is false and positive
                // infinity is not negative; either would pass otherwise.
                if (!std::isfinite(stat.Value) || stat.Value < 0.f)
                    return where + "." + At("Levels", l) + ": a negative stat";
                // A repeated stat type overwrites the flag, so its last value decides: a rate of 2
                // followed by a rate of 0 fails the level.
                if (stat.Type == WeaponStatType::ShootingRate) rate = stat.Value > 0.f;
                if (stat.Type == WeaponStatType::Distance) distance = stat.Value > 0.f;
            }
            if (!rate || !distance)
                return where + "." + At("Levels", l) + ": no shooting rate or distance above 0";
        }
    }
    return {};
}

std::string CheckPlayerLevels(const std::vector<PlayerLevelInfo>& list) {
    if (list.size() > kMaxRemoteRecords) return "more than " + std::to_string(kMaxRemoteRecords) + " levels";
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& level = list[i];
        if (level.NextLevelCost < 0 || level.NextLevelXp < 0)
            return At("", i) + ": a negative cost or experience";
        for (const auto& stat : level.StatInfos)
            if (!std::isfinite(stat.Value) || stat.Value < 0.f) return At("", i) + ": a negative stat";
    }
    return {};
}

std::string CheckCampStages(const std::vector<CampStatsUpgradingStages>& list) {
    if (list.size() > kMaxRemoteRecords) return "more than " + std::to_string(kMaxRemoteRecords) + " stats";
    // One record per camp stat: the save keeps one stage entry per record.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& stages = list[i];
        // Compares with the earlier records only, which covers each pair once; the size limit
        // above keeps this quadratic search bounded.
        for (std::size_t j = 0; j < i; ++j)
            if (list[j].Type == stages.Type) return At("", i) + ": a second record of the same stat";
        if (stages.Values.empty()) return At("", i) + ": no values";
        if (stages.Values.size() > kMaxRemoteRecords || stages.Costs.size() > kMaxRemoteRecords)
            return At("", i) + ": too many stages";
        // Stricter than the stats of player levels, where 0 passes.
        for (float v : stages.Values)
            if (!std::isfinite(v) || v <= 0.f) return At("", i) + ": a stat value not above 0";
        for (int c : stages.Costs)
            if (c < 0) return At("", i) + ": a negative cost";
    }
    return {};
}

std::string CheckCampTowerPoints(const std::vector<BalanceCampTowerPointInfo>& list) {
    if (list.size() > kMaxRemoteRecords) return "more than " + std::to_string(kMaxRemoteRecords) + " points";
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& point = list[i];
        // The test is membership in the Prefabs table: 4 passes, while 5 has no row and fails.
        if (!EnumHelper::Find(static_cast<Prefabs>(point.PointType)))
            return At("", i) + ": PointType names no point kind";
        if (point.UpgradingStageInfos.size() > kMaxRemoteRecords) return At("", i) + ": too many stages";
        // A point without stages passes, since the loop then has nothing to check.
        for (std::size_t s = 0; s < point.UpgradingStageInfos.size(); ++s) {
            const auto& stage = point.UpgradingStageInfos[s];
            if (stage.UpgradePrice < 0)
                return At("", i) + "." + At("UpgradingStageInfos", s) + ": a negative price";
            if (!EnumHelper::Find(static_cast<TowerType>(stage.Prefab)))
                return At("", i) + "." + At("UpgradingStageInfos", s) + ": Prefab names no tower";
        }
    }
    return {};
}
