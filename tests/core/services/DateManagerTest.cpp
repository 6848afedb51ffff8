/*
 * Checks how an offset in hours moves the game's idea of now and of the day boundaries. The device
 * clock is replaced by a fixed 15:30, so results can be compared exactly. Clock and offset are
 * static and shared by all DateManager objects, so they outlive a test and have to be put back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "core/services/DateManager.h"

namespace {
using namespace std::chrono;

// 2026-03-10 15:30:00 local time.
const DateManager::DateTime kDevice =
    DateManager::DateTime(local_days{year{2026} / March / 10}) + hours(15) + minutes(30);

class DateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DateManager::SetDeviceClock([] { return kDevice; });
    }
    void TearDown() override {
        // The fixed clock has to go as well as the offset, since the last test compares the
        // device's time with the system clock.
        DateManager::SetDeviceClock({});
        DateManager::SetAddedHoursAmount(0);
    }
};

TEST_F(DateManagerTest, OffsetsShiftNowAndTheDayBoundaries) {
    struct Case {
        float saved;
        float kept;
        DateManager::DateTime now;
        local_days today;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Nine hours after 15:30 is 00:30, so the day moves on to March 11, while 48 hours move it by
    // exactly two days. Negative and NaN offsets are kept as 0.
    const Case cases[] = {
        {0.f, 0.f, kDevice, local_days{year{2026} / March / 10}},
        {-5.f, 0.f, kDevice, local_days{year{2026} / March / 10}},
        {48.f, 48.f, kDevice + hours(48), local_days{year{2026} / March / 12}},
        {9.f, 9.f, kDevice + hours(9), local_days{year{2026} / March / 11}},
        {nan, 0.f, kDevice, local_days{year{2026} / March / 10}},
    };
    DateManager manager;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        manager.Init(c.saved);
        EXPECT_EQ(DateManager::AddedHoursAmount(), c.kept);
        EXPECT_EQ(DateManager::Now(), c.now);
        EXPECT_EQ(DateManager::TodayStart(), DateManager::DateTime(c.today));
        EXPECT_EQ(DateManager::Tomorrow(), DateManager::DateTime(c.today + days(1)));
        EXPECT_EQ(DateManager::TomorrowStartSeconds() - DateManager::TodayStartSeconds(),
                  DateManager::SecondsInDay);
    }
}

TEST_F(DateManagerTest, AbsurdOffsetIsClampedAndStaysInRange) {
    // Converting 1e30 or infinity to an integer is undefined in C++, so the offset needs its bound
    // before it becomes a duration.
    for (float absurd : {1e30f, std::numeric_limits<float>::infinity(), 1e7f}) {
        DateManager::SetAddedHoursAmount(absurd);
        const float kept = DateManager::AddedHoursAmount();
        EXPECT_GE(kept, 0.f);
        EXPECT_LE(kept, DateManager::MaxAddedHours);
        EXPECT_GE(DateManager::Now(), kDevice);
        // The cast drops a fraction of the maximum; the extra hour makes up for it.
        EXPECT_LE(DateManager::Now(), kDevice + hours(static_cast<int>(DateManager::MaxAddedHours) + 1));
    }
}

TEST_F(DateManagerTest, SecondsCountFromTheStartOfYearOne) {
    // One day after the start counts 86,400 seconds, so 0001-01-01 itself is 0.
    EXPECT_EQ(DateManager::ToSeconds(DateManager::DateTime(local_days{year{1} / January / 2})), 86'400);
    // 1970-01-01 is 719,162 days after 0001-01-01 in the proleptic Gregorian calendar.
    EXPECT_EQ(DateManager::ToSeconds(DateManager::DateTime(local_days{year{1970} / January / 1})),
              719'162LL * 86'400);
    // An offset would shift the time of day; without one, 15:30 is 55,800 seconds after midnight.
    DateManager::SetAddedHoursAmount(0);
    EXPECT_EQ(DateManager::NowSeconds() - DateManager::TodayStartSeconds(), 15 * 3600 + 30 * 60);
}

TEST(DateManagerDevice, LocalClockIsNearTheSystemClock) {
    const auto local = DateManager::DeviceNow();
    const auto utc = floor<DateManager::Ticks>(system_clock::now());
    // A local offset lies within a day of UTC.
    EXPECT_LT(abs(local.time_since_epoch() - utc.time_since_epoch()), hours(27));
}

} // namespace
