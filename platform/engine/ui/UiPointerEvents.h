// Turns the first finger into presses of canvas buttons: a touch that begins and ends over the same
// interactable button clicks it. Runs each frame right after input is read.
#pragma once

namespace engine::ui {

class UiPointerEvents {
public:
    // Attaches to the running engine (once); the program calls it for windowed and headless runs.
    static void Install();
};

} // namespace engine::ui
