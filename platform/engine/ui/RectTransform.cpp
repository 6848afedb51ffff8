/*
 * Converts between anchors, offsets and the Transform, which holds the actual position, and caches
 * the rectangle that the last layout gave. Layout is handed the parent's rectangle, so parents
 * have to be laid out before their children. The public queries for rectangles, corners and hits
 * update the canvas first, while the FromLayout variants read the cache as it stands. Offsets are
 * measured from anchorReference, which changes in Layout alone.
 */
#include "engine/ui/RectTransform.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - anchorReference;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // Layout works in two dimensions, so the depth set on the Transform is carried through.
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({anchorReference.x + value.x, anchorReference.y + value.y, z});
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta * pivot;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta * (glm::vec2(1.f) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // The opposite edge is read before sizeDelta changes, since it is computed from it. With edges
    // at 0 and 100 and a centred pivot, moving the lower one to 20 gives size 80 and position 60.
    const glm::vec2 max = offsetMax();
    sizeDelta = max - value;
    SetAnchoredPosition(value + sizeDelta * pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 min = offsetMin();
    sizeDelta = value - min;
    SetAnchoredPosition(min + sizeDelta * pivot);
}

void RectTransform::Stretch() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = {0.f, 0.f};
    SetAnchoredPosition({0.f, 0.f});
}

void RectTransform::Layout(const Rect& parentRect) {
    // The pivot picks the point between the anchors: a parent from -100 to 100 with anchors 0 and
    // 1 and pivot 0.5 gives 0.
    const glm::vec2 reference = parentRect.min + parentRect.size * glm::mix(anchorMin, anchorMax, pivot);
    const void* parent = gameObject().parent();
    // Re-parented since the last pass: the Transform kept its place, so the offset is taken from there.
    if (laidOutOnce && parent != laidOutUnder) anchorReference = reference;
    // The offset is read against the old reference and written back against the new one, so the
    // element follows its anchors. At 130 with the reference going from 100 to 150, the offset
    // stays 30 and the element moves to 180. On the first pass the reference is still zero, so the
    // local position itself counts as the offset.
    const glm::vec2 anchored = anchoredPosition();
    anchorReference = reference;
    SetAnchoredPosition(anchored);
    laidOutUnder = parent;
    laidOutOnce = true;
    const glm::vec2 size = parentRect.size * (anchorMax - anchorMin) + sizeDelta;
    // The rectangle is relative to the pivot: size 100 with pivot 0.5 spans -50 to 50.
    laidOut = Rect{-pivot * size, size};
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Rect RectTransform::rect() {
    if (auto* c = canvas()) c->UpdateLayout();
    return laidOut;
}

namespace {
// A finite value keeps the subtraction in ScreenRect at zero, where infinities would give NaN.
const glm::vec2 kOffScreen{-std::numeric_limits<float>::max() / 4.f};
}

std::array<glm::vec2, 4> RectTransform::CornersFromLayout() const {
    const glm::vec2 lo = laidOut.min;
    const glm::vec2 hi = laidOut.max();
    const std::array<glm::vec3, 4> local{glm::vec3(lo.x, lo.y, 0), glm::vec3(lo.x, hi.y, 0),
                                         glm::vec3(hi.x, hi.y, 0), glm::vec3(hi.x, lo.y, 0)};
    std::array<glm::vec2, 4> out{};
    Canvas* c = canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    const bool world = root && root->IsWorldSpace();
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec3 p = transform().TransformPoint(local[i]);
        if (!world) {
            out[i] = glm::vec2(p);
            continue;
        }
        const auto& project = Canvas::GetWorldToScreen();
        const auto screen = project ? project(p) : std::nullopt;
        // One corner that cannot be projected discards all four, which is why the on-screen tests
        // need to look at the first corner alone.
        if (!screen) return {kOffScreen, kOffScreen, kOffScreen, kOffScreen};
        out[i] = *screen;
    }
    return out;
}

bool RectTransform::OnScreenFromLayout() const {
    return CornersFromLayout()[0] != kOffScreen;
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() {
    if (auto* c = canvas()) c->UpdateLayout();
    return CornersFromLayout();
}

bool RectTransform::OnScreen() {
    return GetScreenCorners()[0] != kOffScreen;
}

Rect RectTransform::ScreenRect() {
    const auto corners = GetScreenCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi - lo};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    const Rect r = rect();
    const glm::vec2 lo = r.min, hi = r.max();
    return {transform().TransformPoint({lo.x, lo.y, 0}), transform().TransformPoint({lo.x, hi.y, 0}),
            transform().TransformPoint({hi.x, hi.y, 0}), transform().TransformPoint({hi.x, lo.y, 0})};
}

glm::vec2 RectTransform::ScreenPointToLocal(glm::vec2 screenPoint) {
    if (auto* c = canvas()) c->UpdateLayout();
    return glm::vec2(transform().InverseTransformPoint(glm::vec3(screenPoint, 0.f)));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) {
    // This call also brings the layout up to date, which the read of laidOut at the end depends
    // on.
    if (!OnScreen()) return false;
    Canvas* c = canvas();
    // World canvases are tested against the bounding box of the projected corners, so a rotated
    // element is also hit in the box's empty corners.
    if (c && c->rootCanvas()->IsWorldSpace()) return ScreenRect().Contains(screenPoint);
    // Screen canvases: test in the element's own plane, so rotated and scaled elements hit right.
    const glm::vec3 local = transform().InverseTransformPoint(glm::vec3(screenPoint, 0.f));
    return laidOut.Contains(glm::vec2(local));
}

} // namespace engine::ui
