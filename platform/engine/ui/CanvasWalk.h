// What a drawer needs of the canvases: every visible graphic, bottom-most first (canvases by sorting
// order, then the tree in sibling order), with its screen corners, colour with group alpha applied and
// clip rectangle. The UI ray cast walks the same list from the top.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;

struct DrawItem {
    Canvas* canvas = nullptr;   // the root canvas
    Graphic* graphic = nullptr; // an Image or a Text (dynamic_cast for the specifics)
    RectTransform* rect = nullptr;
    std::array<glm::vec2, 4> corners{}; // screen pixels: lower-left, upper-left, upper-right, lower-right
    Rect screenRect;                    // their bounding box
    Color color{1.f};                   // alpha multiplied by the canvas groups'
    float groupAlpha = 1.f;             // the groups' alpha alone (for a text's run colours)
    bool clipped = false;
    Rect clip; // screen pixels, when clipped
    bool hasCutout = false;
    Rect cutout; // screen pixels: the image's hole, when it has one
};

// Lays every canvas out, then lists what it draws.
std::vector<DrawItem> CollectDrawList();

struct RaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    std::string tag;
    int layer = 0;
    Selectable* handler = nullptr; // the control the hit belongs to (on the object or above it), if any
    bool interactable = false;     // whether that control takes the press
};

// Every ray-cast target under the screen point that blocks ray casts, top-most first.
std::vector<RaycastHit> RaycastAll(glm::vec2 screenPoint);
std::optional<RaycastHit> Raycast(glm::vec2 screenPoint);
// Whether RaycastAll(screenPoint) would list a hit on an object tagged `tag`. While no live canvas holds
// such an object with a live ray-cast target (the common case) it answers without laying anything out.
bool RaycastHitsTagged(glm::vec2 screenPoint, std::string_view tag);

} // namespace engine::ui
