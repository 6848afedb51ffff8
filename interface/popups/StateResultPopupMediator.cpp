/*
 * Holds what the result popups share: choosing between ticket and video payment, waiting for the
 * video, and cleaning up. A derived mediator supplies the price through PaidTickets and its own
 * callbacks, and keeps isShown true while a decision is open.
 */
#include "interface/popups/StateResultPopupMediator.h"

#include "core/ads/AdsManager.h"
#include "core/analytics/EventsManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "di/Injector.h"
#include "interface/popups/StateResultPopupView.h"
#include "sdk/analytics/Analytics.h"

void StateResultPopupMediator::Inject(di::Injector& in) {
    BaseScenePopupMediator::Inject(in);
    currency = &in.Get<CurrencyManager>();
    ads = &in.Get<AdsManager>();
    events = &in.Get<EventsManager>();
    remoteConfig = &in.Get<RemoteConfigOptions>();
}

void StateResultPopupMediator::Init(const std::any& parameters) {
    BaseScenePopupMediator::Init(parameters);
    // Cleared before connecting, so a derived Init must call this one first and add its own
    // handlers afterwards.
    viewEvents.clear();
    viewEvents.emplace_back(ResultView().OnNoThanksButtonClick.Connect([this] { ProcessNoThanksButtonClick(); }));
}

StateResultPopupView& StateResultPopupMediator::ResultView() const {
    return *static_cast<StateResultPopupView*>(GetView());
}

void StateResultPopupMediator::ShowPaidMode() {
    StateResultPopupView& view = ResultView();
    if (currency->TicketsAvaliable(PaidTickets())) {
        view.ShowNoRewarded();
        view.SetPrice(PaidTickets());
    } else {
        view.Show();
    }
    sdk::Analytics::RewardedVideoSuggested(placement);
}

// Returns false only when the tickets fall short, which tells the caller to try a video. The
// callback runs only if the tickets were really removed.
bool StateResultPopupMediator::PayWithTickets(const std::function<void()>& paid) {
    if (!currency->TicketsAvaliable(PaidTickets())) return false;
    if (currency->RemoveCurrency(CurrencyType::Ticket, PaidTickets(), true)) paid();
    return true;
}

void StateResultPopupMediator::AskForVideo(std::function<void()> onRewarded, std::function<void()> onFailed) {
    // Listening starts before the video is requested, so an event raised during the request is not
    // missed.
    adEvents.Listen(
        placement,
        [this, onRewarded = std::move(onRewarded)] {
            if (!isShown) return;
            onRewarded();
            StopWaitingForVideo();
        },
        [this, onFailed = std::move(onFailed)] {
            // An event that arrives after the popup was decided is ignored.
            if (!isShown) return;
            StopWaitingForVideo();
            onFailed();
        });
    ads->ShowRewarded(placement);
}

void StateResultPopupMediator::StopWaitingForVideo() {
    adEvents.Stop();
}

void StateResultPopupMediator::Remove() {
    StopWaitingForVideo();
    viewEvents.clear();
}
