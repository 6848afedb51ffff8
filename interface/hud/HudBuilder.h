// The main scene's HUD: one screen canvas under the popups. The top bar (the counters) shows on both
// screens; the menu screen holds the Play button; the play screen the buttons, the wave bar, the stick
// and the markers. Views of other features that live on the HUD hang on its overlay layer, from
// HangHudViews (one line each).
#pragma once

namespace engine {
class GameObject;
}
class CommonOptions;

struct Hud {
    engine::GameObject* canvas = nullptr;     // "HudCanvas"
    engine::GameObject* topBar = nullptr;     // "TopBar": the counters
    engine::GameObject* menuScreen = nullptr; // "MenuScreen": the Play button
    engine::GameObject* playScreen = nullptr; // "PlayScreen": what play needs
    engine::GameObject* overlays = nullptr;   // "HudOverlays": full screen, above every other HUD element
    CommonOptions* common = nullptr;
};

// Builds the HUD and points the common options' currency icons at the counters' icons.
Hud BuildHud(CommonOptions* common);
