// The HUD button that offers coins for a rewarded video, or for tickets when the player has enough. It
// either stays shown with a fixed amount, or comes and goes in a timed cycle during play; with inflation
// its amount grows with each appearance that passes without a click.
#pragma once
#include <vector>

#include "core/balance/OfferRecords.h"
#include "engine/Routine.h"
#include "interface/hud/BaseButtonView.h"
#include "interface/hud/HudMediator.h"
#include "interface/popups/RewardedVideoListener.h"
#include "tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Text;
} // namespace engine::ui

class RewardedCoinsButtonView : public BaseButtonView {
public:
    engine::ui::Text* amountText = nullptr;
    engine::GameObject* adIcon = nullptr;
    engine::GameObject* ticketsIcon = nullptr;
    engine::ui::Text* priceText = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    float fadeTime = 0.3f;

    void SetCoinsAmount(int amount);
    void SetTicketsUpgrade(bool useTickets, int price);
    // Every show and hide first cancels a fade still running, so an old fade-out cannot hide a new
    // appearance.
    void ShowWithFade();
    void HideWithFade();
    void HideImmediately();
    void Show(bool immediately);
    void Hide(bool immediately);
    void ToggleDebug();
    void OnViewDestroy() override { fade.Kill(); }

private:
    tween::Tween fade;
};

class RewardedCoinsButtonMediator : public HudMediator<RewardedCoinsButtonView> {
public:
    static constexpr const char* RewardedCoinsAdName = "rewarded_coins_button_ad";

    void OnRegister() override;
    void OnRemove() override;

    void Init();
    void ProcessClick();
    void OnLevelStart();
    void OnLevelEnd();
    // The amount offered now, which is also the amount a claim pays.
    int RewardedButtonCoinsAmount() const;
    // Fixed once, from the parameters copied at Init.
    bool IsButtonAlwaysShowing() const { return alwaysShowing; }
    bool IsRequestPending() const { return video.IsListening(); }
    int CurrShowIdx() const { return _currShowIdx; }

private:
    void PrepareParams();
    void SetTickets();
    void StartCycle();
    void StopCycle();
    engine::Routine Cycle();
    void GetReward();
    void ProcessRewardedEnd();
    void ProcessRewardedFailed();

    RewardedVideoListener video;
    int _currShowIdx = 0;
    bool _inflation = false;
    float _showTime = 0.f;
    float _showDelay = 0.f;
    int _rewardedButtonCoinsDefaultAmount = 0;
    std::vector<CoinsButtonStateInfo> _coinsButtonStateInfos;
    bool alwaysShowing = false;
    bool inited = false;
    engine::RoutineHandle cycle;
    tween::Sequence delayedInit;
};
