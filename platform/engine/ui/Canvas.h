// A root of canvas UI. A screen canvas lays its elements out in reference units scaled to the screen
// (positions in screen pixels, origin bottom-left); a world canvas hangs in the 3-D world and is put on
// the screen through a projection hook that the camera sets.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // Reference units to screen pixels (from the scaler; 1 without one).
    float ScaleFactor() const;
    // The top-most canvas this one sits under (itself at the root).
    Canvas* rootCanvas();

    // Lays out every element of this canvas now (queries do it themselves).
    void UpdateLayout();
    static void ForceUpdateCanvases();
    // Live root canvases, lowest sorting order first (equal orders in the order made).
    static std::vector<Canvas*> SortedRootCanvases();
    // Every live canvas, root or not, in no particular order: kept as they come and go, so reading it
    // searches nothing.
    static const std::vector<Canvas*>& LiveCanvases();

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

    // World point to screen pixels for world canvases; nullopt when it is not on screen (behind the
    // camera). Unset, world canvases are neither drawn nor hit.
    using WorldToScreen = std::function<std::optional<glm::vec2>(const glm::vec3&)>;
    static void SetWorldToScreen(WorldToScreen fn);
    static const WorldToScreen& GetWorldToScreen();
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sits beside a canvas: fits a layout made for `referenceResolution` to the screen. `matchWidthOrHeight`
// 0 follows the width, 1 the height, between them a blend (on a log scale).
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.f;
    float scaleFactor = 1.f; // constant pixel size
    float ScaleFor(float screenWidth, float screenHeight) const;
};

} // namespace engine::ui
