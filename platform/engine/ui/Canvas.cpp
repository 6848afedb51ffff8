/*
 * Lays out canvas UI and keeps the list of live canvases. A layout request climbs to the root
 * canvas, which settles its own rectangle (and, on a screen canvas, its position and scale) before
 * placing its descendants from the top down. The results stay in the rect transforms for later
 * readers. Canvases enter the list when enabled and leave it when disabled or destroyed, while the
 * world-to-screen hook is a single one shared by all of them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
Canvas::WorldToScreen& Projection() {
    static Canvas::WorldToScreen fn;
    return fn;
}
} // namespace

namespace {
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
// The last entry fills the gap, so nothing is shifted but the list's order is lost. A canvas that
// is not listed is ignored, which lets both OnDisable and the destructor call this.
void Forget(Canvas* c) {
    auto& live = Live();
    if (auto it = std::find(live.begin(), live.end(), c); it != live.end()) {
        *it = live.back();
        live.pop_back();
    }
}
} // namespace

Canvas::~Canvas() {
    Forget(this);
}
void Canvas::OnEnable() {
    Live().push_back(this);
}
void Canvas::OnDisable() {
    Forget(this);
}
const std::vector<Canvas*>& Canvas::LiveCanvases() {
    return Live();
}

// An empty function clears the hook.
void Canvas::SetWorldToScreen(WorldToScreen fn) {
    Projection() = std::move(fn);
}
const Canvas::WorldToScreen& Canvas::GetWorldToScreen() {
    return Projection();
}

float CanvasScaler::ScaleFor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || w <= 0.f || h <= 0.f) return 1.f;
    const float byWidth = std::log2(w / referenceResolution.x);
    const float byHeight = std::log2(h / referenceResolution.y);
    // On the log scale a doubling and a halving cancel out: for a 1080 by 1920 reference, a 2160
    // by 960 screen at match 0.5 gives 2^0 = 1, where a plain average would give 1.25.
    return std::pow(2.f, byWidth + (byHeight - byWidth) * std::clamp(matchWidthOrHeight, 0.f, 1.f));
}

float Canvas::ScaleFactor() const {
    if (IsWorldSpace()) return 1.f;
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.f;
    return scaler->ScaleFor(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // The climb goes on to the top instead of stopping at the first canvas found, and disabled
    // canvases on the way do not count.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

// One top-down pass: each element is placed in its parent's rectangle, then sized by its fitter, then
// its group places its children; the pass runs twice so that sizes read bottom-up settle.
struct LayoutPass {
    static void Children(GameObject& o, const Rect& area) {
        for (auto& child : o.children()) {
            if (auto* rt = child->GetComponent<RectTransform>()) rt->Layout(area);
        }
        for (auto& child : o.children()) {
            auto* rt = child->GetComponent<RectTransform>();
            if (!rt) {
                // An object without a rect transform breaks the chain: its children are laid out
                // against an empty rectangle, not against `area`.
                Children(*child, Rect{});
                continue;
            }
            if (auto* fitter = child->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
                fitter->Fit();
                // Laid out again in the same area so that the group and the children below work
                // from the fitted size.
                rt->Layout(area);
            }
            if (auto* group = child->GetComponent<LayoutGroup>(); group && group->enabled())
                group->SetLayout();
            Children(*child, rt->LaidOutRect());
        }
    }
};

void Canvas::UpdateLayout() {
    Canvas* root = rootCanvas();
    // A nested canvas is laid out as an ordinary element of its root, so the whole tree is done
    // from there.
    if (root != this) {
        root->UpdateLayout();
        return;
    }
    auto* rt = gameObject().GetComponent<RectTransform>();
    Rect area;
    if (IsWorldSpace()) {
        const glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(0.f);
        const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
        // Puts the pivot at the local origin: a size of 200 by 100 with a centred pivot starts at
        // (-100, -50).
        area = Rect{-pivot * size, size};
    } else {
        // A screen canvas covers the screen: centred, scaled from reference units to pixels.
        const float s = ScaleFactor();
        const glm::vec2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
        auto& t = transform();
        t.SetPosition(glm::vec3(screen * 0.5f, 0.f));
        t.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        t.SetLocalScale(glm::vec3(s, s, 1.f));
        // Dividing by the scale returns to reference units: a 2160 by 3840 screen at scale 2 gives
        // 1080 by 1920, and the area starts at (-540, -960).
        const glm::vec2 size = screen / s;
        area = Rect{-size * 0.5f, size};
        if (rt) {
            rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
            rt->sizeDelta = size;
        }
    }
    if (rt) rt->SetRectDirect(area);
    for (int pass = 0; pass < 2; ++pass) {
        if (auto* group = gameObject().GetComponent<LayoutGroup>(); group && group->enabled())
            group->SetLayout();
        LayoutPass::Children(gameObject(), area);
    }
}

std::vector<Canvas*> Canvas::SortedRootCanvases() {
    std::vector<Canvas*> out;
    auto* engine = Engine::TryCurrent();
    if (!engine) return out;
    // Nested canvases are dropped here, since their root covers them; keeping them would lay out
    // and draw their content twice.
    for (auto* c : engine->FindObjectsOfType<Canvas>())
        if (c->rootCanvas() == c) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (auto* c : SortedRootCanvases())
        c->UpdateLayout();
}

} // namespace engine::ui
