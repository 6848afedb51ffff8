// A scroll view: its content moves inside a viewport that clips it (the viewport, or the scroll view
// itself, clips like a RectMask2D). Scrolling by drag is not modelled; code sets the position.
#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine::ui {

class RectTransform;

// Clips the drawing and the ray casts of everything below it to its rectangle.
class RectMask2D : public Component {};

class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;

    // 0..1 per axis: 0 shows the content's left / bottom edge, 1 its right / top edge.
    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    RectTransform* ViewRect() const;

private:
    void SetAxis(int axis, float value);
};

} // namespace engine::ui
