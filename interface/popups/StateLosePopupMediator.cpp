#include "interface/popups/StateLosePopupMediator.h"

#include "core/ads/AdsManager.h"
#include "core/analytics/EventsManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/model/IPlayerCamp.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/signals/Signals.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "sdk/analytics/Analytics.h"

void StateLosePopupMediator::Inject(di::Injector& in) {
    BaseScenePopupMediator::Inject(in);
    currency = &in.Get<CurrencyManager>();
    model = &in.Get<IGameModel>();
    ads = &in.Get<AdsManager>();
    remoteConfig = &in.Get<RemoteConfigOptions>();
    states = &in.Get<StatesManager>();
    events = &in.Get<EventsManager>();
    processStateLose = &in.Get<ProcessStateLoseSignal>();
    reviveBase = &in.Get<ReviveBaseSignal>();
    respawnPlayer = &in.Get<RespawnPlayerSignal>();
}

void StateLosePopupMediator::Init(const std::any& parameters) {
    BaseScenePopupMediator::Init(parameters);
    StateLosePopupView& view = PopupView();
    viewEvents.clear();
    viewEvents.emplace_back(view.OnNoThanksButtonClick.Connect([this] { ProcessNoThanksButtonClick(); }));
    viewEvents.emplace_back(view.OnReviveButtonClick.Connect([this] { ProcessReviveButtonClick(); }));
    events->LogWaveEvent(EventsManager::WaveStatus::Fail);
    Show();
}

int StateLosePopupMediator::ReviveTickets() const {
    return remoteConfig->TicketPrices().ReviveTickets;
}

void StateLosePopupMediator::Show() {
    isShown = true;
    if (currency->TicketsAvaliable(ReviveTickets())) {
        PopupView().ShowNoRewarded();
        PopupView().SetPrice(ReviveTickets());
    } else {
        PopupView().Show();
    }
    sdk::Analytics::RewardedVideoSuggested(RewardedPlacement);
}

void StateLosePopupMediator::ProcessReviveButtonClick() {
    if (!isShown) return;
    events->LogReviveButtonClick();
    if (currency->TicketsAvaliable(ReviveTickets())) {
        if (currency->RemoveCurrency(CurrencyType::Ticket, ReviveTickets(), true)) Revive();
        return;
    }
    AddAdEvents();
    ads->ShowRewarded(RewardedPlacement);
}

void StateLosePopupMediator::Revive() {
    Debugger::ForceLog("StateLosePopup -> ProcessReviveRewardedEnd");
    events->LogReviveFinished();
    isShown = false;
    PopupView().Hide();
    reviveBase->Dispatch();
}

void StateLosePopupMediator::AddAdEvents() {
    adEvents.Listen(
        RewardedPlacement,
        [this] {
            if (!isShown) return;
            Revive();
            RemoveAdEvents();
        },
        [this] {
            if (!isShown) return;
            Debugger::ForceLog("StateLosePopup -> ProcessReviveRewardedFailed");
            RemoveAdEvents();
            ProcessNoThanksButtonClick();
        });
}

void StateLosePopupMediator::RemoveAdEvents() {
    adEvents.Stop();
}

void StateLosePopupMediator::ProcessNoThanksButtonClick() {
    if (!isShown) return;
    const IPlayerCamp* camp = model->PlayerCamp();
    const bool campDestroyed = camp && camp->IsDestroyed();
    RemoveAdEvents();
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

void StateLosePopupMediator::Remove() {
    RemoveAdEvents();
    viewEvents.clear();
}
