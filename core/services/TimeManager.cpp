#include "core/services/TimeManager.h"

#include <string>

#include "core/debug/Debugger.h"
#include "core/remote/RemoteConfigOptions.h"
#include "di/Injector.h"

void TimeManager::Inject(di::Injector& in) {
    if (auto* options = in.TryGet<RemoteConfigOptions>())
        timeIncreasingValues = &options->TimeIncreasingValues();
}

void TimeManager::SetTimeIncreasingValues(const std::vector<float>* values) {
    timeIncreasingValues = values;
}

float TimeManager::TimeIncreaseValue() const {
    if (timeIncreasingStage < 0) return 1.f;
    const auto stage = static_cast<std::size_t>(timeIncreasingStage);
    if (!timeIncreasingValues || stage >= timeIncreasingValues->size()) {
        if (reportedStage != timeIncreasingStage) {
            reportedStage = timeIncreasingStage;
            Debugger::LogError("TimeManager -> TimeIncreaseValue -> No speed value for stage: " +
                               std::to_string(timeIncreasingStage));
        }
        return 1.f;
    }
    reportedStage = -1;
    return (*timeIncreasingValues)[stage];
}
