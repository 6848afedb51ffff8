// Closes a won region: pays its reward (after a delay of real time, also when the popup closed sooner),
// offers to double it for tickets or a rewarded video, and on closing resumes play in the next region.
// It closes once: a second tap finds it closed.
#pragma once
#include <string>

#include "engine/Routine.h"
#include "interface/popups/BaseScenePopupMediator.h"
#include "interface/popups/RewardedVideoListener.h"
#include "interface/popups/StateWinPopupView.h"

class CurrencyManager;
class IGameModel;
class CommonOptions;
class AdsManager;
class EventsManager;
class RemoteConfigOptions;
class DataManager;
class StatesManager;
class CoroutineExecutor;
struct LevelPlayStartSignal;
struct ShowUpgradeTutorialWhenPossibleSignal;
struct TryShowOfferPopupSignal;
struct ShowFlyingCurrencyEffectSignal;

class StateWinPopupMediator : public BaseScenePopupMediator {
public:
    static inline const std::string RewardedPlacement = "additional_rewarded_name";

    void Inject(di::Injector& in) override;
    void Init(const std::any& parameters) override;
    void Remove() override;
    void ProcessSceneViewUnloading(SceneViewInfo& info) override;

    StateWinPopupView& PopupView() const { return *static_cast<StateWinPopupView*>(GetView()); }
    bool IsShown() const { return isShown; }

    void ProcessRewardButtonClick();
    void ProcessNoThanksButtonClick();

private:
    void Show(IEnemyState& region);
    void Hide();
    void GrantExtraReward();
    void AddAdEvents();
    void RemoveAdEvents();
    void ProcessPopupShown();
    void ProcessClosed();
    int DoubleRewardTickets() const;
    engine::Routine PayoutRoutine(int reward, float delay, float soundDelay);

    CurrencyManager* currency = nullptr;
    IGameModel* model = nullptr;
    CommonOptions* common = nullptr;
    AdsManager* ads = nullptr;
    EventsManager* events = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    DataManager* data = nullptr;
    StatesManager* states = nullptr;
    CoroutineExecutor* executor = nullptr;
    LevelPlayStartSignal* levelPlayStart = nullptr;
    ShowUpgradeTutorialWhenPossibleSignal* showUpgradeTutorial = nullptr;
    TryShowOfferPopupSignal* tryShowOfferPopup = nullptr;
    ShowFlyingCurrencyEffectSignal* OnFlyingCurrencyReceived = nullptr;

    IEnemyState* winState = nullptr;
    bool isShown = false;
    std::vector<engine::ScopedConnection> viewEvents;
    RewardedVideoListener adEvents;
};
