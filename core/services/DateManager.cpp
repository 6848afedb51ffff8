/*
 * Adds a process-wide hours offset to the device's local time and derives day starts and second
 * counts from the sum. Init takes the offset from the loaded save, and the link set in Inject
 * hands it back for later writes. The offset and the replaceable device clock are static, so they
 * outlast any one DateManager.
 */
#include "core/services/DateManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/debug/Debugger.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "di/Injector.h"

namespace {
std::function<DateManager::DateTime()>& DeviceClock() {
    static std::function<DateManager::DateTime()> clock;
    return clock;
}

DateManager::DateTime SystemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = duration_cast<DateManager::Ticks>(now.time_since_epoch());
    // Shifting by the zone's offset turns UTC into local wall time: at UTC+2, tm_gmtoff is 7200
    // and two hours are added.
    return DateManager::DateTime(sinceEpoch +
                                 duration_cast<DateManager::Ticks>(std::chrono::seconds(local.tm_gmtoff)));
}
} // namespace

float DateManager::Sanitize(float hours) {
    // Tested before the clamp, which would let a NaN through; an infinite value also gives 0, not
    // the upper bound.
    if (!std::isfinite(hours)) {
        Debugger::LogError("DateManager -> AddedHoursAmount -> Not a valid hours amount, using 0");
        return 0.f;
    }
    return std::clamp(hours, 0.f, MaxAddedHours);
}

void DateManager::Inject(di::Injector& in) {
    dataManager = in.TryGet<DataManager>();
    if (dataManager) dataManager->Links().addedHours = [] { return DateManager::AddedHoursAmount(); };
}

void DateManager::Init() {
    if (!dataManager || !dataManager->HasSaveInfo()) {
        Debugger::LogError("DateManager -> Init -> No saved data, the clock keeps its offset");
        return;
    }
    Init(dataManager->GetSaveInfo().AddedHoursTime);
}

void DateManager::Init(float savedAddedHoursTime) {
    addedHoursAmount = Sanitize(savedAddedHoursTime);
}

void DateManager::SetAddedHoursAmount(float hours) {
    addedHoursAmount = Sanitize(hours);
}

void DateManager::SetDeviceClock(std::function<DateTime()> clock) {
    DeviceClock() = std::move(clock);
}

DateManager::DateTime DateManager::DeviceNow() {
    auto& clock = DeviceClock();
    return clock ? clock() : SystemLocalNow();
}

DateManager::DateTime DateManager::Now() {
    const DateTime device = DeviceNow();
    if (addedHoursAmount <= 0.f) return device;
    // Computed in double because a float's 24-bit precision is too coarse for tick counts: 1.5
    // hours is 54,000,000,000 ticks.
    const double ticks = static_cast<double>(addedHoursAmount) * 3600.0 * static_cast<double>(TicksInSecond);
    return device + Ticks(static_cast<std::int64_t>(ticks));
}

DateManager::DateTime DateManager::TodayStart() {
    // The offset is added before rounding down, so at 23:00 an offset of 2 hours already gives the
    // next day's midnight.
    return std::chrono::floor<std::chrono::days>(Now());
}

DateManager::DateTime DateManager::Tomorrow() {
    return TodayStart() + std::chrono::days(1);
}

std::int64_t DateManager::ToSeconds(DateTime time) {
    using namespace std::chrono;
    // Midnight on 1 January of year 1 counts as 0, which puts the start of 1970 at 62,135,596,800.
    constexpr local_days yearOne{year{1} / January / 1};
    return duration_cast<seconds>(time - DateTime(yearOne)).count();
}

std::int64_t DateManager::NowSeconds() {
    return ToSeconds(Now());
}
std::int64_t DateManager::TodayStartSeconds() {
    return ToSeconds(TodayStart());
}
std::int64_t DateManager::TomorrowStartSeconds() {
    return ToSeconds(Tomorrow());
}
