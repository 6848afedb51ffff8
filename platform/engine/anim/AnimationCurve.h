// A curve through keys (time, value), read between keys along straight lines and held flat beyond the
// first and last key: the editor curves of flight times and fill amounts.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/SmallBlocks.h"

namespace engine {

class AnimationCurve {
public:
    struct Key {
        float time = 0.f;
        float value = 0.f;
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> list) : keys(list) { Sort(); }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) { return {{t0, v0}, {t1, v1}}; }

    float Evaluate(float t) const {
        if (keys.empty()) return 0.f;
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float x, const Key& k) { return x < k.time; });
        auto prev = next - 1;
        const float span = next->time - prev->time;
        const float f = span > 0.f ? (t - prev->time) / span : 1.f;
        return prev->value + (next->value - prev->value) * f;
    }
    // The time of the last key (0 without keys).
    float LastKeyTime() const { return keys.empty() ? 0.f : keys.back().time; }
    using KeyList = std::vector<Key, small_blocks::Allocator<Key>>; // curves come with every coin pile
    const KeyList& Keys() const { return keys; }

private:
    void Sort() {
        // Stable insertion sort: a curve has a handful of keys, and this needs no buffer.
        for (std::size_t i = 1; i < keys.size(); ++i)
            for (std::size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j) std::swap(keys[j], keys[j - 1]);
    }
    KeyList keys;
};

} // namespace engine
