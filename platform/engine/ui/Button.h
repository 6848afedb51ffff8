// Controls the player presses: the shared interactable rule, the button and the slider.
#pragma once
#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

class Selectable : public Component {
public:
    bool interactable = true;
    // Its own flag, active and enabled, and every canvas group above it interactable.
    bool IsInteractable() const;
};

class Button : public Selectable {
public:
    UiEvent<> onClick;
    // A press as the player makes it: nothing when not interactable. Returns whether it clicked.
    bool Press();
};

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    RectTransform* fillRect = nullptr;   // stretched from the start edge to the value
    RectTransform* handleRect = nullptr; // anchored at the value
    UiEvent<float> onValueChanged;

    float value() const { return current; }
    // Clamped (and rounded for whole numbers); raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    // Puts the fill and handle where the value says (also done on every change).
    void UpdateVisuals();

private:
    bool Assign(float v);
    float current = 0.f;
};

} // namespace engine::ui
