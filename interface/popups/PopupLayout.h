// The pieces every popup scene is laid out with, in reference pixels on a screen canvas: rectangles,
// filled images, labels, buttons, and the popup's frame (canvas, dimming backdrop, faded body, panel).
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace popup_layout {

using engine::GameObject;
using engine::ui::Color;

inline constexpr Color kPanel{0.13f, 0.15f, 0.2f, 0.97f};
inline constexpr Color kPaidButton{0.95f, 0.68f, 0.15f, 1.f};
inline constexpr Color kNoThanks{0.55f, 0.57f, 0.62f, 1.f};
inline constexpr Color kDarkText{0.1f, 0.1f, 0.1f, 1.f};

// A rectangle anchored at `anchor` of its parent, `offset` from it.
GameObject* Element(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 offset = {0.f, 0.f});
engine::ui::Image& Fill(GameObject* o, Color color);
engine::ui::Text& Label(GameObject* parent, const char* name, std::string text, float size, glm::vec2 box,
                        glm::vec2 offset = {0.f, 0.f}, Color color = {1.f, 1.f, 1.f, 1.f});
engine::ui::Button& MakeButton(GameObject* parent, const char* name, glm::vec2 size, glm::vec2 offset,
                               Color color);

// The canvas, a dimming backdrop and the popup's body (the faded canvas group); the view goes on the root.
struct PopupFrame {
    GameObject* root;
    engine::ui::CanvasGroup* body;
    GameObject* panel;
};

PopupFrame BuildFrame(const char* rootName, const char* title, Color titleColor,
                      glm::vec2 panelSize = {900.f, 1100.f});

// The view on the frame's root, the root left inactive so that the view wakes once its references are
// set (the builder activates the root last).
template <class View> View& AttachView(PopupFrame& frame) {
    frame.root->SetActive(false);
    auto& view = frame.root->template AddComponent<View>();
    view.popupBody = frame.body;
    view.pauseGame = true;
    view.playOpenSound = true;
    view.fadingTime = 0.25f;
    return view;
}

} // namespace popup_layout
