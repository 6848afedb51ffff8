/*
 * Checks which game speed a stage selects from a list and when a bad stage is logged. Stage -1
 * means that nothing has been pressed and gives speed 1 without an error, even for an empty list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/services/TimeManager.h"
#include "engine/Log.h"

namespace {

TEST(TimeManagerTest, SpeedValueByStageAndList) {
    engine::Log::SetEcho(false);
    const std::vector<float> speeds{2.f, 3.f};
    const std::vector<float> empty;
    struct Case {
        const char* name;
        const std::vector<float>* values;
        int stage;
        float expected;
        bool logsError;
    };
    const Case cases[] = {
        {"before the first press", &speeds, -1, 1.f, false},
        {"first stage", &speeds, 0, 2.f, false},
        {"second stage", &speeds, 1, 3.f, false},
        {"stage past the end", &speeds, 2, 1.f, true},
        {"empty list, no press", &empty, -1, 1.f, false},
        {"empty list", &empty, 0, 1.f, true},
        {"no list", nullptr, 0, 1.f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::ClearBuffer();
        // A new manager for each row keeps an error already reported in one row from hiding the
        // next.
        TimeManager manager;
        EXPECT_EQ(manager.TimeIncreasingStage(), -1);
        // The manager is given a pointer, so the lists are declared outside the loop and outlive
        // it.
        manager.SetTimeIncreasingValues(c.values);
        manager.SetTimeIncreasingStage(c.stage);
        EXPECT_EQ(manager.TimeIncreaseValue(), c.expected);
        EXPECT_EQ(manager.TimeIncreaseValue(), c.expected);
        // A bad stage is reported once, not on every read.
        EXPECT_EQ(engine::Log::CountErrors("TimeManager -> TimeIncreaseValue"), c.logsError ? 1u : 0u);
    }
    engine::Log::SetEcho(true);
}

} // namespace
