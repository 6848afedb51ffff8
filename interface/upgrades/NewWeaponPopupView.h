// Announces a weapon the hero's new level has unlocked: its name, description, picture and stats at a
// level, the price of the next level (in red when short), and the equip, upgrade and close buttons,
// which come after a short pause of real time.
#pragma once
#include <string>
#include <vector>

#include "core/balance/BalanceEnums.h"
#include "engine/Routine.h"
#include "engine/SmallBlocks.h"
#include "engine/ui/UiTypes.h"
#include "interface/popups/BaseScenePopupView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
class CurrencyManager;
class WeaponInfo;
struct WeaponLevelInfo;
struct WeaponUpgradePrice;

struct StatTextInfo {
    WeaponStatType Type = WeaponStatType::Damage;
    engine::small_blocks::String Format = "{0}"; // comes and goes with the popup's scene
    engine::ui::Text* Text = nullptr;
};

class NewWeaponPopupView : public BaseScenePopupView {
public:
    engine::Event<> OnEquipButtonClick;
    engine::Event<> OnUpgradeButtonClick;
    engine::Event<> OnCloseButtonClick;

    // Scene data.
    engine::small_blocks::Vector<StatTextInfo> statTextInfos;
    engine::ui::Text* priceText = nullptr;
    engine::ui::Text* upgradeText = nullptr;
    engine::ui::Text* weaponNameText = nullptr;
    engine::ui::Text* weaponDescriptionText = nullptr;
    engine::ui::Image* weaponImage = nullptr;
    engine::ui::Button* equipButton = nullptr;
    engine::ui::Button* upgradeButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    engine::GameObject* defaultUpgradeBody = nullptr;
    engine::GameObject* maxUpgradeBody = nullptr;
    std::string enoughCurrencyMat;
    std::string notenoughCurrencyMat;
    std::string softCurrencySpriteAsset = "SoftCurrency";
    std::string hardCurrencySpriteAsset = "HardCurrency";
    float buttonsDelay = 1.55f;
    float buttonsDelayAfterAd = 0.25f;

    void Inject(di::Injector& in) override;
    void Init() override;
    void Show() override;
    void UpdatePanel(const WeaponInfo& weapon);
    void UpdateStats(const WeaponInfo& weapon, int levelIndex);

    bool AreButtonsShown() const;
    // The price of the level after `record`: the weapon's own (hard currency for a weapon upgraded with it,
    // as its card in the upgrade popup asks), and hard currency for a level without a coin price.
    static WeaponUpgradePrice Price(const WeaponInfo& weapon, const WeaponLevelInfo& record);

private:
    void SetButtonsActive(bool active);
    engine::Routine ButtonsRoutine();

    CurrencyManager* currency = nullptr;
    engine::RoutineHandle buttonsRoutine;
    PopupConnections clicks;
};
