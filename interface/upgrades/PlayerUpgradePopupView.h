// The hero's upgrade screen: his stage's stats with the gain of the next stage, the stage button (coins,
// or tickets or a video), his preview, and one card per weapon. It shows; its mediator decides.
#pragma once
#include <string>
#include <vector>

#include "interface/popups/BaseScenePopupView.h"
#include "interface/upgrades/IUpgradeWeaponTutorialObject.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui
class StatsHelper;
class CurrencyManager;
class DataManager;
class PrefabsManager;
class PlayerOptions;
class RemoteConfigOptions;
class WeaponInfo;
class WeaponInfoPanel;
class PlayerUpgradeStatsPanel;
class PlayerCharacterUI;

class PlayerUpgradePopupView : public BaseScenePopupView, public IUpgradeWeaponTutorialObject {
public:
    engine::Event<> OnUpgradePlayerClickSignal;
    engine::Event<const WeaponInfo&> OnUpgradeWeaponClickSignal;
    engine::Event<WeaponInfoPanel&> OnWeaponHardUpgradeClickSignal;
    engine::Event<const WeaponInfo&, bool> OnSelectWeaponClickSignal;
    engine::Event<WeaponInfoPanel&> OnWeaponHardBuyClickSignal;
    engine::Event<> OnCloseButtonClick;

    // Scene data.
    std::vector<PlayerUpgradeStatsPanel*> statsPanels;
    engine::ui::Button* closeButton = nullptr;
    engine::ui::Button* levelUpgradeWithAdButton = nullptr;
    engine::ui::Button* levelUpgradeWithCoinsButton = nullptr;
    engine::ui::Text* upgradeCoinsText = nullptr;
    std::string upgradeCoinsTextFormat = "<sprite index=0> {0}";
    engine::ui::Text* priceText = nullptr;
    engine::GameObject* ticketsUpgrade = nullptr;
    engine::GameObject* rewardedUpgrade = nullptr;
    engine::GameObject* panelsContainer = nullptr;
    PlayerCharacterUI* playerUI = nullptr;

    void Inject(di::Injector& in) override;
    void Init() override;
    void Show() override;
    void ProcessHidden() override;
    // The upgrade control of the first card whose next level can be paid (else the first card's): the
    // tutorial's mask lets taps through only there, so it must never sit over a control that cannot pay.
    engine::ui::RectTransform* TutorialMaskTarget() const override;
    // An unlocked weapon below its last level whose next level its price currency, tickets or a ready video
    // pays.
    static bool CanPayNextWeaponLevel(const WeaponInfo& weapon, const StatsHelper& stats,
                                      const CurrencyManager& currency, int tickets, bool video);

    void UpdateStats();
    void UpdateWeapons();

    const std::vector<WeaponInfoPanel*>& WeaponPanels() const { return weaponPanels; }

private:
    void CreateWeaponPanels();
    int PlayerUpgradeTickets() const;

    StatsHelper* stats = nullptr;
    CurrencyManager* currency = nullptr;
    DataManager* data = nullptr;
    PrefabsManager* prefabs = nullptr;
    PlayerOptions* playerOptions = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;

    std::vector<WeaponInfoPanel*> weaponPanels;
    std::vector<engine::ScopedConnection> clicks;
};
