/*
 * Assembles a tower point's info card in code: a holder above the point, a world-space canvas
 * under it, a two-layer type icon and three text rows. The panel component is added after these
 * parts, takes pointers to the texts, icons and canvas group, and gets its format strings. The
 * card is created inactive and switched on only once those fields are filled; the caller gets a
 * reference to the component.
 */
#include "battle/towers/TowerInfoPanelTemplate.h"

#include "battle/towers/TowerInfoPanel.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

engine::ui::RectTransform& Rect(engine::GameObject& o, glm::vec2 position, glm::vec2 size) {
    auto& rect = o.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::ui::Text& Line(engine::GameObject& panel, const char* name, glm::vec2 position, float fontSize) {
    auto* o = engine::GameObject::Create(name, &panel);
    Rect(*o, position, {220.f, 36.f});
    auto& text = o->AddComponent<engine::ui::Text>();
    text.fontSize = fontSize;
    text.alignment = engine::ui::TextAnchor::MiddleLeft;
    return text;
}

} // namespace

TowerInfoPanel& BuildTowerInfoPanel(engine::GameObject& point, float height) {
    // The holder turns to the camera; the panel itself fades and hides.
    auto* holder = engine::GameObject::Create("TowerInfoPanelHolder", &point);
    holder->transform().SetLocalPosition({0.f, height, 0.f});
    auto* panelObject = engine::GameObject::Create("TowerInfoPanel", holder, false);
    // A hundredth scale turns layout units into world units: the 260 by 130 card measures 2.6 by
    // 1.3 when the point itself is unscaled.
    panelObject->transform().SetLocalScale(glm::vec3(0.01f));
    auto& canvas = panelObject->AddComponent<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::RenderMode::WorldSpace;
    Rect(*panelObject, {0.f, 0.f}, {260.f, 130.f});
    auto& group = panelObject->AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.f;
    auto& back = panelObject->AddComponent<engine::ui::Image>();
    back.color = {0.1f, 0.1f, 0.12f, 0.75f};

    auto* typeBack = engine::GameObject::Create("TypeBackIcon", panelObject);
    Rect(*typeBack, {-100.f, 30.f}, {44.f, 44.f});
    auto& typeBackImage = typeBack->AddComponent<engine::ui::Image>();
    auto* type = engine::GameObject::Create("TypeIcon", typeBack);
    Rect(*type, {0.f, 0.f}, {32.f, 32.f});
    auto& typeImage = type->AddComponent<engine::ui::Image>();

    auto& panel = panelObject->AddComponent<TowerInfoPanel>();
    panel.panelBody = &group;
    // The rows sit at 38, 2 and -34, each 36 below the last, which is the height Line gives a row,
    // so they stack without overlapping.
    panel.levelText = &Line(*panelObject, "Level", {20.f, 38.f}, 30.f);
    panel.damageStatText = &Line(*panelObject, "Damage", {20.f, 2.f}, 26.f);
    panel.fireRateStatText = &Line(*panelObject, "FireRate", {20.f, -34.f}, 26.f);
    panel.typeIconImage = &typeImage;
    panel.typeBackIconImage = &typeBackImage;
    // Slot 0 takes the value and slot 1 the gain: 10 and 5 read as "10 +5", with the gain in
    // green.
    panel.statTextFormat = "{0} <color=#7CFC00>+{1}</color>";
    panel.statTextAsPercentFormat = "{0} <color=#7CFC00>+{1}%</color>";
    panel.noChangeStatTextFormat = "{0}{1}";
    panel.maxStatTextFormat = "{0} MAX";
    panel.levelFormat = "LVL {0}";
    panel.fadingSpeed = 4.f;
    panelObject->SetActive(true); // wakes the panel, which hides itself until the point shows it
    return panel;
}
