/*
 * Shows the lose popup in ticket or video mode and forwards revive clicks until hiding begins.
 * Both modes colour the markers, show the body and start the no-thanks fade, then differ in the
 * paid button's face.
 */
#include "interface/popups/StateLosePopupView.h"

#include "core/states/StatesManager.h"
#include "engine/ui/Button.h"

void StateLosePopupView::Init() {
    StateResultPopupView::Init();
    reviveClicks.clear();
    if (reviveButton) reviveClicks.emplace_back(reviveButton->onClick.AddListener([this] {
        if (!IsHiding()) OnReviveButtonClick.Invoke();
    }));
}

void StateLosePopupView::ShowNoRewarded() {
    ColorMarkers(states->CurrentEnemyStateNum() + 1);
    BaseScenePopupView::Show();
    StartNoThanksFadeIn();
    ShowTicketFace();
}

void StateLosePopupView::Show() {
    ColorMarkers(states->CurrentEnemyStateNum() + 1);
    BaseScenePopupView::Show();
    StartNoThanksFadeIn();
    StartVideoWaiting();
}
