/*
 * Computes the easing curves that Evaluate does not work out inline, and gives each curve a
 * printable name. EvaluateOther builds the in-shapes as small lambdas, then picks one by the enum
 * and uses it directly or mirrors it through Out or InOut. Nothing is kept between calls, and
 * progress must arrive already clamped to 0..1.
 */
#include "tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of one steepness, each shifted to its own low point. As n is d squared,
// neighbours meet at 1: at t = 1/d the first gives 1, and the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
    // The formula leaves a small remainder at 0, so both ends are returned exactly.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    if (period <= 0.f) period = 0.3f;
    float s;
    if (amplitude < 1.f) {
        // asin below needs 1 / amplitude to be at most 1; a quarter period is its result for
        // amplitude 1.
        amplitude = 1.f;
        s = period / 4.f;
    } else {
        // This phase makes the sine equal -1 / amplitude at the end, so the curve arrives at 1
        // whatever the amplitude.
        s = period / (2.f * kPi) * std::asin(1.f / amplitude);
    }
    t -= 1.f;
    return -(amplitude * std::pow(2.f, 10.f * t) * std::sin((t - s) * (2.f * kPi) / period));
}

float OutElastic(float t, float amplitude, float period) {
    return 1.f - InElastic(1.f - t, amplitude, period);
}

// Shapes an in-curve into the out- and in-out forms.
template <class In> float Out(In in, float t) {
    return 1.f - in(1.f - t);
}
template <class In> float InOut(In in, float t) {
    return t < 0.5f ? in(2.f * t) / 2.f : 1.f - in(2.f - 2.f * t) / 2.f;
}

} // namespace

namespace detail {

float EvaluateOther(Ease ease, float t, float overshoot, float period) {
    auto power = [](int n) { return [n](float x) { return std::pow(x, static_cast<float>(n)); }; };
    auto sine = [](float x) { return SineIn(x); };
    // The power alone would give 1/1024 at 0, a visible offset at the start.
    auto expo = [](float x) { return x <= 0.f ? 0.f : std::pow(2.f, 10.f * (x - 1.f)); };
    auto circ = [](float x) { return 1.f - std::sqrt(std::max(0.f, 1.f - x * x)); };
    auto back = [overshoot](float x) { return BackIn(x, overshoot); };
    auto backInOut = [overshoot](float x) { // the in-out form overshoots by the usual scaled amount
        // InOut halves the dip, so the larger factor makes up for it: 1.70158 becomes about 2.595,
        // and the dip stays near 0.1.
        const float s = overshoot * 1.525f;
        return x * x * ((s + 1.f) * x - s);
    };
    auto bounceIn = [](float x) { return 1.f - OutBounce(1.f - x); };
    // Elastic curves read the overshoot as their amplitude; left at the default they swing by 1.
    const float amplitude = overshoot == kDefaultOvershoot ? 1.f : overshoot;
    auto elasticIn = [amplitude, period](float x) { return InElastic(x, amplitude, period); };
    auto elasticInOutPeriod = [amplitude, period](float x) {
        // The longer fallback must be chosen here, since InElastic would turn a period of 0 into
        // 0.3.
        return InElastic(x, amplitude, period > 0.f ? period : 0.3f * 1.5f);
    };

    switch (ease) {
    case Ease::OutSine:
        return t >= 1.f ? 1.f : Out(sine, t);
    case Ease::InOutSine:
        return t >= 1.f ? 1.f : -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InOutQuad:
        return InOut(power(2), t);
    case Ease::OutCubic:
        return Out(power(3), t);
    case Ease::InOutCubic:
        return InOut(power(3), t);
    case Ease::InQuart:
        return power(4)(t);
    case Ease::OutQuart:
        return Out(power(4), t);
    case Ease::InOutQuart:
        return InOut(power(4), t);
    case Ease::InQuint:
        return power(5)(t);
    case Ease::OutQuint:
        return Out(power(5), t);
    case Ease::InOutQuint:
        return InOut(power(5), t);
    case Ease::InExpo:
        return expo(t);
    case Ease::OutExpo:
        return t >= 1.f ? 1.f : Out(expo, t);
    case Ease::InOutExpo:
        return t <= 0.f ? 0.f : t >= 1.f ? 1.f : InOut(expo, t);
    case Ease::InCirc:
        return circ(t);
    case Ease::OutCirc:
        return Out(circ, t);
    case Ease::InOutCirc:
        return InOut(circ, t);
    case Ease::InElastic:
        return elasticIn(t);
    case Ease::OutElastic:
        return OutElastic(t, amplitude, period);
    case Ease::InOutElastic:
        return t <= 0.f ? 0.f : t >= 1.f ? 1.f : InOut(elasticInOutPeriod, t);
    case Ease::OutBack:
        return Out(back, t);
    case Ease::InOutBack:
        return InOut(backInOut, t);
    case Ease::InBounce:
        return bounceIn(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(bounceIn, t);
    default: // the curves Evaluate works out itself never come here
        break;
    }
    // An ease without a case above falls back to linear progress.
    return t;
}

} // namespace detail

std::string_view EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease exactly; a new curve needs its
    // name at the same place.
    static constexpr std::string_view names[] = {
        "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
        "InQuint",   "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",
        "OutCirc",   "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",
        "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};
    // A negative value wraps to a huge index and so also ends as "Unknown".
    const auto i = static_cast<std::size_t>(ease);
    return i < std::size(names) ? names[i] : "Unknown";
}

} // namespace tween
