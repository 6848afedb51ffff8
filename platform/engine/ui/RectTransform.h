// Where a canvas element sits: anchors (fractions of the parent's rectangle), a pivot, a size offset and
// a position from the anchors. The object's Transform carries the result: on a screen canvas its world
// position is in screen pixels, origin bottom-left, so moving the Transform moves the element.
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.f, 100.f};

    // The pivot's offset from the anchors' reference point, in the parent's units.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    // Edges' offsets from the anchors (lower-left, upper-right), as the editor shows them.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretches to fill the parent.
    void Stretch();

    // The rectangle in its own units, relative to the pivot (lays the canvas out first).
    Rect rect();
    // Screen-pixel corners: lower-left, upper-left, upper-right, lower-right. On a world canvas without a
    // projection, or behind the camera, all four are the same far-away point and `OnScreen()` is false.
    std::array<glm::vec2, 4> GetScreenCorners();
    Rect ScreenRect();
    bool OnScreen();
    bool ContainsScreenPoint(glm::vec2 screenPoint);

    // World-space corners (on a screen canvas: screen pixels, z 0), lower-left first, clockwise.
    std::array<glm::vec3, 4> GetWorldCorners();
    // A screen point in this element's own units, relative to its pivot (screen canvases).
    glm::vec2 ScreenPointToLocal(glm::vec2 screenPoint);

    Canvas* canvas() const; // the nearest canvas above (or on) this object

    // Cached by the last layout pass (no layout of their own): for the drawer's walk.
    const Rect& LaidOutRect() const { return laidOut; }
    std::array<glm::vec2, 4> CornersFromLayout() const;
    bool OnScreenFromLayout() const;

private:
    friend class Canvas;
    friend struct LayoutPass;
    friend class LayoutGroup;
    void Layout(const Rect& parentRect);
    void SetRectDirect(const Rect& r) { laidOut = r; }

    glm::vec2 anchorReference{0.f}; // where the anchors pointed at the last layout
    const void* laidOutUnder = nullptr;
    bool laidOutOnce = false;
    Rect laidOut{{-50.f, -50.f}, {100.f, 100.f}};
};

} // namespace engine::ui
