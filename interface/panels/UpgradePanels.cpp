/*
 * Creates both panels in code: Panel makes the common frame, then BuildUpgradePanels adds the
 * rows, texts and buttons of each kind and stores their addresses in the view. Each root is
 * activated last, after its references are filled, because the views connect only the buttons they
 * find in OnAwake. The bodies stay inactive until a view's Show.
 */
#include "interface/panels/UpgradePanels.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "interface/panels/UpgradePanelViews.h"
#include "interface/popups/PopupLayout.h"
#include "interface/upgrades/UpgradeStatsPanel.h"

namespace {

using namespace popup_layout;

// The panel's object (inactive until its references are set), its faded body and its close button.
template <class View> View& Panel(GameObject& parent, const char* name, const char* title, glm::vec2 size) {
    auto* root = Element(name, &parent, {0.5f, 0.5f}, size);
    root->SetActive(false);
    auto* body = Element("PopupBody", root, {0.5f, 0.5f}, size);
    auto& group = body->AddComponent<engine::ui::CanvasGroup>();
    Fill(body, kPanel);
    // Offsets are taken from half the size: at 800 by 500 the title is 760 wide at y 180, and the
    // close button below lands at (340, 190).
    Label(body, "Title", title, 64.f, {size.x - 40.f, 90.f}, {0.f, size.y / 2.f - 70.f});
    auto& close =
        MakeButton(body, "CloseButton", {90.f, 90.f}, {size.x / 2.f - 60.f, size.y / 2.f - 60.f}, kNoThanks);
    Label(&close.gameObject(), "Caption", "X", 56.f, {80.f, 80.f});
    body->SetActive(false);
    auto& view = root->AddComponent<View>();
    view.popupBody = &group;
    view.closeButton = &close;
    return view;
}

// The price label is handed back through the reference parameter, straight into the view's field;
// its text is empty until WriteTexts fills it.
engine::ui::Button& CaptionedButton(GameObject* parent, const char* name, const char* caption, glm::vec2 at,
                                    engine::ui::Text*& priceText) {
    auto& button = MakeButton(parent, name, {300.f, 120.f}, at, kPaidButton);
    // The two labels are 50 high and 50 apart, so caption and price touch without overlapping.
    Label(&button.gameObject(), "Caption", caption, 40.f, {280.f, 50.f}, {0.f, 25.f}, kDarkText);
    priceText = &Label(&button.gameObject(), "PriceText", "", 40.f, {280.f, 50.f}, {0.f, -25.f}, kDarkText);
    return button;
}

} // namespace

void BuildUpgradePanels(engine::GameObject& parent) {
    auto& camp = Panel<CampUpgradePopupView>(parent, "CampUpgradePanel", "Camp", {800.f, 500.f});
    auto* row =
        Element("HitPointsRow", &camp.popupBody->gameObject(), {0.5f, 0.5f}, {700.f, 100.f}, {0.f, -20.f});
    auto& stat = row->AddComponent<CampUpgradeStatsPanel>();
    stat.currentValueText = &Label(row, "CurrentValueText", "", 48.f, {300.f, 90.f}, {-150.f, 0.f});
    stat.plusValueText =
        &Label(row, "PlusValueText", "", 48.f, {300.f, 90.f}, {150.f, 0.f}, {0.45f, 0.95f, 0.5f, 1.f});
    camp.statsPanels = {&stat};
    camp.gameObject().SetActive(true);

    auto& tower = Panel<TowerUpgradePopupView>(parent, "TowerUpgradePanel", "Tower", {800.f, 560.f});
    GameObject* body = &tower.popupBody->gameObject();
    tower.currentLevelText = &Label(body, "CurrentLevelText", "", 52.f, {400.f, 80.f}, {0.f, 90.f});
    // At 300 wide and 340 apart, the two buttons leave a gap of 40.
    tower.upgradeButton =
        &CaptionedButton(body, "TowerUpgradeButton", "UPGRADE", {-170.f, -120.f}, tower.upgradeCostText);
    tower.sellButton = &CaptionedButton(body, "TowerSellButton", "SELL", {170.f, -120.f}, tower.sellCostText);
    tower.gameObject().SetActive(true);
}
