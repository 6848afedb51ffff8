/*
 * Builds the object tree that popup scenes share. Element makes a centred or anchored rectangle,
 * and Label and MakeButton add their component on top of one. BuildFrame nests root, body, then
 * backdrop and panel, and hands back the pointers that AttachView and the scene builders fill in.
 */
#include "interface/popups/PopupLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace popup_layout {

GameObject* Element(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 offset) {
    auto* o = GameObject::Create(name, parent);
    auto& rect = o->AddComponent<engine::ui::RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so sizeDelta
    // is its full size.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(offset);
    return o;
}

engine::ui::Image& Fill(GameObject* o, Color color) {
    auto& image = o->AddComponent<engine::ui::Image>();
    image.color = color;
    return image;
}

engine::ui::Text& Label(GameObject* parent, const char* name, std::string text, float size, glm::vec2 box,
                        glm::vec2 offset, Color color) {
    auto& label = Element(name, parent, {0.5f, 0.5f}, box, offset)->AddComponent<engine::ui::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = engine::ui::TextAnchor::MiddleCenter;
    label.color = color;
    return label;
}

engine::ui::Button& MakeButton(GameObject* parent, const char* name, glm::vec2 size, glm::vec2 offset,
                               Color color) {
    auto* o = Element(name, parent, {0.5f, 0.5f}, size, offset);
    Fill(o, color);
    return o->AddComponent<engine::ui::Button>();
}

PopupFrame BuildFrame(const char* rootName, const char* title, Color titleColor, glm::vec2 panelSize) {
    auto* root = GameObject::Create(rootName);
    root->AddComponent<engine::ui::Canvas>().sortingOrder = 50;
    root->AddComponent<engine::ui::CanvasScaler>();
    root->AddComponent<engine::ui::RectTransform>().Stretch();
    // The canvas group sits on the body, not the root, so one alpha covers both backdrop and panel
    // while the view stays on the root.
    auto* body = GameObject::Create("PopupBody", root);
    body->AddComponent<engine::ui::RectTransform>().Stretch();
    auto& group = body->AddComponent<engine::ui::CanvasGroup>();
    // Until shown (a preloaded popup waits loaded) it is invisible and takes no tap.
    group.alpha = 0.f;
    group.interactable = false;
    group.blocksRaycasts = false;
    auto* backdrop = GameObject::Create("Backdrop", body);
    backdrop->AddComponent<engine::ui::RectTransform>().Stretch();
    Fill(backdrop, {0.f, 0.f, 0.f, 0.55f});
    auto* panel = Element("Panel", body, {0.5f, 0.5f}, panelSize);
    Fill(panel, kPanel);
    // For the default 900 by 1100 panel the title box is 860 wide and centred at 550 - 130 = 420,
    // so it spans 350 to 490, below the top edge at 550.
    Label(panel, "Title", title, 96.f, {panelSize.x - 40.f, 140.f}, {0.f, panelSize.y / 2.f - 130.f},
          titleColor);
    return {root, &group, panel};
}

} // namespace popup_layout
