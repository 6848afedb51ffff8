/*
 * Assembles the hit-point bar under its owner: a world-space canvas with a slider, a track and a
 * fill stretched over it, and a HitpointsBar that drives the slider and colours the fill. The
 * parts are linked while the bar is inactive, because waking sets its progress to full, which
 * reaches the slider and the image only if they are linked by then.
 */
#include "battle/hpbar/HitpointsBarTemplate.h"

#include "battle/hpbar/HitpointsBar.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

HitpointsBar& BuildHitpointsBar(engine::GameObject& owner, float height) {
    // Built inactive so that the bar wakes with its parts in place.
    auto* barObject = engine::GameObject::Create("HitpointsBar", &owner, false);
    barObject->transform().SetLocalPosition({0.f, height, 0.f});
    // Brings canvas units down to world units: 120 by 14 becomes 1.2 by 0.14 under an unscaled
    // owner.
    barObject->transform().SetLocalScale(glm::vec3(0.01f));
    auto& canvas = barObject->AddComponent<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::RenderMode::WorldSpace;
    auto& rect = barObject->AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {120.f, 14.f};
    auto& slider = barObject->AddComponent<engine::ui::Slider>();

    // A dark track behind the fill shows how much is lost.
    auto* trackObject = engine::GameObject::Create("Track", barObject);
    auto& trackRect = trackObject->AddComponent<engine::ui::RectTransform>();
    trackRect.anchorMin = {0.f, 0.f};
    trackRect.anchorMax = {1.f, 1.f};
    trackRect.sizeDelta = {0.f, 0.f}; // exactly the bar's rectangle
    trackObject->AddComponent<engine::ui::Image>().color = {0.08f, 0.08f, 0.1f, 0.85f};

    auto* fillObject = engine::GameObject::Create("Fill", barObject);
    auto& fillRect = fillObject->AddComponent<engine::ui::RectTransform>();
    fillRect.anchorMin = {0.f, 0.f};
    fillRect.anchorMax = {1.f, 1.f};
    fillRect.sizeDelta = {0.f, 0.f};
    auto& fill = fillObject->AddComponent<engine::ui::Image>();
    slider.fillRect = &fillRect;

    auto& bar = barObject->AddComponent<HitpointsBar>();
    bar.progressBar = &slider;
    bar.progressImage = &fill;
    // Keys must ascend in time, as Evaluate walks them in order. At 0.25 the colour is halfway
    // from red to yellow, {0.925, 0.475, 0.1, 1}.
    bar.stagesGradient.keys = {
        {0.f, {0.9f, 0.1f, 0.1f, 1.f}}, {0.5f, {0.95f, 0.85f, 0.1f, 1.f}}, {1.f, {0.2f, 0.85f, 0.2f, 1.f}}};
    barObject->SetActive(true); // wakes the bar, which hides itself while full
    return bar;
}
