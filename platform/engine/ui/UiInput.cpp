/*
 * Finds buttons by object name or by screen point and presses them through Button::Press, whose
 * result decides the answer. TapButton logs a warning when it fails, while TapAt just returns
 * false.
 */
#include "engine/ui/UiInput.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalk.h"

namespace engine::ui {

Button* UiInput::FindButton(std::string_view objectName) {
    auto* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    Button* fallback = nullptr;
    Button* interactable = engine->FindObjectOfType<Button>([&](Button* b) {
        if (b->gameObject().name() != objectName) return false;
        if (b->IsInteractable()) return true;
        // Only the first match that is not interactable is kept, and returning false lets the
        // search go on, so a usable button found later still wins.
        if (!fallback) fallback = b;
        return false;
    });
    return interactable ? interactable : fallback;
}

bool UiInput::TapButton(std::string_view objectName) {
    Button* b = FindButton(objectName);
    if (!b) {
        Log::Warning("UiInput -> TapButton -> No active button named: " + std::string(objectName));
        return false;
    }
    if (!b->Press()) {
        Log::Warning("UiInput -> TapButton -> Button is not interactable: " + std::string(objectName));
        return false;
    }
    return true;
}

bool UiInput::TapAt(glm::vec2 screenPoint) {
    const auto hit = Raycast(screenPoint);
    if (!hit || !hit->interactable) return false;
    // The handler may be another kind of control; the cast then gives null and nothing is pressed.
    auto* button = dynamic_cast<Button*>(hit->handler);
    return button && button->Press();
}

} // namespace engine::ui
