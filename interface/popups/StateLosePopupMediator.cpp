/*
 * Turns the player's choice on the lose popup into one game signal: revive, respawn or region
 * lost. A revive is paid with tickets when they suffice and otherwise with a video, and a failed
 * video counts as a refusal. The isShown flag is shared by these paths and is cleared by the first
 * decision, so later clicks and ad events do nothing.
 */
#include "interface/popups/StateLosePopupMediator.h"

#include "core/analytics/EventsManager.h"
#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/model/IPlayerCamp.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/signals/Signals.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"

void StateLosePopupMediator::Inject(di::Injector& in) {
    StateResultPopupMediator::Inject(in);
    model = &in.Get<IGameModel>();
    states = &in.Get<StatesManager>();
    processStateLose = &in.Get<ProcessStateLoseSignal>();
    reviveBase = &in.Get<ReviveBaseSignal>();
    respawnPlayer = &in.Get<RespawnPlayerSignal>();
}

void StateLosePopupMediator::Init(const std::any& parameters) {
    StateResultPopupMediator::Init(parameters);
    // Added after the base Init, which clears viewEvents; connecting earlier would lose this
    // handler.
    viewEvents.emplace_back(PopupView().OnReviveButtonClick.Connect([this] { ProcessReviveButtonClick(); }));
    events->LogWaveEvent(EventsManager::WaveStatus::Fail);
    // Set before the popup is shown, because the click handlers return at once while it is false.
    isShown = true;
    ShowPaidMode();
}

int StateLosePopupMediator::PaidTickets() const {
    return remoteConfig->TicketPrices().ReviveTickets;
}

void StateLosePopupMediator::ProcessReviveButtonClick() {
    if (!isShown) return;
    events->LogReviveButtonClick();
    // A true result means the ticket path handled the click, so no video is asked for.
    if (PayWithTickets([this] { Revive(); })) return;
    AskForVideo([this] { Revive(); },
                [this] {
                    Debugger::ForceLog("StateLosePopup -> ProcessReviveRewardedFailed");
                    ProcessNoThanksButtonClick();
                });
}

void StateLosePopupMediator::Revive() {
    Debugger::ForceLog("StateLosePopup -> ProcessReviveRewardedEnd");
    events->LogReviveFinished();
    isShown = false;
    PopupView().Hide();
    reviveBase->Dispatch();
}

void StateLosePopupMediator::ProcessNoThanksButtonClick() {
    if (!isShown) return;
    const IPlayerCamp* camp = model->PlayerCamp();
    // A missing camp counts as not destroyed, which leaves the choice to the state number. With an
    // enabling number of 3 and the camp standing, state 2 respawns the player and state 3 loses
    // the region.
    const bool campDestroyed = camp && camp->IsDestroyed();
    StopWaitingForVideo();
    isShown = false;
    PopupView().Hide();
    // The interstitials after a death or a fallen camp are off (the ads manager opens none).
    if (campDestroyed || states->CurrentEnemyStateNum() >= remoteConfig->PlayerDeathEnablingStateNum()) {
        processStateLose->Dispatch();
    } else {
        events->LogPlayerRespawn();
        respawnPlayer->Dispatch();
    }
}
