/*
 * Fills and animates the won popup. The amounts are written first, then Show (video) or
 * ShowNoRewarded (tickets) colours the markers below the current state number and starts the
 * delayed no-thanks button. Once the popup is shown, ProcessShown blinks the current marker and
 * raises OnWinShown.
 */
#include "interface/popups/StateWinPopupView.h"

#include <string>

#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tween/UiTweens.h"

void StateWinPopupView::Init() {
    StateResultPopupView::Init();
    rewardClicks.clear();
    if (rewardButton) rewardClicks.emplace_back(rewardButton->onClick.AddListener([this] {
        if (!IsHiding()) OnRewardButtonClick.Invoke();
    }));
}

void StateWinPopupView::InitStateValues(const IEnemyState& region) {
    if (rewardAmountText) rewardAmountText->text = "<sprite index=0>" + std::to_string(region.WinRewardAmount());
    // Doubled in 64 bits: a remote level list may carry a reward near the int limit.
    if (adRewardAmountText) adRewardAmountText->text = std::to_string(2 * static_cast<long long>(region.WinRewardAmount()));
}

void StateWinPopupView::ShowNoRewarded() {
    // With a current number of 2, markers 0 and 1 are coloured here and marker 2 blinks later in
    // ProcessShown.
    ColorMarkers(states->CurrentEnemyStateNum());
    // Named through the base, because this class's own Show would start the wait for a video.
    BaseScenePopupView::Show();
    ShowTicketFace();
    StartNoThanksFadeIn();
}

void StateWinPopupView::Show() {
    ColorMarkers(states->CurrentEnemyStateNum());
    StartVideoWaiting();
    BaseScenePopupView::Show();
    StartNoThanksFadeIn();
}

void StateWinPopupView::ProcessShown() {
    BaseScenePopupView::ProcessShown();
    const int n = states->CurrentEnemyStateNum();
    if (n >= 0 && n <= static_cast<int>(statesImages.size()) - 1 && statesImages[static_cast<std::size_t>(n)]) {
        engine::ui::Image& marker = *statesImages[static_cast<std::size_t>(n)];
        markerSequence.Kill();
        markerSequence = tween::Sequence::Create();
        markerSequence.SetLink(*this);
        markerSequence.SetUpdate(true);
        // The defaults give 3 cycles of two 0.2 s tweens, 1.2 s in all, ending on the won colour.
        for (int i = 0; i < changeColorCycles; ++i) {
            markerSequence.Append(tween::Color(marker, intermediateColor, changeColorTime));
            markerSequence.Append(tween::Color(marker, winStateColor, changeColorTime));
        }
        markerSequence.Play();
    }
    // Raised even when there is no marker to blink, since listeners still need it.
    OnWinShown.Invoke();
}

void StateWinPopupView::OnViewDestroy() {
    markerSequence.Kill();
    StateResultPopupView::OnViewDestroy();
}
