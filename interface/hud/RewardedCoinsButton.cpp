#include "interface/hud/RewardedCoinsButton.h"

#include <algorithm>
#include <string>

#include "core/ads/AdsManager.h"
#include "core/analytics/EventsManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/services/CoroutineExecutor.h"
#include "core/states/StatesManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tween/UiTweens.h"

// View

void RewardedCoinsButtonView::SetCoinsAmount(int amount) {
    if (amountText) amountText->SetText("+" + std::to_string(amount));
}

void RewardedCoinsButtonView::SetTicketsUpgrade(bool useTickets, int price) {
    if (adIcon) adIcon->SetActive(!useTickets);
    if (ticketsIcon) ticketsIcon->SetActive(useTickets);
    if (priceText) priceText->SetText(std::to_string(price));
}

void RewardedCoinsButtonView::ShowWithFade() {
    fade.Kill();
    if (canvasGroup) {
        canvasGroup->alpha = 0.f;
        canvasGroup->interactable = true;
    }
    gameObject().SetActive(true);
    if (canvasGroup) fade = tween::Fade(*canvasGroup, 1.f, fadeTime).SetLink(gameObject());
}

void RewardedCoinsButtonView::HideWithFade() {
    fade.Kill();
    if (!canvasGroup) {
        HideImmediately();
        return;
    }
    canvasGroup->alpha = 1.f;
    // A fading button is already gone for the player: a tap now would pay the next appearance's amount.
    canvasGroup->interactable = false;
    fade = tween::Fade(*canvasGroup, 0.f, fadeTime).SetLink(gameObject()).OnComplete([this] {
        HideImmediately();
    });
}

void RewardedCoinsButtonView::HideImmediately() {
    fade.Kill();
    gameObject().SetActive(false);
}

// The immediate show leaves the button up only while an ad can be shown at its position; that check
// joins here with the publisher layer's ad manager.
void RewardedCoinsButtonView::Show(bool immediately) {
    if (!immediately) {
        ShowWithFade();
        return;
    }
    fade.Kill();
    if (canvasGroup) {
        canvasGroup->alpha = 1.f;
        canvasGroup->interactable = true;
    }
    gameObject().SetActive(true);
}

void RewardedCoinsButtonView::Hide(bool immediately) {
    if (immediately)
        HideImmediately();
    else
        HideWithFade();
}

void RewardedCoinsButtonView::ToggleDebug() {
    FlipAlphaOfChildren(gameObject());
    if (amountText) amountText->color.a = amountText->color.a > 0.5f ? 0.f : 1.f;
}

// Mediator

void RewardedCoinsButtonMediator::OnRegister() {
    View().Init();
    Keep(View().OnClickSignal.Connect([this] { ProcessClick(); }));
    Listen<LevelPlayStartSignal>([this] { OnLevelStart(); });
    Listen<LevelPlayEndSignal>([this] { OnLevelEnd(); });
    Listen<ToggleUiSignal>([this] { View().ToggleDebug(); });
    View().HideImmediately();
    if (RemoteConfigOptions::IsReady()) {
        Init();
        return;
    }
    delayedInit = tween::Sequence::Create();
    delayedInit.AppendInterval(2.f).AppendCallback([this] { Init(); });
}

void RewardedCoinsButtonMediator::OnRemove() {
    delayedInit.Kill();
    StopCycle();
    video.Stop();
    HudMediator::OnRemove();
}

void RewardedCoinsButtonMediator::PrepareParams() {
    auto& remote = injector->Get<RemoteConfigOptions>();
    _inflation = remote.CoinsRvInflation();
    _showTime = static_cast<float>(remote.CoinsButtonShowingTime());
    _showDelay = static_cast<float>(remote.CoinsButtonShowingDelay());
    _rewardedButtonCoinsDefaultAmount = remote.RewardedButtonCoinsDefaultAmount();
    _coinsButtonStateInfos = remote.CoinsButtonStateInfos();
    // The mode comes from these copies alone: a remote value that changes later cannot leave the
    // button half in one mode and half in the other.
    alwaysShowing = _showDelay == 0.f && !_inflation;
}

