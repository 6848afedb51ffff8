/*
 * Supplies the multiplier list and the fallback for TimeIncreaseValue, which reads the list
 * through a pointer, so it must stay alive.
 */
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

float TimeManager::MissingStageValue() const {
    // A repeated stage 7 logs once; a valid stage read in between resets the mark, so 7 would log
    // again.
    if (reportedStage != timeIncreasingStage) {
        reportedStage = timeIncreasingStage;
        Debugger::LogError("TimeManager -> TimeIncreaseValue -> No speed value for stage: " +
                           std::to_string(timeIncreasingStage));
    }
    return 1.f;
}
