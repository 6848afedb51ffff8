// Tweens of canvas elements: fades of groups and graphics, colours, image fills, slider values and
// anchored positions. Each is tied to its element: destroying the element kills it silently.
#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UiTypes.h"
#include "tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class Slider;
class RectTransform;
} // namespace engine::ui

namespace tween {

Tweener Fade(engine::ui::CanvasGroup& group, float to, float duration);
Tweener Fade(engine::ui::Graphic& graphic, float to, float duration);
Tweener Color(engine::ui::Graphic& graphic, engine::ui::Color to, float duration);
Tweener FillAmount(engine::ui::Image& image, float to, float duration);
Tweener Value(engine::ui::Slider& slider, float to, float duration);
Tweener AnchorPos(engine::ui::RectTransform& rect, glm::vec2 to, float duration);
Tweener SizeDelta(engine::ui::RectTransform& rect, glm::vec2 to, float duration);

} // namespace tween
