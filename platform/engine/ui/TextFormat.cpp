/*
 * Turns numbers into text by pattern and fills numbered placeholders in a format string. Without a
 * pattern a number goes straight to its plain text. With one it first becomes decimal digits and
 * an exponent, the pattern is read into digit counts, and Lay rounds and lays out the digits, so
 * rounding works on the decimal digits and not on the binary value. FormatText finds the
 * placeholders and sends each number argument through the same path. No state is kept between
 * calls.
 */
#include "engine/ui/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"

namespace engine::ui {

namespace {

// A number as decimal digits and a decimal exponent: value = 0.d1d2d3... x 10^exponent.
struct Decimal {
    // 12.5 is digits "125" with exponent 2; 0.05 is "5" with exponent -1.
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    int exponent = 0;
};

Decimal ToDecimal(double value, int significant) {
    Decimal d;
    if (!std::isfinite(value)) return d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0.0) return d;
    char buf[64];
    // Printing to a fixed number of significant digits hides the binary error: 0.45f is about
    // 0.44999999 as a double, but at 7 digits it prints as 4.500000e-01 and ends as digits "45",
    // exponent 0.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, value);
    // buf: "d.dddde[+-]xx"
    std::string s(buf);
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    mant.erase(std::remove(mant.begin(), mant.end(), '.'), mant.end());
    // %e puts one digit before the point and Decimal puts none, hence the + 1.
    d.exponent = std::atoi(s.c_str() + e + 1) + 1;
    while (!mant.empty() && mant.back() == '0')
        mant.pop_back();
    d.digits = mant;
    return d;
}

Decimal ToDecimal(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    const std::string s = std::to_string(value);
    // The sign is cut from the text, since negating the lowest 64-bit value would overflow.
    std::string mant = d.negative ? s.substr(1) : s;
    // Taken before the trailing zeros go: 1200 becomes "12" with exponent 4.
    d.exponent = static_cast<int>(mant.size());
    while (!mant.empty() && mant.back() == '0')
        mant.pop_back();
    d.digits = mant == "0" ? "" : mant;
    if (d.digits.empty()) d.exponent = 0;
    return d;
}

// Rounds to `decimals` digits after the point, half away from zero.
void Round(Decimal& d, int decimals) {
    const int keep = d.exponent + decimals; // digits to keep
    if (keep >= static_cast<int>(d.digits.size())) return;
    // Here the value is less than a tenth of the last shown unit, so it rounds to zero, as 0.004
    // does at one decimal.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // Carries through nines: 9.96 at one decimal keeps "99", turns it into "00", then gains a
        // leading 1 and a higher exponent, which reads as 10.
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0)
            ++d.digits[i];
        else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

char DigitAt(const Decimal& d, int position) { // position 0 is the units, 1 tens, -1 tenths...
    const int index = d.exponent - 1 - position;
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

std::string Group(const std::string& integer) {
    std::string out;
    const int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
        out += integer[i];
        if ((n - 1 - i) % 3 == 0 && i != n - 1) out += ',';
    }
    return out;
}

std::string Lay(Decimal d, int minInt, int minFrac, int maxFrac, bool grouping) {
    Round(d, maxFrac);
    std::string integer;
    for (int p = std::max(d.exponent, 1) - 1; p >= 0; --p)
        integer += DigitAt(d, p);
    // A value below 1 loses its '0' here, and only minInt brings it back: 0.5 is ".5" with minInt
    // 0 and "0.5" with minInt 1.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (static_cast<int>(integer.size()) < minInt) integer.insert(0, minInt - integer.size(), '0');
    std::string fraction;
    for (int p = 1; p <= maxFrac; ++p)
        fraction += DigitAt(d, -p);
    while (static_cast<int>(fraction.size()) > minFrac && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // Grouping comes after padding, so the padded zeros are grouped too: 12 in "0,000" is "0,012".
    if (grouping) integer = Group(integer);
    std::string out = integer;
    if (!fraction.empty()) out += "." + fraction;
    // Tested after rounding, so -0.04 at one decimal loses its sign.
    const bool zero = d.digits.empty();
    return (d.negative && !zero ? "-" : "") + out; // no "-0"
}

std::string Custom(Decimal d, std::string_view pattern) {
    // A pattern with ";" gives the positive part first; only that part is used.
    pattern = pattern.substr(0, pattern.find(';'));
    std::size_t first = pattern.find_first_of("0#"), last = pattern.find_last_of("0#");
    if (first == std::string_view::npos) return std::string(pattern);
    const std::size_t dot = pattern.find('.', first);
    if (dot != std::string_view::npos && dot > last) last = dot;
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view body = pattern.substr(first, last - first + 1);
    const std::string_view suffix = pattern.substr(last + 1);
    const auto bodyDot = body.find('.');
    const std::string_view intPart = body.substr(0, bodyDot);
    const std::string_view fracPart =
        bodyDot == std::string_view::npos ? std::string_view{} : body.substr(bodyDot + 1);
    int minInt = 0;
    // Each placeholder from the first '0' on is a required digit and commas are not counted, so
    // "#,##0" needs 1 digit and "0,000" needs 4.
    if (auto z = intPart.find('0'); z != std::string_view::npos)
        minInt = static_cast<int>(
            std::count_if(intPart.begin() + z, intPart.end(), [](char c) { return c == '0' || c == '#'; }));
    const int maxFrac = static_cast<int>(
        std::count_if(fracPart.begin(), fracPart.end(), [](char c) { return c == '0' || c == '#'; }));
    int minFrac = 0;
    // In the fraction the required digits run up to the last '0': "0.0#" needs 1 and allows 2.
    if (auto z = fracPart.find_last_of('0'); z != std::string_view::npos)
        minFrac = static_cast<int>(std::count_if(fracPart.begin(), fracPart.begin() + z + 1,
                                                 [](char c) { return c == '0' || c == '#'; }));
    const bool grouping = intPart.find(',') != std::string_view::npos;
    // Raising the exponent by 2 multiplies by 100: 0.256 with "0%" becomes 25.6 and shows as
    // "26%". Zero keeps its exponent of 0.
    if (pattern.find('%') != std::string_view::npos && !d.digits.empty()) d.exponent += 2;
    std::string number = Lay(d, minInt, minFrac, maxFrac, grouping);
    if (minInt == 0 && number.rfind("0", 0) == 0 && number.size() > 1 && number[1] == '.') number.erase(0, 1);
    if (minInt == 0 && number == "0") number.clear();
    return std::string(prefix) + number + std::string(suffix);
}

// An empty result tells the caller that the pattern is not a standard one. Lay is asked for at
// least one integer digit here, so a number that was handled is never empty.
std::string Standard(Decimal d, char kind, int precision, bool integer) {
    switch (kind) {
    case 'F':
    case 'f':
        return Lay(d, 1, precision < 0 ? 2 : precision, precision < 0 ? 2 : precision, false);
    case 'N':
    case 'n':
        return Lay(d, 1, precision < 0 ? 2 : precision, precision < 0 ? 2 : precision, true);
    case 'D':
    case 'd':
        if (integer) return Lay(d, std::max(precision, 1), 0, 0, false);
        break;
    }
    return {};
}

// The patterns that show a number in its plain form.
bool IsPlain(std::string_view pattern) {
    return pattern.empty() || pattern == "G" || pattern == "g";
}

std::string FormatDecimal(const Decimal& d, std::string_view pattern, bool integer,
                          const std::string& plain) {
    if (IsPlain(pattern)) return plain;
    // A short pattern led by a letter is tried as a standard one first and then as a custom one:
    // "N0" shows 1234 as "1,234", while "x0" falls through and shows 5 as "x5". IsPlain has
    // already taken the empty pattern, so pattern[0] exists.
    if (pattern.size() <= 3 && std::isalpha(static_cast<unsigned char>(pattern[0]))) {
        int precision = -1;
        if (pattern.size() > 1) {
            const auto r = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), precision);
            if (r.ec != std::errc()) precision = -1;
        }
        std::string s = Standard(d, pattern[0], precision, integer);
        if (!s.empty()) return s;
    }
    return Custom(d, pattern);
}

