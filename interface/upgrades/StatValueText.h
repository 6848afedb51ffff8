// The texts a stat row writes: a value in the number format "0.##", and a gain either as a percent of the
// current value (format "0") or as a plain number, each filled into the row's own format.
#pragma once
#include <string>

namespace engine::ui {
class Text;
}

namespace stat_text {

std::string Value(float value);
// The gain as `percentFormat` filled with gain / current * 100 (0 when current is 0), or as
// `plainFormat` filled with the gain.
std::string Gain(float current, float gain, bool asPercent, const std::string& plainFormat,
                 const std::string& percentFormat);

} // namespace stat_text
