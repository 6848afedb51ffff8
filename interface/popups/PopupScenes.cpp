#include "interface/popups/PopupScenes.h"

#include <string>

#include "core/views/SceneViewType.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/popups/StateLosePopupView.h"
#include "interface/popups/StateWinPopupView.h"

namespace {

using engine::GameObject;
using engine::ui::Color;

constexpr Color kPanel{0.13f, 0.15f, 0.2f, 0.97f};
constexpr Color kMarker{0.45f, 0.47f, 0.52f, 1.f};
constexpr Color kPaidButton{0.95f, 0.68f, 0.15f, 1.f};
constexpr Color kNoThanks{0.55f, 0.57f, 0.62f, 1.f};

GameObject* Element(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 offset = {0.f, 0.f}) {
    auto* o = GameObject::Create(name, parent);
    auto& rect = o->AddComponent<engine::ui::RectTransform>();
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
                        glm::vec2 offset = {0.f, 0.f}, Color color = {1.f, 1.f, 1.f, 1.f}) {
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

// The canvas, a dimming backdrop and the popup's body (the faded canvas group); the view goes on the root.
struct PopupFrame {
    GameObject* root;
    engine::ui::CanvasGroup* body;
    GameObject* panel;
};

PopupFrame BuildFrame(const char* rootName, const char* title, Color titleColor) {
    auto* root = GameObject::Create(rootName);
    root->AddComponent<engine::ui::Canvas>().sortingOrder = 50;
    root->AddComponent<engine::ui::CanvasScaler>();
    root->AddComponent<engine::ui::RectTransform>().Stretch();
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
    auto* panel = Element("Panel", body, {0.5f, 0.5f}, {900.f, 1100.f});
    Fill(panel, kPanel);
    Label(panel, "Title", title, 96.f, {860.f, 140.f}, {0.f, 420.f}, titleColor);
    return {root, &group, panel};
}

std::vector<engine::ui::Image*> BuildMarkers(GameObject* panel, int count) {
    std::vector<engine::ui::Image*> markers;
    const float step = 120.f;
    const float first = -step * static_cast<float>(count - 1) / 2.f;
    for (int i = 0; i < count; ++i) {
        const std::string name = "StateMarker" + std::to_string(i);
        auto* marker = Element(name.c_str(), panel, {0.5f, 0.5f}, {80.f, 80.f},
                               {first + step * static_cast<float>(i), 260.f});
        markers.push_back(&Fill(marker, kMarker));
    }
    return markers;
}

// The paid button with its three faces, and the no-thanks button in its fading group.
template <class View> engine::ui::Button& BuildChoice(View& view, GameObject* panel, const char* buttonName,
                                                      const char* caption, float y) {
    auto& paid = MakeButton(panel, buttonName, {620.f, 170.f}, {0.f, y}, kPaidButton);
    GameObject* button = &paid.gameObject();
    Label(button, "Caption", caption, 56.f, {420.f, 120.f}, {-60.f, 0.f}, {0.1f, 0.1f, 0.1f, 1.f});
    auto* loading = Element("LoadingIcon", button, {0.5f, 0.5f}, {70.f, 70.f}, {230.f, 0.f});
    Fill(loading, {1.f, 1.f, 1.f, 0.8f});
    auto* ad = Element("AdIcon", button, {0.5f, 0.5f}, {90.f, 70.f}, {230.f, 0.f});
    Fill(ad, {0.2f, 0.55f, 0.95f, 1.f});
    Label(ad, "AdLabel", "AD", 40.f, {90.f, 70.f});
    auto* ticket = Element("TicketIcon", button, {0.5f, 0.5f}, {70.f, 70.f}, {200.f, 0.f});
    Fill(ticket, {0.85f, 0.25f, 0.55f, 1.f});
    view.priceText = &Label(button, "PriceText", "0", 52.f, {90.f, 70.f}, {270.f, 0.f}, {0.1f, 0.1f, 0.1f, 1.f});
    view.loadingIcon = loading;
    view.adIcon = ad;
    view.ticketIcon = ticket;

    auto* group = Element("NoThanksGroup", panel, {0.5f, 0.5f}, {520.f, 120.f}, {0.f, y - 220.f});
    view.noThanksGroup = &group->AddComponent<engine::ui::CanvasGroup>();
    auto& noThanks = MakeButton(group, "NoThanksButton", {520.f, 120.f}, {0.f, 0.f}, kNoThanks);
    Label(&noThanks.gameObject(), "Caption", "No, thanks", 52.f, {500.f, 110.f});
    view.noThanksButton = &noThanks;
    return paid;
}

template <class View> View& AttachView(PopupFrame& frame) {
    // The view wakes once its references are set.
    frame.root->SetActive(false);
    auto& view = frame.root->AddComponent<View>();
    view.popupBody = frame.body;
    view.pauseGame = true;
    view.playOpenSound = true;
    view.fadingTime = 0.25f;
    return view;
}

} // namespace

void BuildStateLosePopupScene(engine::Scene&) {
    PopupFrame frame = BuildFrame("StateLosePopup", "Region lost", {1.f, 0.45f, 0.4f, 1.f});
    auto& view = AttachView<StateLosePopupView>(frame);
    view.statesImages = BuildMarkers(frame.panel, 5);
    Label(frame.panel, "Message", "Your camp needs you!", 56.f, {860.f, 100.f}, {0.f, 110.f});
    view.reviveButton = &BuildChoice(view, frame.panel, "ReviveButton", "Revive", -80.f);
    view.noThanksDelay = 1.5f;
    frame.root->SetActive(true);
}

void BuildStateWinPopupScene(engine::Scene&) {
    PopupFrame frame = BuildFrame("StateWinPopup", "Region won!", {1.f, 0.85f, 0.3f, 1.f});
    auto& view = AttachView<StateWinPopupView>(frame);
    view.statesImages = BuildMarkers(frame.panel, 5);
    view.rewardAmountText = &Label(frame.panel, "RewardAmountText", "", 80.f, {860.f, 120.f}, {0.f, 110.f},
                                   {1.f, 0.85f, 0.3f, 1.f});
    view.rewardButton = &BuildChoice(view, frame.panel, "RewardButton", "x2", -80.f);
    view.adRewardAmountText = &Label(&view.rewardButton->gameObject(), "AdRewardAmountText", "", 52.f,
                                     {200.f, 100.f}, {-170.f, 0.f}, {0.1f, 0.1f, 0.1f, 1.f});
    view.noThanksDelay = 1.5f;
    view.moneyReceiveDelay = 0.5f;
    view.intermediateColor = {1.f, 1.f, 1.f, 1.f};
    frame.root->SetActive(true);
}

void RegisterPopupScenes() {
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::StateLosePopup)),
                                    BuildStateLosePopupScene);
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::StateWinPopup)),
                                    BuildStateWinPopupScene);
}