// Works on the argument's own type, so a float is written as a float: 0.1f gives "0.1", where the
// widened double would give "0.10000000149011612".
std::string Shortest(auto value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0) return "0";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

} // namespace

std::string ToText(float value) {
    return Shortest(value);
}
std::string ToText(double value) {
    return Shortest(value);
}

// Without a pattern the plain form is the text: the digits are not worked out (a counter's "{0}" is
// written at every kill in battle).
std::string FormatNumber(std::int64_t value, std::string_view pattern) {
    if (IsPlain(pattern)) return std::to_string(value);
    return FormatDecimal(ToDecimal(value), pattern, true, std::to_string(value));
}
std::string FormatNumber(float value, std::string_view pattern) {
    if (IsPlain(pattern)) return ToText(value);
    return FormatDecimal(ToDecimal(static_cast<double>(value), 7), pattern, false, ToText(value));
}
std::string FormatNumber(double value, std::string_view pattern) {
    if (IsPlain(pattern)) return ToText(value);
    return FormatDecimal(ToDecimal(value, 15), pattern, false, ToText(value));
}

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const auto close = format.find('}', i);
        if (close == std::string_view::npos) {
            Log::Error("TextFormat -> Format -> Unclosed placeholder in: " + std::string(format));
            out += format.substr(i);
            break;
        }
        // For "{0,5:0.0}" the spec is "0,5:0.0": index 0, width 5, pattern "0.0". With 2.25f the
        // piece is "2.3", padded on the left to five characters.
        const std::string_view spec = format.substr(i + 1, close - i - 1);
        const auto colon = spec.find(':');
        const std::string_view head = spec.substr(0, colon);
        const std::string_view pattern =
            colon == std::string_view::npos ? std::string_view{} : spec.substr(colon + 1);
        const auto comma = head.find(',');
        int index = -1, width = 0;
        const std::string_view indexText = head.substr(0, comma);
        const auto r = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        if (comma != std::string_view::npos) {
            const std::string_view w = head.substr(comma + 1);
            // from_chars does not accept a leading '+', so it is skipped. A width that cannot be
            // read stays 0, which means no padding.
            std::from_chars(w.data() + (w.starts_with('+') ? 1 : 0), w.data() + w.size(), width);
        }
        if (r.ec != std::errc() || index < 0 || index >= static_cast<int>(args.size())) {
            Log::Error("TextFormat -> Format -> No argument for placeholder {" + std::string(spec) +
                       "} in: " + std::string(format));
            out += format.substr(i, close - i + 1);
            i = close + 1;
            continue;
        }
        std::string piece = std::visit(
            [&](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                // Text arguments ignore the pattern; the width still applies to them.
                if constexpr (std::is_same_v<V, std::string>)
                    return v;
                else
                    return FormatNumber(v, pattern);
            },
            args[index]);
        const std::size_t pad = static_cast<std::size_t>(std::abs(width));
        if (piece.size() < pad) {
            // A positive width aligns to the right, a negative one to the left.
            if (width > 0)
                piece.insert(0, pad - piece.size(), ' ');
            else
                piece.append(pad - piece.size(), ' ');
        }
        out += piece;
        i = close + 1;
    }
    return out;
}

} // namespace engine::ui
