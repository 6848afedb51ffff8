#include "interface/upgrades/StatValueText.h"

#include <cmath>

#include "engine/ui/TextFormat.h"

namespace stat_text {

std::string Value(float value) {
    return engine::ui::FormatNumber(value, "0.##");
}

std::string Gain(float current, float gain, bool asPercent, const std::string& plainFormat,
                 const std::string& percentFormat) {
    if (asPercent) {
        // A stat that starts at 0 has no percent to speak of: its gain reads as 0 rather than infinity.
        const float percent = current != 0.f ? gain / current * 100.f : 0.f;
        return engine::ui::Format(percentFormat,
                                  engine::ui::FormatNumber(std::isfinite(percent) ? percent : 0.f, "0"));
    }
    return engine::ui::Format(plainFormat, engine::ui::FormatNumber(gain, "0.##"));
}

} // namespace stat_text
