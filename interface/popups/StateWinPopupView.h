// The region won popup: the reward, the doubled reward for tickets or a rewarded video, the region
// markers with the won one blinking, and a no-thanks button that shows after a delay.
#pragma once
#include "interface/popups/StateResultPopupView.h"

class IEnemyState;

class StateWinPopupView : public StateResultPopupView {
public:
    engine::Event<> OnRewardButtonClick;
    // Raised after the base's OnShown, once the markers have started their animation.
    engine::Event<> OnWinShown;

    // Scene data.
    engine::ui::Button* rewardButton = nullptr;
    engine::ui::Text* rewardAmountText = nullptr;
    engine::ui::Text* adRewardAmountText = nullptr;
    float changeColorTime = 0.2f;
    int changeColorCycles = 3;
    engine::ui::Color intermediateColor{1.f, 1.f, 1.f, 1.f};
    float moneyReceiveDelay = 0.5f;
    float soundDelayAfterMoneyReceive = 0.f;

    void Init() override;
    void InitStateValues(const IEnemyState& region);
    // Ticket mode.
    void ShowNoRewarded() override;
    // Video mode.
    void Show() override;
    void ProcessShown() override;
    void OnViewDestroy() override;

protected:
    engine::ui::Button* PaidButton() const override { return rewardButton; }

private:
    std::vector<engine::ScopedConnection> rewardClicks;
    tween::Sequence markerSequence;
};