void RewardedCoinsButtonMediator::Init() {
    PrepareParams();
    inited = true;
    View().SetCoinsAmount(RewardedButtonCoinsAmount());
    if (!RemoteConfigOptions::IsReady())
        Debugger::Log("RewardedCoinsButtonMediator -> Config isn't initialized!");
    if (!alwaysShowing) {
        OnLevelStart();
        return;
    }
    View().ShowWithFade();
    SetTickets();
}

void RewardedCoinsButtonMediator::SetTickets() {
    const int price = injector->Get<RemoteConfigOptions>().TicketPrices().OpenChestTickets;
    View().SetTicketsUpgrade(injector->Get<CurrencyManager>().TicketsAvaliable(price), price);
}

// By list position (the current enemy region's number); past the list's end the last entry holds.
int RewardedCoinsButtonMediator::RewardedButtonCoinsAmount() const {
    if (!_inflation || _coinsButtonStateInfos.empty()) return _rewardedButtonCoinsDefaultAmount;
    const int last = static_cast<int>(_coinsButtonStateInfos.size()) - 1;
    const int region = std::clamp(injector->Get<StatesManager>().CurrentEnemyStateNum(), 0, last);
    const CoinsButtonStateInfo& info = _coinsButtonStateInfos[static_cast<std::size_t>(region)];
    return std::min(info.CoinsMinMaxRange.X + info.StateIncrement * _currShowIdx, info.CoinsMinMaxRange.Y);
}

void RewardedCoinsButtonMediator::OnLevelStart() {
    // A request that ended without either event (a video closed early) is forgotten here.
    video.Stop();
    if (!inited || alwaysShowing) return;
    _currShowIdx = 0;
    StartCycle();
}

void RewardedCoinsButtonMediator::OnLevelEnd() {
    if (!inited || alwaysShowing) return;
    StopCycle();
}

void RewardedCoinsButtonMediator::StartCycle() {
    cycle.Stop();
    cycle = injector->Get<CoroutineExecutor>().StartCoroutine(Cycle());
}

void RewardedCoinsButtonMediator::StopCycle() {
    View().HideImmediately();
    cycle.Stop();
    cycle = {};
}

engine::Routine RewardedCoinsButtonMediator::Cycle() {
    View().HideImmediately();
    co_await engine::WaitForSeconds{_showDelay};
    while (true) {
        View().ShowWithFade();
        SetTickets();
        View().SetCoinsAmount(RewardedButtonCoinsAmount());
        co_await engine::WaitForSeconds{_showTime};
        View().HideWithFade();
        ++_currShowIdx;
        co_await engine::WaitForSeconds{_showDelay};
    }
}

// One request at a time: a tap while a video is asked for does nothing, so a double tap pays once.
void RewardedCoinsButtonMediator::ProcessClick() {
    if (!inited || video.IsListening()) return;
    injector->Get<EventsManager>().LogRewardedCoinsClick(RewardedButtonCoinsAmount());
    auto& currency = injector->Get<CurrencyManager>();
    const int price = injector->Get<RemoteConfigOptions>().TicketPrices().OpenChestTickets;
    if (currency.TicketsAvaliable(price)) {
        if (!alwaysShowing) StopCycle();
        currency.RemoveCurrency(CurrencyType::Ticket, price, true);
        GetReward();
        return;
    }
    video.Listen(
        RewardedCoinsAdName, [this] { ProcessRewardedEnd(); }, [this] { ProcessRewardedFailed(); });
    injector->Get<AdsManager>().ShowRewarded(RewardedCoinsAdName);
    if (!alwaysShowing) StopCycle();
}

void RewardedCoinsButtonMediator::GetReward() {
    const int amount = RewardedButtonCoinsAmount();
    injector->Get<EventsManager>().LogRewardedCoinsDone(amount);
    injector->Get<CurrencyManager>().AddCurrency(CurrencyType::Soft, amount, true, true, 0.f, "Ad",
                                                 "rewarded_button");
    _currShowIdx = 0;
    if (!alwaysShowing) StartCycle();
}

// The handlers go with the request: the event that ended it is the last one they hear.
void RewardedCoinsButtonMediator::ProcessRewardedEnd() {
    video.Stop();
    GetReward();
}

void RewardedCoinsButtonMediator::ProcessRewardedFailed() {
    engine::Log::Info("RewardedCoinsButtonMediator -> Rewarded video failed!");
    video.Stop();
    if (!alwaysShowing) StartCycle();
}
