// Presses on the canvas for tests, scripts and the input backend: by a button's object name, or at a
// screen point through the UI ray cast (the top-most hit takes the press, as a finger would).
#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine::ui {

class Button;

struct UiInput {
    // The first active button on an object of that name, preferring one that is interactable.
    static Button* FindButton(std::string_view objectName);
    // Clicks it when it is active and interactable; logs and returns false otherwise.
    static bool TapButton(std::string_view objectName);
    // Clicks the button of the top-most hit under the point, when it is interactable.
    static bool TapAt(glm::vec2 screenPoint);
};

inline bool TapButton(std::string_view objectName) {
    return UiInput::TapButton(objectName);
}

} // namespace engine::ui
