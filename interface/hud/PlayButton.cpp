/*
 * Dispatches ProcessLevelStartSignal on each click, which UICanvasMediator answers with the play
 * screen.
 */
#include "interface/hud/PlayButton.h"

#include "core/signals/Signals.h"

void PlayButtonMediator::OnRegister() {
    View().Init();
    Keep(View().OnClickSignal.Connect([this] { Signal<ProcessLevelStartSignal>().Dispatch(); }));
}
