// Easing curves: map a tween's linear progress (0..1) to the eased progress. Back takes an overshoot;
// elastic reads the overshoot parameter as its amplitude (1 when left at the default) and takes a period.
#pragma once
#include <algorithm>
#include <cmath>
#include <bit>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace tween {

enum class Ease {
    Unset, // the layer's default (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

namespace detail {
// Evaluate's curves other than the ones it works out where it is called; `t` is clamped already.
float EvaluateOther(Ease ease, float t, float overshoot, float period);
// The in-forms the out- and in-out forms are made from, shared by both places.
inline float SineIn(float x) {
    return 1.f - std::cos(x * std::numbers::pi_v<float> / 2.f);
}
inline float BackIn(float x, float overshoot) {
    return x * x * ((overshoot + 1.f) * x - overshoot);
}
// std::pow(x, 3.f) for x in 0..1, to the bit, mostly without the call. In double x * x is exact and the
// third product is rounded once, so the double stands within 2^-29 of a float step of the cube: it rounds
// to the float pow gives unless the cube lies next to the middle between two floats (where the library's
// pow, itself not rounded exactly, may go either way) or below the normal floats. Those inputs, a 1/64
// part of them, go to pow. Compared with pow over every float from 0 to 1 (the test runs a spread of them).
inline float CubeOfUnit(float x) {
    if (!(x >= 0x1p-42f)) return std::pow(x, 3.f); // a cube below the normal floats, a NaN
    const double cube = static_cast<double>(x) * x * x;
    const std::uint64_t below = std::bit_cast<std::uint64_t>(cube) & ((std::uint64_t{1} << 29) - 1);
    const std::uint64_t half = std::uint64_t{1} << 28;
    const std::uint64_t offHalf = below > half ? below - half : half - below;
    if (offHalf < (std::uint64_t{1} << 22)) return std::pow(x, 3.f);
    return static_cast<float>(cube);
}
} // namespace detail

// Eased progress of `t` (clamped to 0..1). `period` 0 picks the curve's usual period.
// The curves the battle's tweens run on every frame (a flash, a fall, a run, a coin's flight) are worked
// out here, at the caller, without a call; every curve is the same operations in the same order either way.
inline float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.f) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return t >= 1.f ? 1.f : detail::SineIn(t);
    case Ease::InQuad:
        return t * t;
    case Ease::Unset:
    case Ease::OutQuad: {
        const float u = 1.f - t;
        return 1.f - u * u;
    }
    case Ease::InBack:
        return detail::BackIn(t, overshoot);
    case Ease::InCubic:
        return detail::CubeOfUnit(t);
    default:
        return detail::EvaluateOther(ease, t, overshoot, period);
    }
}

std::string_view EaseName(Ease ease);

} // namespace tween
