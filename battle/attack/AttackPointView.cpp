/*
 * Drives the fill bar and the shrinking of the attack point with two tweens, one for each. Init
 * hooks up the trigger listener and empties the bar; after that the mediator starts and stops the
 * fill, and calls Hide when it is complete.
 */
#include "battle/attack/AttackPointView.h"

#include "core/services/TriggerEventsSender.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "tween/Tweens.h"

void AttackPointView::Init(ITriggerEventsListener& listener) {
    if (triggerEventsSender) triggerEventsSender->SetListener(&listener);
    ResetFillingProgress();
}

float AttackPointView::FillAmount() const {
    return fillProgressBar ? fillProgressBar->fillAmount() : 0.f;
}

void AttackPointView::ProcessFillingStart() {
    // The running tween goes first, so two of them never write to the same bar.
    StopFillingTweener();
    if (!fillProgressBar) return;
    engine::ui::Image* bar = fillProgressBar;
    // The fill runs on the tween clock: it does not follow the game speed.
    fillingTweener = tween::To<float>(
                         *bar, [bar] { return bar->fillAmount(); },
                         [bar](const float& v) { bar->SetFillAmount(v); }, 1.f, holdingTime)
                         .SetEase(tween::Ease::Linear)
                         .OnComplete([this] { OnPointFillDone.Invoke(); });
}

// Progress is not kept: leaving after 1.5 of 2 seconds drops the bar from 0.75 to 0.
void AttackPointView::ProcessFillingStop() {
    StopFillingTweener();
    ResetFillingProgress();
}

void AttackPointView::ResetFillingProgress() {
    if (fillProgressBar) fillProgressBar->SetFillAmount(0.f);
}

void AttackPointView::StopFillingTweener() {
    fillingTweener.Kill();
}

void AttackPointView::Hide() {
    hidingTweener = tween::Scale(transform(), 0.f, hidingTime).SetEase(tween::Ease::InOutSine).SetLink(*this);
    // Used for both completion and kill, so a shrink that is cut short still leaves the object
    // inactive.
    auto deactivate = [this] { gameObject().SetActive(false); };
    hidingTweener.OnComplete(deactivate).OnKill(deactivate);
}

void AttackPointView::OnViewDestroy() {
    fillingTweener.Kill();
    hidingTweener.Kill();
}
