#include "interface/hud/UICanvas.h"

#include "core/signals/Signals.h"
#include "engine/GameObject.h"
#include "publisher/toolkit/YuansHTPanel.h"

void UICanvasView::ShowMenuScreen() {
    if (playScreen) playScreen->SetActive(false);
    if (menuScreen) menuScreen->SetActive(true);
}

void UICanvasView::ShowPlayScreen() {
    if (menuScreen) menuScreen->SetActive(false);
    if (playScreen) playScreen->SetActive(true);
}

void UICanvasView::Start() {
    QVTOOL::YuansHTPanel::HTState(true);
}

bool UICanvasView::IsPlayScreenShown() const {
    return playScreen && playScreen->activeSelf();
}

// A new context waits on the menu screen for the Play button; a won region or a revive is play again.
void UICanvasMediator::OnRegister() {
    View().ShowMenuScreen();
    Listen<ProcessLevelStartSignal>([this] { View().ShowPlayScreen(); });
    Listen<ProcessStateWinSignal>([this] { View().ShowPlayScreen(); });
    Listen<ReviveBaseSignal>([this] { View().ShowPlayScreen(); });
}
