/*
 * Animates one property of a canvas element from its current value to `to`. Each function hands
 * `To` a getter, a setter and the element as owner, so the start is read when the tween first
 * starts, not when it is made. The lambdas hold the element by reference, which the owner link
 * needs to outlast no further than the element.
 */
#include "tween/UiTweens.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tween/Tweens.h"

namespace tween {

using namespace engine::ui;

Tweener Fade(CanvasGroup& group, float to, float duration) {
    return To<float>(
        group, [&group] { return group.alpha; }, [&group](const float& a) { group.alpha = a; }, to, duration);
}

Tweener Fade(Graphic& graphic, float to, float duration) {
    return To<float>(
        graphic, [&graphic] { return graphic.color.a; }, [&graphic](const float& a) { graphic.color.a = a; },
        to, duration);
}

// Writes all four channels, so it competes with a `Fade` running on the same graphic.
Tweener Color(Graphic& graphic, engine::ui::Color to, float duration) {
    return To<glm::vec4>(
        graphic, [&graphic] { return graphic.color; }, [&graphic](const glm::vec4& c) { graphic.color = c; },
        to, duration);
}

Tweener FillAmount(Image& image, float to, float duration) {
    return To<float>(
        image, [&image] { return image.fillAmount(); }, [&image](const float& f) { image.SetFillAmount(f); },
        to, duration);
}

Tweener Value(Slider& slider, float to, float duration) {
    return To<float>(
        slider, [&slider] { return slider.value(); }, [&slider](const float& v) { slider.SetValue(v); }, to,
        duration);
}

Tweener AnchorPos(RectTransform& rect, glm::vec2 to, float duration) {
    return To<glm::vec2>(
        rect, [&rect] { return rect.anchoredPosition(); },
        [&rect](const glm::vec2& p) { rect.SetAnchoredPosition(p); }, to, duration);
}

Tweener SizeDelta(RectTransform& rect, glm::vec2 to, float duration) {
    return To<glm::vec2>(
        rect, [&rect] { return rect.sizeDelta; }, [&rect](const glm::vec2& s) { rect.sizeDelta = s; }, to,
        duration);
}

} // namespace tween
