/*
 * Settles a won region with two separate payments: Show starts the region's own reward on the
 * executor, and the paid button may add a second one through tickets or a video. Hide is the
 * common way out for the no-thanks button, both paid paths and a missing region; it restores play
 * and the player's camera, then starts the next level play. The upgrade tutorial and the offer
 * popup wait until the popup's scene unloads. The flag isShown guards the reward tap and Hide, and
 * winState supplies the amounts.
 */
#include "interface/popups/StateWinPopupMediator.h"

#include "core/analytics/EventsManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/options/CommonOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/services/CoroutineExecutor.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void StateWinPopupMediator::Inject(di::Injector& in) {
    StateResultPopupMediator::Inject(in);
    model = &in.Get<IGameModel>();
    // May be null, so Hide checks it before it switches the cameras.
    common = in.TryGet<CommonOptions>();
    data = &in.Get<DataManager>();
    states = &in.Get<StatesManager>();
    executor = &in.Get<CoroutineExecutor>();
    levelPlayStart = &in.Get<LevelPlayStartSignal>();
    showUpgradeTutorial = &in.Get<ShowUpgradeTutorialWhenPossibleSignal>();
    tryShowOfferPopup = &in.Get<TryShowOfferPopupSignal>();
    OnFlyingCurrencyReceived = &in.Get<ShowFlyingCurrencyEffectSignal>();
}

void StateWinPopupMediator::Init(const std::any& parameters) {
    StateResultPopupMediator::Init(parameters);
    StateWinPopupView& view = PopupView();
    viewEvents.emplace_back(view.OnRewardButtonClick.Connect([this] { ProcessRewardButtonClick(); }));
    viewEvents.emplace_back(view.OnWinShown.Connect([this] { ProcessPopupShown(); }));
    // The pointer form of any_cast gives null instead of throwing when the parameter holds another
    // type. The type must match exactly: a pointer stored as a class derived from IEnemyState
    // would not be found.
    auto* const* region = std::any_cast<IEnemyState*>(&parameters);
    if (!region || !*region) {
        // Without its region the popup cannot pay; it still closes and play goes on, so that the game
        // never stays stopped after a win.
        Debugger::LogError("StateWinPopupMediator -> Enemy state ss NULL!");
        // Hide returns at once unless isShown is set, so the flag must come first here.
        isShown = true;
        Hide();
        return;
    }
    Show(**region);
}

int StateWinPopupMediator::PaidTickets() const {
    return remoteConfig->TicketPrices().DoubleRewardTickets;
}

void StateWinPopupMediator::Show(IEnemyState& region) {
    // Both fields are set before the view shows, because the shown event and the reward button
    // read them.
    winState = &region;
    isShown = true;
    StateWinPopupView& view = PopupView();
    // On the executor: the reward arrives even when the popup has closed sooner.
    executor->StartCoroutine(
        PayoutRoutine(region.WinRewardAmount(), view.moneyReceiveDelay, view.soundDelayAfterMoneyReceive));
    view.InitStateValues(region);
    ShowPaidMode();
}

engine::Routine StateWinPopupMediator::PayoutRoutine(int reward, float delay, float soundDelay) {
    // The pointer is copied before the wait, and the reward and delays come by value, so the lines
    // after the wait read no field of the mediator.
    CurrencyManager* wallet = currency;
    co_await engine::WaitForSecondsRealtime{delay};
    wallet->AddCurrency(CurrencyType::Soft, reward, true, true, soundDelay);
    Debugger::Log("StateWinPopupMediator -> region reward paid: " + std::to_string(reward));
}

// Dispatches only the flying effect for the region's reward; the money itself comes from
// PayoutRoutine on its own delay.
void StateWinPopupMediator::ProcessPopupShown() {
    if (winState)
        OnFlyingCurrencyReceived->Dispatch(CurrencyType::Soft, winState->WinRewardAmount(), nullptr);
}

void StateWinPopupMediator::ProcessRewardButtonClick() {
    if (!isShown || !winState) return;
    const auto doubleAndClose = [this] {
        GrantExtraReward();
        Hide();
    };
    // A true answer means that the tickets are taken and doubleAndClose has run, so no video is
    // asked for.
    if (PayWithTickets(doubleAndClose)) return;
    events->LogRewardedCoinsClick(winState->WinRewardAmount());
    AskForVideo(doubleAndClose, [] { Debugger::Log("StateWinPopupMediator -> Rewarded video failed!"); });
}

void StateWinPopupMediator::GrantExtraReward() {
    events->LogRewardedCoinsDone(winState->WinRewardAmount());
    // Adds the reward once, not twice, since PayoutRoutine pays the first share: for a reward of
    // 50, 50 here and 50 there make the doubled 100.
    currency->AddCurrency(CurrencyType::Soft, winState->WinRewardAmount(), true, true);
}

void StateWinPopupMediator::ProcessNoThanksButtonClick() {
    Hide();
}

void StateWinPopupMediator::Hide() {
    if (!isShown) return;
    // Cleared before anything else, so a repeated call cannot dispatch the level start again.
    isShown = false;
    PopupView().Hide();
    model->SetIsGameGoing(true);
    model->SetIsLevelWin(false);
    if (common) {
        if (common->CampVirtualCamera) common->CampVirtualCamera->SetActive(false);
        if (common->PlayerVirtualCamera) common->PlayerVirtualCamera->SetActive(true);
    }
    // Comes after the flags and cameras, so listeners find play already resumed.
    levelPlayStart->Dispatch();
}

void StateWinPopupMediator::ProcessSceneViewUnloading(SceneViewInfo& info) {
    // What the popup's going starts, only as its scene unloads in play (not as the whole context goes).
    if (IsOwnScene(info) && !IsPopupRemoved()) ProcessClosed();
    BaseScenePopupMediator::ProcessSceneViewUnloading(info);
}

// With a remote number of 2, the tutorial is asked for only while the current state number is 2
// and the Upgrade tutorial is not done. A missing save counts as not done, and HasSaveInfo is
// tested first so that GetSaveInfo is not called without one. The offer popup is tried in either
// case.
void StateWinPopupMediator::ProcessClosed() {
    // The region-complete interstitial is off (the ads manager opens none).
    const bool upgradeDone = data->HasSaveInfo() && data->GetSaveInfo().IsTutorialDone(TutorialType::Upgrade);
    if (remoteConfig->UpgradeTutorialShowingStateNum() == states->CurrentEnemyStateNum() && !upgradeDone)
        showUpgradeTutorial->Dispatch();
    tryShowOfferPopup->Dispatch(ShowingOrderPopupCase::OnStateWinPopupClose);
}
