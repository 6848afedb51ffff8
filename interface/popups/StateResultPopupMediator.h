// What the region lost and region won popups' mediators share: the paid button's mode (tickets while they
// can pay, else a rewarded video under the popup's placement), the wait for that video, whose reward and
// failure act only while the popup shows, and a tear-down that drops the wait and the view's buttons.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "interface/popups/BaseScenePopupMediator.h"
#include "interface/popups/RewardedVideoListener.h"

class AdsManager;
class CurrencyManager;
class EventsManager;
class RemoteConfigOptions;
class StateResultPopupView;

class StateResultPopupMediator : public BaseScenePopupMediator {
public:
    void Inject(di::Injector& in) override;
    // Listens to the no-thanks button; the derived mediator adds its paid button.
    void Init(const std::any& parameters) override;
    void Remove() override;

    bool IsShown() const { return isShown; }
    virtual void ProcessNoThanksButtonClick() = 0;

protected:
    explicit StateResultPopupMediator(std::string placement) : placement(std::move(placement)) {}

    // The tickets that the paid button asks for.
    virtual int PaidTickets() const = 0;
    // Shows the view in ticket mode with the price while tickets can pay, else in video mode; either way
    // the video counts as suggested.
    void ShowPaidMode();
    // Tickets pay while they can: then `paid` runs once they are taken, and the answer is true.
    bool PayWithTickets(const std::function<void()>& paid);
    // Asks for the rewarded video; its reward and its failure stop the wait, and act only while shown.
    void AskForVideo(std::function<void()> onRewarded, std::function<void()> onFailed);
    void StopWaitingForVideo();
    StateResultPopupView& ResultView() const;

    CurrencyManager* currency = nullptr;
    AdsManager* ads = nullptr;
    EventsManager* events = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    bool isShown = false;
    std::vector<engine::ScopedConnection> viewEvents;

private:
    std::string placement;
    RewardedVideoListener adEvents;
};
