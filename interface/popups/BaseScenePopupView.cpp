/*
 * Runs a popup's opening and closing. Show resets the body, fades it in and ends in ProcessShown,
 * which pauses the game if asked and raises OnShown. Hide locks the body, cancels the opening,
 * lifts the pause and fades out, ending in ProcessHidden and OnHidden, on which the mediator
 * removes the scene. The `hiding` flag blocks a repeated Hide until the next Show.
 */
#include "interface/popups/BaseScenePopupView.h"

#include "core/ads/AdsManager.h"
#include "core/signals/Signals.h"
#include "core/sounds/SoundsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "tween/UiTweens.h"

void BaseScenePopupView::Inject(di::Injector& in) {
    ads = &in.Get<AdsManager>();
    sounds = &in.Get<SoundsManager>();
    setPauseGame = &in.Get<SetPauseGameSignal>();
    hideUi = &in.Get<HideUiSignal>();
    showUi = &in.Get<ShowUiSignal>();
}

void BaseScenePopupView::OnViewDestroy() {
    // Must be set before the kills below, because killing hidingTween runs its OnKill handler.
    destroyed = true; // the fade-out's end must not hand back a scene that is already going
    showingSequence.Kill();
    openSoundSequence.Kill();
    hidingTween.Kill();
}

void BaseScenePopupView::Show() {
    hiding = false;
    if (popupBody) {
        popupBody->alpha = 0.f;
        popupBody->gameObject().SetActive(true);
        popupBody->interactable = true;
        popupBody->blocksRaycasts = true;
    }
    if (hideBanner) ads->HideBanner();
    showingSequence.Kill();
    showingSequence = tween::Sequence::Create();
    showingSequence.SetLink(*this);
    // Real time, so the fade goes on when the game's time stands still.
    showingSequence.SetUpdate(true);
    if (withDelay) showingSequence.AppendInterval(showingDelay);
    if (popupBody) showingSequence.Append(tween::Fade(*popupBody, 1.f, fadingTime));
    // Comes after the delay and the fade: with a 0.5 second delay and the default 0.25 fade, the
    // popup counts as shown at 0.75. Without a body just the delay remains.
    showingSequence.AppendCallback([this] { ProcessShown(); });
    showingSequence.Play();
    if (playOpenSound) {
        // On real time too: a popup that pauses the game at once must still be heard.
        openSoundSequence.Kill();
        openSoundSequence = tween::Sequence::Create();
        openSoundSequence.SetLink(*this);
        openSoundSequence.SetUpdate(true);
        openSoundSequence.AppendInterval(openSoundDelay);
        openSoundSequence.AppendCallback([this] { sounds->PlayByType(openSound); });
        openSoundSequence.Play();
    }
    if (hideUiOnOpen) HideInGameUi();
}

void BaseScenePopupView::ProcessShown() {
    shown = true;
    if (pauseGame) setPauseGame->Dispatch(true);
    OnShown.Invoke();
}

void BaseScenePopupView::Hide() {
    if (hiding) return;
    hiding = true;
    shown = false;
    // Locked before anything else: a second tap in this frame or during the fade finds nothing to press.
    if (popupBody) popupBody->interactable = false;
    // Closing during the fade-in cancels the pending ProcessShown, so the game isn't paused after
    // the popup has begun to close.
    showingSequence.Kill();
    if (hideBanner) ads->ShowBanner();
    if (pauseGame) setPauseGame->Dispatch(false);
    if (popupBody) {
        hidingTween = tween::Fade(*popupBody, 0.f, fadingTime);
        hidingTween.SetUpdate(true);
        hidingTween.SetLink(*this);
        // Handing back hangs on the kill, so a fade cut short still ends in ProcessHidden unless
        // the view is being destroyed.
        hidingTween.OnKill([this] {
            if (!destroyed) ProcessHidden();
        });
        hidingTween.Play();
    } else {
        // With no body there is nothing to fade, so OnHidden goes out within this call, before the
        // HUD is shown again.
        ProcessHidden();
    }
    if (hideUiOnOpen) ShowInGameUi();
}

void BaseScenePopupView::ProcessHidden() { OnHidden.Invoke(); }

void BaseScenePopupView::HideInGameUi() { hideUi->Dispatch(); }
void BaseScenePopupView::ShowInGameUi() { showUi->Dispatch(); }
