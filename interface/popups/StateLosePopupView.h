// The region lost popup: a revive paid with tickets or a rewarded video, and a no-thanks button that
// shows after a delay.
#pragma once
#include "interface/popups/StateResultPopupView.h"

class StateLosePopupView : public StateResultPopupView {
public:
    engine::Event<> OnReviveButtonClick;

    // Scene data.
    engine::ui::Button* reviveButton = nullptr;

    void Init() override;
    // Ticket mode.
    void ShowNoRewarded() override;
    // Video mode.
    void Show() override;

protected:
    engine::ui::Button* PaidButton() const override { return reviveButton; }

private:
    std::vector<engine::ScopedConnection> reviveClicks;
};
