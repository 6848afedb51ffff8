/*
 * Converts saved date-times between tick counts and fixed-layout ISO 8601 texts. Formatting splits
 * the ticks into a calendar day and clock parts; parsing checks the characters position by
 * position, then adds the same parts up again. For years 1 to 9999 a text written here parses back
 * to the same tick. Neither direction converts between time zones.
 */
#include "core/save/SaveDateTime.h"

#include <algorithm>

#include <cstdio>

namespace {
using namespace std::chrono;

// Reads exactly n decimal digits starting at `at`. The length check comes first, so a short text
// fails without being indexed past its end, and `out` is left alone on failure.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}
} // namespace

SaveDateTime MinDateTime() {
    return SaveDateTime(duration_cast<SaveTicks>(local_days(year(1) / January / 1).time_since_epoch()));
}

std::string FormatDateTime(SaveDateTime time) {
    char buffer[48];
    return std::string(buffer, FormatDateTime(time, buffer));
}

std::size_t FormatDateTime(SaveDateTime time, char (&buffer)[48]) {
    // Rounds down, not toward zero, so for times before 1970 the remainder still counts forward
    // from midnight and is never negative.
    const auto days = floor<std::chrono::days>(time);
    const year_month_day ymd(days);
    SaveTicks rest = time - days;
    const auto h = duration_cast<hours>(rest);
    rest -= h;
    const auto m = duration_cast<minutes>(rest);
    rest -= m;
    const auto s = duration_cast<seconds>(rest);
    rest -= s;
    int n =
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                      static_cast<int>(h.count()), static_cast<int>(m.count()), static_cast<int>(s.count()));
    // Padded to seven digits because one tick is 100 ns: 5 ticks become ".0000005". Whole seconds
    // get no fraction.
    if (rest.count() > 0)
        n += std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), ".%07lld",
                           static_cast<long long>(rest.count()));
    // snprintf returns the length it wanted to write, which may exceed the buffer, so the result
    // is capped at the characters that fit.
    return std::min(static_cast<std::size_t>(n), sizeof buffer - 1);
}

std::optional<SaveDateTime> ParseDateTime(std::string_view t) {
    int y, mo, d, h, mi, s;
    // The size test must stay ahead of the direct indexing of separators, up to t[16].
    if (!Digits(t, 0, 4, y) || t.size() < 19 || t[4] != '-' || !Digits(t, 5, 2, mo) || t[7] != '-' ||
        !Digits(t, 8, 2, d) || (t[10] != 'T' && t[10] != ' ') || !Digits(t, 11, 2, h) || t[13] != ':' ||
        !Digits(t, 14, 2, mi) || t[16] != ':' || !Digits(t, 17, 2, s))
        return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Rejects days the calendar lacks, such as 30 February, and year 0, which lies before the
    // minimum.
    if (!ymd.ok() || y < 1) return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < t.size() && t[at] == '.') {
        ++at;
        int count = 0;
        while (at < t.size() && t[at] >= '0' && t[at] <= '9') {
            // Digits after the seventh are finer than a tick and are dropped, not rounded.
            if (count < 7) fraction = fraction * 10 + (t[at] - '0');
            ++count;
            ++at;
        }
        if (count == 0) return std::nullopt;
        // Scales short fractions up to ticks: ".25" gives 25, then five zeros, so 2500000 ticks.
        for (int i = count; i < 7; ++i)
            fraction *= 10;
    }
    if (at < t.size()) {
        int oh, om;
        if (t[at] == 'Z' && at + 1 == t.size()) {
        } else if ((t[at] == '+' || t[at] == '-') && t.size() == at + 6 && Digits(t, at + 1, 2, oh) &&
                   t[at + 3] == ':' && Digits(t, at + 4, 2, om)) {
        } else {
            return std::nullopt;
        }
    }
    auto days = local_days(ymd);
    return SaveDateTime(duration_cast<SaveTicks>(days.time_since_epoch()) + hours(h) + minutes(mi) +
                        seconds(s) + SaveTicks(fraction));
}
