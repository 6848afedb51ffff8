#include "core/hints/NavigationHint.h"

#include "core/signals/Signals.h"

void NavigationHint::SetActive() {
    // The walk stops at the first hint already activated: a used show-once hint is never raised again.
    for (NavigationHint* hint = this; hint && !hint->isActivated; hint = hint->NextHint) {
        if (hint->ShowOnce && hint->navigationHintUsed) hint->navigationHintUsed->Dispatch(hint->id);
        hint->isActivated = true;
        hint->used = hint->ShowOnce;
        if (hint->setHintDirectionSignal) hint->setHintDirectionSignal->Dispatch(*hint);
    }
}

void NavigationHint::Disable() {
    if (!isActivated) return;
    if (PreviousHint) PreviousHint->SetActive();
    if (disableHintDirectionSignal) disableHintDirectionSignal->Dispatch(*this);
}
