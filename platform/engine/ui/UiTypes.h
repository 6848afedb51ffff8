// Small value types of the canvas: colours, rectangles, padding and text anchors.
#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace engine::ui {

using Color = glm::vec4; // r, g, b, a in 0..1

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    Rect Intersect(const Rect& o) const {
        const glm::vec2 lo = glm::max(min, o.min);
        const glm::vec2 hi = glm::min(max(), o.max());
        return Rect{lo, glm::max(hi - lo, glm::vec2(0.f))};
    }
    bool operator==(const Rect&) const = default;
};

struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left to right) and y (top to bottom) for an anchor.
inline glm::vec2 AnchorFactors(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

} // namespace engine::ui
