/*
 * Converts between a scroll position of 0..1 and the place of the content behind its view. Both
 * directions compare the two screen rectangles: reading divides the distance between their minimum
 * edges by the hidden length, and writing solves the same equation for the edge and moves the
 * content by the difference. No position is stored, so a read reflects where the content is now.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* ScrollRect::ViewRect() const {
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::normalizedPosition() {
    RectTransform* view = ViewRect();
    if (!content || !view) return {0.f, 0.f};
    const Rect c = content->ScreenRect();
    const Rect v = view->ScreenRect();
    glm::vec2 out{0.f};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = c.size[axis] - v.size[axis];
        if (hidden <= 0.f)
            out[axis] = v.min[axis] > c.min[axis] ? 1.f : 0.f;
        else
            out[axis] = (v.min[axis] - c.min[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetAxis(int axis, float value) {
    RectTransform* view = ViewRect();
    if (!content || !view) return;
    const Rect c = content->ScreenRect();
    const Rect v = view->ScreenRect();
    const float hidden = c.size[axis] - v.size[axis];
    if (hidden <= 0.f) return; // everything shows: nothing to scroll
    // With 300 pixels of content in a view of 100, hidden is 200, and a value of 0.25 puts the
    // content's minimum edge 50 pixels before the view's.
    const float wantedMin = v.min[axis] - std::clamp(value, 0.f, 1.f) * hidden;
    const float pixels = wantedMin - c.min[axis];
    // Screen pixels to the content's units.
    const Transform* parent = content->transform().parent();
    const float scale = parent ? parent->lossyScale()[axis] : 1.f;
    glm::vec2 pos = content->anchoredPosition();
    pos[axis] += scale != 0.f ? pixels / scale : pixels;
    content->SetAnchoredPosition(pos);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    if (horizontal) SetAxis(0, value.x);
    if (vertical) SetAxis(1, value.y);
}

// Unlike SetNormalizedPosition, this moves the axis even when its flag is off.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetAxis(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetAxis(1, value);
}

} // namespace engine::ui
