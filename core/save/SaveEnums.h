// Enumerations kept in the saved record (written as their integer values).
#pragma once
#include "core/json/JsonFields.h"
#include "core/types/CurrencyType.h"

enum class TutorialType { Basic = 0, Upgrade = 1, Basic_CurrencyCollecting = 2 };

enum class CampStatsType { HitPoints = 0 };

// Milestone kinds; the saved counters are keyed by the member names.
enum class ClasterEventType {
    RV_Watched = 0,
    IS_Watched = 1,
    LevelAchieved = 2,
    Retention = 3,
    SessionTime = 4
};

template <> struct json::EnumRange<TutorialType> {
    static constexpr auto max = TutorialType::Basic_CurrencyCollecting;
};
template <> struct json::EnumRange<CampStatsType> { static constexpr auto max = CampStatsType::HitPoints; };
template <> struct json::EnumRange<CurrencyType> { static constexpr auto max = CurrencyType::Ticket; };
template <> struct json::EnumRange<ClasterEventType> {
    static constexpr auto max = ClasterEventType::SessionTime;
};
