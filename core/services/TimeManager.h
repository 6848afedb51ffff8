// The game-speed multiplier: 1 until the speed button picks a stage, then that stage's entry of the
// configured multipliers. Bullets, enemy paths, barrack waits and tower reloads read it.
#pragma once
#include <vector>

namespace di {
class Injector;
}

class TimeManager {
public:
    // The multipliers come from the remote-configuration options.
    void Inject(di::Injector& in);
    // The configured multipliers (the remote-configuration options' list, which outlives this manager).
    void SetTimeIncreasingValues(const std::vector<float>* values);

    // Read by every bullet every frame.
    float TimeIncreaseValue() const {
        if (timeIncreasingStage < 0) return 1.f;
        const auto stage = static_cast<std::size_t>(timeIncreasingStage);
        if (!timeIncreasingValues || stage >= timeIncreasingValues->size()) return MissingStageValue();
        reportedStage = -1;
        return (*timeIncreasingValues)[stage];
    }
    int TimeIncreasingStage() const { return timeIncreasingStage; }
    void SetTimeIncreasingStage(int stage) { timeIncreasingStage = stage; }

private:
    // 1, for a stage without a value (logged once for each stage in a row that has none).
    float MissingStageValue() const;

    const std::vector<float>* timeIncreasingValues = nullptr;
    int timeIncreasingStage = -1;
    // The stage last reported as missing, so a bad stage is logged once rather than every frame.
    mutable int reportedStage = -1;
};
