/*
 * Lists the UI's graphics in draw order and answers hit tests from the same list. Each query first
 * lays out the root canvases, lowest sorting order first, then walks each tree with parents before
 * children, carrying the clip rectangle down; the corners it reads are valid only after that
 * layout. A full ray cast reads the items backwards, so the topmost comes first, filters them by
 * group, clip, cutout and shape, and finds the control that would take the press. No list is kept
 * between calls.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

namespace {

// The upright box around the corners, which is larger than a rotated element: a unit square turned
// by 45 degrees gets a box about 1.41 wide.
Rect Bounds(const std::array<glm::vec2, 4>& corners) {
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi - lo};
}

struct Walker {
    Canvas* canvas;
    std::vector<DrawItem>& out;
    // A ray cast lists only ray-cast targets and needs no colours.
    bool raycastOnly = false;

    // The clip state is passed by value, so what one branch narrows does not reach its siblings.
    void Walk(GameObject& o, bool clipped, Rect clip) {
        if (!o.activeInHierarchy()) return;
        auto* rt = o.GetComponent<RectTransform>();
        if (rt) {
            o.ForEachComponent<Graphic>([&](Graphic& graphic) {
                Graphic* g = &graphic;
                // Returning true moves on to the object's next graphic; false would end the
                // iteration.
                if (raycastOnly && !g->raycastTarget) return true;
                if (!g->isActiveAndEnabled() || !rt->OnScreenFromLayout()) return true;
                DrawItem item;
                item.canvas = canvas;
                item.graphic = g;
                item.rect = rt;
                item.corners = rt->CornersFromLayout();
                item.screenRect = Bounds(item.corners);
                if (!raycastOnly) {
                    item.color = g->DrawColor();
                    item.groupAlpha = GroupAlpha(o);
                }
                item.clipped = clipped;
                item.clip = clip;
                if (auto* image = ComponentAs<Image>(g); image && image->cutout) {
                    RectTransform* hole = image->cutout;
                    if (hole->gameObject().activeInHierarchy() && hole->OnScreenFromLayout()) {
                        item.hasCutout = true;
                        item.cutout = Bounds(hole->CornersFromLayout());
                    }
                }
                out.push_back(item);
                return true;
            });
            // Worked out after the object's own graphics were listed, so a mask clips its
            // descendants but not itself. An enabled scroll rect overrides a mask on the same
            // object.
            RectTransform* clipper = nullptr;
            if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled()) clipper = rt;
            if (auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->enabled())
                clipper = scroll->ViewRect();
            if (clipper && clipper->OnScreenFromLayout()) {
                const Rect r = Bounds(clipper->CornersFromLayout());
                // Nested clips can only narrow: 0 to 100 inside 50 to 150 leaves 50 to 100.
                clip = clipped ? clip.Intersect(r) : r;
                clipped = true;
            }
        }
        for (std::size_t i = 0; i < o.children().size(); ++i)
            Walk(*o.children()[i], clipped, clip);
    }
};

bool Hits(const DrawItem& item, glm::vec2 p) {
    if (item.clipped && !item.clip.Contains(p)) return false;
    // A press inside the cutout misses this graphic and can reach what lies beneath it.
    if (item.hasCutout && item.cutout.Contains(p)) return false;
    if (item.canvas->IsWorldSpace()) return item.screenRect.Contains(p);
    // Screen canvases are positioned in pixels, so the point can be taken into the element's own
    // space, which stays exact under rotation. At scale 2 and centre (540, 960), a press at (560,
    // 960) becomes (10, 0).
    const glm::vec3 local = item.rect->transform().InverseTransformPoint(glm::vec3(p, 0.f));
    return item.rect->LaidOutRect().Contains(glm::vec2(local));
}

Selectable* HandlerOf(GameObject& o) {
    // The nearest enabled control wins even when it is not interactable, so a locked button is
    // still reported instead of a control above it. The canvas test comes last in each round so
    // that a control on the canvas object itself counts.
    for (GameObject* g = &o; g; g = g->parent()) {
        for (auto* s : g->GetComponents<Selectable>())
            if (s->enabled()) return s;
        if (g->GetComponent<Canvas>()) break; // a press does not leave its canvas
    }
    return nullptr;
}

std::vector<DrawItem> Collect(bool raycastOnly) {
    std::vector<DrawItem> out;
    for (auto* canvas : Canvas::SortedRootCanvases()) {
        canvas->UpdateLayout();
        Walker{canvas, out, raycastOnly}.Walk(canvas->gameObject(), false, Rect{});
    }
    return out;
}

} // namespace

std::vector<DrawItem> CollectDrawList() {
    return Collect(false);
}

std::vector<RaycastHit> RaycastAll(glm::vec2 screenPoint) {
    std::vector<RaycastHit> hits;
    const auto items = Collect(true);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        GameObject& o = it->graphic->gameObject();
        if (!it->graphic->raycastTarget || !GroupBlocksRaycasts(o) || !Hits(*it, screenPoint)) continue;
        RaycastHit hit;
        hit.gameObject = &o;
        hit.graphic = it->graphic;
        hit.canvas = it->canvas;
        hit.tag = o.tag;
        hit.layer = o.layer;
        hit.handler = HandlerOf(o);
        hit.interactable = hit.handler && hit.handler->IsInteractable();
        hits.push_back(std::move(hit));
    }
    return hits;
}

namespace {
// An active object under `o` (itself included) tagged `tag` with a live ray-cast target.
bool HoldsTaggedTarget(const GameObject& o, std::string_view tag) {
    // An object's own flag is enough on the way down, because an inactive parent has already ended
    // its branch.
    if (!o.activeSelf()) return false;
    if (o.tag == tag) {
        bool found = false;
        o.ForEachComponent<Graphic>([&](Graphic& g) {
            found = g.raycastTarget && g.isActiveAndEnabled();
            return !found;
        });
        if (found) return true;
    }
    for (const auto& child : o.children())
        if (HoldsTaggedTarget(*child, tag)) return true;
    return false;
}
} // namespace

// The first loop looks for a tagged target without any layout, so a scene that has none skips the
// costly walk. It ignores position and clipping, and can therefore only rule a hit out.
bool RaycastHitsTagged(glm::vec2 screenPoint, std::string_view tag) {
    bool any = false;
    for (Canvas* c : Canvas::LiveCanvases())
        if (c->rootCanvas() == c && HoldsTaggedTarget(c->gameObject(), tag)) {
            any = true;
            break;
        }
    if (!any) return false;
    for (const DrawItem& item : Collect(true)) {
        GameObject& o = item.graphic->gameObject();
        // Any match will do, whatever the order, so a tagged target counts even when another
        // graphic covers it.
        if (o.tag == tag && item.graphic->raycastTarget && GroupBlocksRaycasts(o) && Hits(item, screenPoint))
            return true;
    }
    return false;
}

// Gives the topmost hit, or nullopt when nothing is under the point.
std::optional<RaycastHit> Raycast(glm::vec2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    if (hits.empty()) return std::nullopt;
    return std::move(hits.front());
}

} // namespace engine::ui
