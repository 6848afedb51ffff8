// Date-times of the saved record: local wall-clock time in ticks of 100 ns (the clock's own type), written
// as ISO 8601 texts. The minimum, 0001-01-01T00:00:00, stands for "never".
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using SaveTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using SaveDateTime = std::chrono::local_time<SaveTicks>;

// 0001-01-01T00:00:00.
SaveDateTime MinDateTime();
// "YYYY-MM-DDTHH:MM:SS" plus ".fffffff" when there are sub-second ticks.
std::string FormatDateTime(SaveDateTime time);
// The same into a caller's buffer; returns the text's length.
std::size_t FormatDateTime(SaveDateTime time, char (&buffer)[48]);
// Accepts that form with 0 to 7 fraction digits and an optional "Z" or "+HH:MM" / "-HH:MM" suffix,
// which is ignored: the wall-clock time is kept as written. Nothing on anything else.
std::optional<SaveDateTime> ParseDateTime(std::string_view text);
