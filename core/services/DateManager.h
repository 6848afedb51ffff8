// The game's clock: the device's local date and time, moved forward by an hours offset that the debug
// console sets and the save keeps. Offers, daily rewards, cooldowns and retention all read it.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace di {
class Injector;
}
class DataManager;

class DateManager {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>; // 100 ns
    using DateTime = std::chrono::local_time<Ticks>;

    static constexpr std::int64_t TicksInSecond = 10'000'000;
    static constexpr std::int64_t SecondsInDay = 86'400;
    // A sane bound for the offset (a century); larger values would overflow the tick arithmetic.
    static constexpr float MaxAddedHours = 24.f * 365.f * 100.f;

    // Every later write of the save copies the clock's offset into it.
    void Inject(di::Injector& in);
    // Takes the offset saved with the player's data (once the saved data is loaded).
    void Init();
    void Init(float savedAddedHoursTime);

    static DateTime Now();
    static DateTime TodayStart();
    static DateTime Tomorrow();
    static std::int64_t NowSeconds();
    static std::int64_t TodayStartSeconds();
    static std::int64_t TomorrowStartSeconds();
    // Whole seconds since the start of year 1.
    static std::int64_t ToSeconds(DateTime time);

    static float AddedHoursAmount() { return addedHoursAmount; }
    // Kept within 0 ... MaxAddedHours; a value that is not a number counts as 0.
    static void SetAddedHoursAmount(float hours);

    // The device's local time; tests replace it with a fixed clock (an empty function restores it).
    static void SetDeviceClock(std::function<DateTime()> clock);
    static DateTime DeviceNow();

private:
    static float Sanitize(float hours);
    DataManager* dataManager = nullptr;
    static inline float addedHoursAmount = 0.f;
};
