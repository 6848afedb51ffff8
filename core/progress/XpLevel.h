// The experience level of an experience total: the number of cumulative level thresholds it exceeds
// (a total exactly on a threshold does not pass it), counted from 0.
#pragma once
#include <vector>

#include "core/balance/BalanceRecords.h"

inline int XpLevelOf(float xp, const std::vector<PlayerLevelInfo>& levels) {
    float sum = 0.f;
    int level = 0;
    for (const auto& info : levels) {
        sum += static_cast<float>(info.NextLevelXp);
        if (xp > sum) ++level;
    }
    return level;
}
