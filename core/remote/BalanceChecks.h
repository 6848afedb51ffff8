// Checks of remote balance lists, record by record, before one replaces the built-in list: a list the
// game cannot play with (a weapon that can never fire, stages without values, a template kind that
// names nothing) is refused as a whole. Each check gives the first fault it
// finds, or an empty text.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/balance/BalanceRecords.h"

// More records, or levels, than any list of the game needs.
inline constexpr std::size_t kMaxRemoteRecords = 1000;

// (A weapon the list leaves out keeps its built-in record when the weapons are linked.)
std::string CheckWeaponList(const std::vector<BalanceWeaponInfo>& list);
std::string CheckPlayerLevels(const std::vector<PlayerLevelInfo>& list);
std::string CheckCampStages(const std::vector<CampStatsUpgradingStages>& list);
std::string CheckCampTowerPoints(const std::vector<BalanceCampTowerPointInfo>& list);
