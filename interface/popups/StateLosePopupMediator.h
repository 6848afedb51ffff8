// Decides a loss: revive (tickets, else a rewarded video), respawn of the hero in the same region, or the
// region lost, which saves and reloads the game. It acts once: the first decision closes the popup.
#pragma once
#include <string>

#include "interface/popups/BaseScenePopupMediator.h"
#include "interface/popups/RewardedVideoListener.h"
#include "interface/popups/StateLosePopupView.h"

class EventsManager;
class CurrencyManager;
class IGameModel;
class AdsManager;
class RemoteConfigOptions;
class StatesManager;
struct ProcessStateLoseSignal;
struct ReviveBaseSignal;
struct RespawnPlayerSignal;

class StateLosePopupMediator : public BaseScenePopupMediator {
public:
    static inline const std::string RewardedPlacement = "revive_base";

    void Inject(di::Injector& in) override;
    void Init(const std::any& parameters) override;
    void Remove() override;

    StateLosePopupView& PopupView() const { return *static_cast<StateLosePopupView*>(GetView()); }
    bool IsShown() const { return isShown; }

    void ProcessReviveButtonClick();
    void ProcessNoThanksButtonClick();

private:
    void Show();
    void Revive();
    void AddAdEvents();
    void RemoveAdEvents();
    int ReviveTickets() const;

    CurrencyManager* currency = nullptr;
    IGameModel* model = nullptr;
    AdsManager* ads = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    StatesManager* states = nullptr;
    EventsManager* events = nullptr;
    ProcessStateLoseSignal* processStateLose = nullptr;
    ReviveBaseSignal* reviveBase = nullptr;
    RespawnPlayerSignal* respawnPlayer = nullptr;

    bool isShown = false;
    std::vector<engine::ScopedConnection> viewEvents;
    RewardedVideoListener adEvents;
};
