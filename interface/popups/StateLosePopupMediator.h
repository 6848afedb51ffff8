// Decides a loss: revive (tickets, else a rewarded video), respawn of the hero in the same region, or the
// region lost, which saves and reloads the game. It acts once: the first decision closes the popup.
#pragma once
#include <string>

#include "interface/popups/StateLosePopupView.h"
#include "interface/popups/StateResultPopupMediator.h"

class IGameModel;
class StatesManager;
struct ProcessStateLoseSignal;
struct ReviveBaseSignal;
struct RespawnPlayerSignal;

class StateLosePopupMediator : public StateResultPopupMediator {
public:
    static inline const std::string RewardedPlacement = "revive_base";

    StateLosePopupMediator() : StateResultPopupMediator(RewardedPlacement) {}

    void Inject(di::Injector& in) override;
    void Init(const std::any& parameters) override;

    StateLosePopupView& PopupView() const { return *static_cast<StateLosePopupView*>(GetView()); }

    void ProcessReviveButtonClick();
    void ProcessNoThanksButtonClick() override;

private:
    int PaidTickets() const override;
    void Revive();

    IGameModel* model = nullptr;
    StatesManager* states = nullptr;
    ProcessStateLoseSignal* processStateLose = nullptr;
    ReviveBaseSignal* reviveBase = nullptr;
    RespawnPlayerSignal* respawnPlayer = nullptr;
};
