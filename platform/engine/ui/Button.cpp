/*
 * Decides whether a control responds and carries out its action. Slider changes go through one
 * private assignment that clamps, rounds, stores and moves the visuals; the notifying setter
 * raises the event only when that reports a change.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupInteractable(gameObject());
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

bool Slider::Assign(float v) {
    // std::clamp needs the lower bound first, so the two are ordered here and minValue may exceed
    // maxValue.
    float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    if (clamped == current) return false;
    current = clamped;
    UpdateVisuals();
    return true;
}

void Slider::SetValue(float v) {
    if (Assign(v)) onValueChanged.Invoke(current);
}

void Slider::SetValueWithoutNotify(float v) {
    Assign(v);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    // Swapped bounds work too: from 10 to 0, a value of 4 gives 0.6.
    return std::clamp((current - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (fillRect) {
        glm::vec2 lo{0.f}, hi{1.f};
        // At n = 0.3 a reversed fill spans 0.7 to 1, a normal one 0 to 0.3.
        if (reversed)
            lo[axis] = 1.f - n;
        else
            hi[axis] = n;
        fillRect->SetAnchors(lo, hi);
    }
    if (handleRect) {
        glm::vec2 lo{0.f}, hi{1.f};
        lo[axis] = hi[axis] = reversed ? 1.f - n : n;
        handleRect->SetAnchors(lo, hi);
    }
}

} // namespace engine::ui
