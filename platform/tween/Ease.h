// Easing curves: map a tween's linear progress (0..1) to the eased progress. Back takes an overshoot;
// elastic reads the overshoot parameter as its amplitude (1 when left at the default) and takes a period.
#pragma once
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

// Eased progress of `t` (clamped to 0..1). `period` 0 picks the curve's usual period.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.f);

std::string_view EaseName(Ease ease);

} // namespace tween
