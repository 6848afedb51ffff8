/*
 * Passes a progress value to the slider, limited to its range.
 */
#include "core/services/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "core/debug/Debugger.h"
#include "engine/ui/Button.h"

void ProgressBar::UpdageProgress(float value) {
    if (!slider) {
        Debugger::LogError("ProgressBar -> UpdageProgress -> No slider", &gameObject());
        return;
    }
    // Clamp would return a NaN unchanged, so it becomes 0 first.
    slider->SetValue(std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f));
}
