/*
 * Turns a time into a colour by looking it up in two separate lists, one for colour and one for
 * alpha, which share one mode. The lookup scans for the first key at or after the time, so it
 * relies on the ascending order that SetKeys puts both lists in.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace engine::ui {

namespace {
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none, Read read) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return read(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        // With keys at 0.2 and 0.6, t = 0.3 takes the key at 0.6 here, while blending goes a
        // quarter of the way towards it.
        if (mode == Gradient::Mode::Fixed) return read(keys[i]);
        const float span = keys[i].time - keys[i - 1].time;
        const float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
        return read(keys[i - 1]) + (read(keys[i]) - read(keys[i - 1])) * f;
    }
    return read(keys.back());
}
} // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Keys with equal times keep their given order: the first ends the blend before that time and
    // the last starts the next, which makes a hard step.
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    const float t = std::clamp(time, 0.f, 1.f);
    const glm::vec3 rgb =
        Sample(colorKeys, t, mode, glm::vec3(1.f), [](const GradientColorKey& k) { return k.color; });
    const float a = Sample(alphaKeys, t, mode, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
    return Color(rgb, a);
}

} // namespace engine::ui
