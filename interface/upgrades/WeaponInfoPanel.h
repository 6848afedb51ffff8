// One weapon's card on the upgrade screen: turns a snapshot of the weapon's state into one face (locked,
// bought for hard currency, selected or not, upgraded by coins, by a video or tickets, by hard currency,
// or at its last level) and raises an event per button. Decides nothing about money.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/UiTypes.h"
#include "interface/upgrades/WeaponPanelUpdateInfo.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
class WeaponInfo;
class WeaponStatPanel;
struct WeaponLevelInfo;

class WeaponInfoPanel : public engine::Component {
public:
    engine::Event<WeaponInfoPanel&> OnSelectClickSignal;
    engine::Event<WeaponInfoPanel&> OnUpgradeClickSignal;
    engine::Event<WeaponInfoPanel&> OnHardUpgradeClickSignal;
    engine::Event<WeaponInfoPanel&> OnHardBuyClickSignal;

    // Template data.
    engine::ui::Button* selectButton = nullptr;
    engine::ui::Button* upgradeAdsButton = nullptr;
    engine::ui::Button* upgradeCoinsButton = nullptr;
    engine::ui::Button* upgradeHardButton = nullptr;
    engine::ui::Button* unlockWithHardButton = nullptr;
    engine::GameObject* lockedButtonGo = nullptr;
    engine::GameObject* lockedPanel = nullptr;
    engine::GameObject* unlockedPanel = nullptr;
    engine::GameObject* selectedObject = nullptr;
    engine::GameObject* unselectedObject = nullptr;
    engine::GameObject* newObject = nullptr;
    engine::GameObject* newTextObject = nullptr;
    engine::GameObject* upgradeAdIcon = nullptr;
    engine::GameObject* upgradeTicketsIcon = nullptr;
    engine::GameObject* maxLevelObject = nullptr;
    engine::ui::Image* weaponIcon = nullptr;
    engine::ui::Image* lockedWeaponIcon = nullptr;
    engine::ui::Text* weaponNameText = nullptr;
    std::vector<WeaponStatPanel*> statPanels;
    engine::ui::Text* upgradeCostText = nullptr;
    engine::ui::Text* unlockLevelText = nullptr;
    engine::ui::Text* unlockWithHardText = nullptr;
    engine::ui::Text* unlockWithHardPriceText = nullptr;
    engine::ui::Text* upgradeWithHardText = nullptr;
    engine::ui::Text* upgradeWithHardPriceText = nullptr;
    engine::ui::Text* ticketsPriceText = nullptr;
    engine::ui::Color enoughHardTextColor{1.f, 1.f, 1.f, 1.f};
    engine::ui::Color notEnoughHardTextColor{1.f, 0.3f, 0.3f, 1.f};
    std::string fontOnEnoughMoney;
    std::string fontOnNotEnough;
    std::string unlockLevelFormat = "Level {0}";

    // Stores the weapon, shows its icons and wires the buttons (each named after the weapon, so that
    // every card's controls can be told apart).
    void Init(const WeaponInfo& weapon);
    void UpdatePanel(const WeaponPanelUpdateInfo& info);
    // With tickets on, the video button stands for paying with tickets: it shows the ticket price.
    void SetUpUpgrade(bool tickets, int price);

    const WeaponInfo* weaponInfo() const { return weapon; }
    const WeaponPanelUpdateInfo& updateInfo() const { return snapshot; }
    // The weapon's level record at the snapshot's level, clamped into its list; null without levels.
    const WeaponLevelInfo* CurrentLevel() const;
    bool IsAtMaxLevel() const;

private:
    void UpdateSelectionMarks();
    void UpdateUpgradeControl();
    void UpdateStatRows();
    void ShowVideoButton();
    void PaintHardPrice(engine::ui::Text* caption, engine::ui::Text* price, int amount);

    const WeaponInfo* weapon = nullptr;
    WeaponPanelUpdateInfo snapshot;
    bool ticketsOn = false;
    std::vector<engine::ScopedConnection> clicks;
};
