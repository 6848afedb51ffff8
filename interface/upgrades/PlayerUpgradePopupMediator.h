// Runs the hero's upgrade screen: raises his stage and upgrades, unlocks and selects weapons, each paid
// from the first cost source that applies (coins, then tickets, then a rewarded video; hard currency
// where the weapon asks for it, the shop when it is short). Nothing is bought at a last stage or level,
// and one video pays for one purchase, only while the popup is open.
#pragma once
#include <functional>
#include <string>

#include "core/types/ShowShopPopupModel.h"
#include "interface/popups/BaseScenePopupMediator.h"
#include "interface/popups/RewardedVideoListener.h"
#include "interface/upgrades/PlayerUpgradePopupView.h"

class AdsManager;
class EventsManager;
class SoundsManager;
class IGameModel;
struct PlayerStatsUpdatedSignal;
struct OnCurrencyAmountUpdatedSignal;
struct WeaponSelectSignal;

class PlayerUpgradePopupMediator : public BaseScenePopupMediator {
public:
    static inline const std::string StageRewardedPlacement = "rewarded_upgrade_stage";
    static inline const std::string WeaponRewardedPlacement = "rewarded_upgrade_weapon";

    void Inject(di::Injector& in) override;
    void Init(const std::any& parameters) override;
    void Remove() override;

    PlayerUpgradePopupView& PopupView() const { return *static_cast<PlayerUpgradePopupView*>(GetView()); }
    bool IsShown() const { return isShown; }
    bool IsStatsUpdated() const { return isStatsUpdated; }
    bool HasPendingVideoPurchase() const { return static_cast<bool>(currentRewardedAction); }

    void ProcessUpgradePlayer();
    void ProcessUpgradeWeapon(const WeaponInfo& weapon);
    void ProcessWeaponHardUpgrade(const WeaponInfo& weapon);
    void ProcessWeaponHardBuy(const WeaponInfo& weapon);
    void ProcessSelectWeapon(const WeaponInfo& weapon, bool playSound);
    void Hide();

private:
    void RaiseStage(bool fromVideo);
    void UpgradeWeapon(const WeaponInfo& weapon, bool fromVideo);
    void Refresh();
    void OpenShop(ScrollStartPointType at);
    void ShowRewarded(const std::string& placement, std::function<void()> purchase);
    void RemoveAdEvents();

    CurrencyManager* currency = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    StatsHelper* stats = nullptr;
    IGameModel* model = nullptr;
    DataManager* data = nullptr;
    EventsManager* events = nullptr;
    AdsManager* ads = nullptr;
    SoundsManager* sounds = nullptr;
    PlayerStatsUpdatedSignal* playerStatsUpdated = nullptr;
    OnCurrencyAmountUpdatedSignal* currencyUpdated = nullptr;
    WeaponSelectSignal* weaponSelect = nullptr;

    std::function<void()> currentRewardedAction;
    bool isShown = false;
    bool isStatsUpdated = false;
    bool isEventsAdded = false;
    std::vector<engine::ScopedConnection> listeners;
    RewardedVideoListener adEvents;
};
