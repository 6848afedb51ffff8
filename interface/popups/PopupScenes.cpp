/*
 * Builds the lose and win popup scenes in code and registers scene builders by popup type. Each
 * builder here makes a frame, attaches its view to the inactive root, fills the view's references
 * and delays, and activates the root last. The two scenes share the marker row and the pair of
 * paid and no-thanks buttons, and differ in their texts and in which view field keeps the paid
 * button.
 */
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
#include "interface/popups/PopupLayout.h"
#include "interface/popups/StateLosePopupView.h"
#include "interface/popups/StateWinPopupView.h"
#include "interface/upgrades/UpgradePopupScenes.h"

namespace {

using namespace popup_layout;

constexpr Color kMarker{0.45f, 0.47f, 0.52f, 1.f};

std::vector<engine::ui::Image*> BuildMarkers(GameObject* panel, int count) {
    std::vector<engine::ui::Image*> markers;
    const float step = 120.f;
    // Centres the row on the panel: a count of 5 gives -120 * 4 / 2 = -240, so the markers stand
    // at -240, -120, 0, 120 and 240. Each is 80 wide, which leaves gaps of 40. A count of 0
    // returns an empty list.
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
template <class View>
engine::ui::Button& BuildChoice(View& view, GameObject* panel, const char* buttonName, const char* caption,
                                float y) {
    // The y given is the paid button's centre; the no-thanks group is placed relative to it, so
    // moving one moves both.
    auto& paid = MakeButton(panel, buttonName, {620.f, 170.f}, {0.f, y}, kPaidButton);
    GameObject* button = &paid.gameObject();
    Label(button, "Caption", caption, 56.f, {420.f, 120.f}, {-60.f, 0.f}, kDarkText);
    // The loading, ad and ticket faces overlap at the button's right end, so showing one cleanly
    // means hiding the others. The caption box ends at -60 + 210 = 150, and the leftmost face, the
    // ticket, starts at 200 - 35 = 165.
    auto* loading = Element("LoadingIcon", button, {0.5f, 0.5f}, {70.f, 70.f}, {230.f, 0.f});
    Fill(loading, {1.f, 1.f, 1.f, 0.8f});
    auto* ad = Element("AdIcon", button, {0.5f, 0.5f}, {90.f, 70.f}, {230.f, 0.f});
    Fill(ad, {0.2f, 0.55f, 0.95f, 1.f});
    Label(ad, "AdLabel", "AD", 40.f, {90.f, 70.f});
    auto* ticket = Element("TicketIcon", button, {0.5f, 0.5f}, {70.f, 70.f}, {200.f, 0.f});
    Fill(ticket, {0.85f, 0.25f, 0.55f, 1.f});
    // The "0" is a placeholder; in ticket mode StateResultPopupMediator::ShowPaidMode sets the
    // price.
    view.priceText = &Label(button, "PriceText", "0", 52.f, {90.f, 70.f}, {270.f, 0.f}, kDarkText);
    view.loadingIcon = loading;
    view.adIcon = ad;
    view.ticketIcon = ticket;

    // With y at -80 the group is centred at -300 and its top is at -240, which is 75 below the
    // paid button's bottom edge at -165.
    auto* group = Element("NoThanksGroup", panel, {0.5f, 0.5f}, {520.f, 120.f}, {0.f, y - 220.f});
    // The button gets a canvas group of its own, so it can fade in later than the rest of the
    // panel.
    view.noThanksGroup = &group->AddComponent<engine::ui::CanvasGroup>();
    auto& noThanks = MakeButton(group, "NoThanksButton", {520.f, 120.f}, {0.f, 0.f}, kNoThanks);
    Label(&noThanks.gameObject(), "Caption", "No, thanks", 52.f, {500.f, 110.f});
    view.noThanksButton = &noThanks;
    // Returned rather than stored, because the lose view keeps it as reviveButton and the win view
    // as rewardButton.
    return paid;
}

} // namespace

void BuildStateLosePopupScene(engine::Scene&) {
    PopupFrame frame = BuildFrame("StateLosePopup", "Region lost", {1.f, 0.45f, 0.4f, 1.f});
    auto& view = AttachView<StateLosePopupView>(frame);
    // The view receives the markers in left-to-right order, so an index in this list is also a
    // position in the row.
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
    // This label is a child of the paid button, so rewardButton must be assigned first. Its box
    // spans -270 to -70 and covers the left part of the caption's box.
    view.adRewardAmountText = &Label(&view.rewardButton->gameObject(), "AdRewardAmountText", "", 52.f,
                                     {200.f, 100.f}, {-170.f, 0.f}, kDarkText);
    view.noThanksDelay = 1.5f;
    view.moneyReceiveDelay = 0.5f;
    view.intermediateColor = {1.f, 1.f, 1.f, 1.f};
    // Must stay after the assignments above: a view woken earlier would find null buttons and
    // texts.
    frame.root->SetActive(true);
}

// Stores builder functions only; no scene is built here. The key is the name from
// SceneViewTypeName, so a scene has to be requested by that same name to be found.
void RegisterPopupScenes() {
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::StateLosePopup)),
                                    BuildStateLosePopupScene);
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::StateWinPopup)),
                                    BuildStateWinPopupScene);
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::PausePopup)),
                                    BuildPausePopupScene);
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::AvoidCollisionPopup)),
                                    BuildAvoidCollisionPopupScene);
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::NoConnectionPopup)),
                                    BuildNoConnectionPopupScene);
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::TowerBuyPopup)),
                                    BuildTowerBuyPopupScene);
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::UpgradePlayerPopup)),
                                    BuildUpgradePlayerPopupScene);
    engine::SceneRegistry::Register(std::string(SceneViewTypeName(SceneViewType::NewWeaponPopup)),
                                    BuildNewWeaponPopupScene);
    RegisterWeaponPanelTemplate();
}
