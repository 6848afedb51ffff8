/*
 * Fades the panel bodies in and out and turns button clicks into events for the mediators. OnAwake
 * makes the connections, so the scene references have to be set before it runs; a reference left
 * null is skipped. The base class owns the fade and the shown flag, and the tower view adds its
 * own input lock around them.
 */
#include "interface/panels/UpgradePanelViews.h"

#include <string>

#include "core/model/ITowerPoint.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "interface/upgrades/UpgradeStatsPanel.h"
#include "tween/UiTweens.h"

void UpgradePanelView::OnAwake() {
    if (closeButton)
        clicks.emplace_back(closeButton->onClick.AddListener([this] { OnCloseButtonClick.Invoke(); }));
}

void UpgradePanelView::Show() {
    // The flag flips at once, not at the end of the fade, and also when there is no body to fade.
    shown = true;
    if (!popupBody) return;
    // An earlier fade-out must be cancelled first, or its completion would deactivate the body
    // that has just been shown.
    fade.Kill();
    popupBody->alpha = 0.f;
    popupBody->gameObject().SetActive(true);
    fade = tween::Fade(*popupBody, 1.f, fadingTime);
    fade.SetLink(*this);
    fade.Play();
}

void UpgradePanelView::Hide() {
    shown = false;
    if (!popupBody) return;
    fade.Kill();
    fade = tween::Fade(*popupBody, 0.f, fadingTime);
    fade.SetLink(*this);
    engine::ui::CanvasGroup* body = popupBody;
    fade.OnComplete([body] { body->gameObject().SetActive(false); });
    fade.Play();
}

void CampUpgradePopupView::OnAwake() {
    UpgradePanelView::OnAwake();
    for (CampUpgradeStatsPanel* panel : statsPanels)
        if (panel)
            clicks.emplace_back(panel->OnUpgradeButtonClickSignal.Connect(
                [this](CampStatsType type) { OnUpgradeClickSignal.Invoke(type); }));
}

void TowerUpgradePopupView::OnAwake() {
    UpgradePanelView::OnAwake();
    if (upgradeButton)
        clicks.emplace_back(upgradeButton->onClick.AddListener([this] { OnUpgradeClickSignal.Invoke(); }));
    if (sellButton)
        clicks.emplace_back(sellButton->onClick.AddListener([this] { OnSellButtonClick.Invoke(); }));
}

void TowerUpgradePopupView::Show() {
    // Hide leaves the group without input, so each show has to give it back.
    if (popupBody) popupBody->interactable = true;
    UpgradePanelView::Show();
}

void TowerUpgradePopupView::Hide() {
    // Taps during the fade-out must not buy or sell, so input ends before the fade starts.
    if (popupBody) popupBody->interactable = false;
    UpgradePanelView::Hide();
}

void TowerUpgradePopupView::WriteTexts(const ITowerPoint& point) {
    if (upgradeCostText) upgradeCostText->text = std::to_string(point.CurrentUpgradingStage().UpgradePrice);
    if (sellCostText) sellCostText->text = std::to_string(point.SellPrice());
    if (currentLevelText)
        currentLevelText->text =
            engine::ui::FormatText("LVL {0}", {static_cast<std::int64_t>(point.CurrentUpgradingStageNum())});
}

void TowerUpgradePopupView::SetUpgradeInteractable(bool interactable) {
    if (upgradeButton) upgradeButton->interactable = interactable;
}
