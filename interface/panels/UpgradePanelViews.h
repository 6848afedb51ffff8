// The camp and tower upgrade panels of the main scene: the camp panel buys the next stage of a camp stat
// for coins, the tower panel upgrades or sells the tower of one point. Both fade in and out on game time.
// No component of the game opens them (camps and towers are paid on the spot); their signals have a
// working receiver all the same.
#pragma once
#include <vector>

#include "core/balance/BalanceEnums.h"
#include "core/context/BaseView.h"
#include "engine/Event.h"
#include "tween/Tween.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace engine::ui
class CampUpgradeStatsPanel;
class ITowerPoint;

// What both panels share: the faded body and the close button.
class UpgradePanelView : public BaseView {
public:
    engine::Event<> OnCloseButtonClick;

    // Scene data.
    engine::ui::CanvasGroup* popupBody = nullptr;
    engine::ui::Button* closeButton = nullptr;
    float fadingTime = 0.2f;

    void OnAwake() override;
    virtual void Show();
    virtual void Hide();
    bool IsShown() const { return shown; }

protected:
    std::vector<engine::ScopedConnection> clicks;

private:
    tween::Tweener fade;
    bool shown = false;
};

class CampUpgradePopupView : public UpgradePanelView {
public:
    engine::Event<CampStatsType> OnUpgradeClickSignal;
    std::vector<CampUpgradeStatsPanel*> statsPanels;

    void OnAwake() override;
};

class TowerUpgradePopupView : public UpgradePanelView {
public:
    engine::Event<> OnUpgradeClickSignal;
    engine::Event<> OnSellButtonClick;

    engine::ui::Button* upgradeButton = nullptr;
    engine::ui::Button* sellButton = nullptr;
    engine::ui::Text* upgradeCostText = nullptr;
    engine::ui::Text* sellCostText = nullptr;
    engine::ui::Text* currentLevelText = nullptr;

    void OnAwake() override;
    void Show() override;
    void Hide() override;
    // The texts of the point, and whether its upgrade can be bought now.
    void WriteTexts(const ITowerPoint& point);
    void SetUpgradeInteractable(bool interactable);
};
