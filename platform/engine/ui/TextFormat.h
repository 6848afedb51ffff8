// The number and text formats the interface is authored with: composite formats ("{0}", "{1:00}",
// "{0:0.#}", "{0,5}", "{{" for a brace) and numeric patterns ("0", "00", "0.#", "0.##", "#,0", "0%",
// and the standard "F2", "N0", "D2"). Rounding is half away from zero, after reading a float to 7 and a
// double to 15 significant digits, so 0.45f shows as "0.5" with "0.#".
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::ui {

using FormatArg = std::variant<std::int64_t, float, double, std::string>;

std::string FormatNumber(std::int64_t value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern);
inline std::string FormatNumber(int value, std::string_view pattern) {
    return FormatNumber(static_cast<std::int64_t>(value), pattern);
}
// As text without a pattern: the shortest form that reads back to the same number ("1.5", "3").
std::string ToText(float value);
std::string ToText(double value);

// A bad placeholder (index past the arguments, unclosed brace) is logged and left as written.
// The arguments are read in place (a counter's text changes often in battle).
std::string FormatText(std::string_view format, std::span<const FormatArg> args);
inline std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

// Argument conversion: integers, floats, doubles and texts.
template <class T> FormatArg ToArg(T&& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, float>)
        return FormatArg(v);
    else if constexpr (std::is_same_v<D, double>)
        return FormatArg(v);
    else if constexpr (std::is_same_v<D, bool>)
        return FormatArg(std::string(v ? "True" : "False"));
    else if constexpr (std::is_integral_v<D>)
        return FormatArg(static_cast<std::int64_t>(v));
    else
        return FormatArg(std::string(v));
}

template <class... Args> std::string Format(std::string_view format, Args&&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{ToArg(std::forward<Args>(args))...};
    return FormatText(format, std::span<const FormatArg>(list));
}

} // namespace engine::ui
