// Closes a won region: pays its reward (after a delay of real time, also when the popup closed sooner),
// offers to double it for tickets or a rewarded video, and on closing resumes play in the next region.
// It closes once: a second tap finds it closed.
#pragma once
#include <string>

#include "engine/Routine.h"
#include "interface/popups/StateResultPopupMediator.h"
#include "interface/popups/StateWinPopupView.h"

class IGameModel;
class CommonOptions;
class DataManager;
class StatesManager;
class CoroutineExecutor;
struct LevelPlayStartSignal;
struct ShowUpgradeTutorialWhenPossibleSignal;
struct TryShowOfferPopupSignal;
struct ShowFlyingCurrencyEffectSignal;

class StateWinPopupMediator : public StateResultPopupMediator {
public:
    static inline const std::string RewardedPlacement = "additional_rewarded_name";

    StateWinPopupMediator() : StateResultPopupMediator(RewardedPlacement) {}

    void Inject(di::Injector& in) override;
    void Init(const std::any& parameters) override;
    void ProcessSceneViewUnloading(SceneViewInfo& info) override;

    StateWinPopupView& PopupView() const { return *static_cast<StateWinPopupView*>(GetView()); }

    void ProcessRewardButtonClick();
    void ProcessNoThanksButtonClick() override;

private:
    int PaidTickets() const override;
    void Show(IEnemyState& region);
    void Hide();
    void GrantExtraReward();
    void ProcessPopupShown();
    void ProcessClosed();
    engine::Routine PayoutRoutine(int reward, float delay, float soundDelay);

    IGameModel* model = nullptr;
    CommonOptions* common = nullptr;
    DataManager* data = nullptr;
    StatesManager* states = nullptr;
    CoroutineExecutor* executor = nullptr;
    LevelPlayStartSignal* levelPlayStart = nullptr;
    ShowUpgradeTutorialWhenPossibleSignal* showUpgradeTutorial = nullptr;
    TryShowOfferPopupSignal* tryShowOfferPopup = nullptr;
    ShowFlyingCurrencyEffectSignal* OnFlyingCurrencyReceived = nullptr;

    IEnemyState* winState = nullptr;
};
