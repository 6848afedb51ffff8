/*
 * Shows a hand hint until the first touch and remembers in the save that it was seen. The mediator
 * decides at registration whether to hide it and whether to listen, and the touch handler saves
 * the flag and hides the view.
 */
#include "interface/tutorials/HandTutorial.h"

#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void HandTutorialView::Hide() {
    if (hand) hand->SetActive(false);
    if (trajectory) trajectory->SetActive(false);
}

bool HandTutorialView::IsShown() const {
    return (hand && hand->activeInHierarchy()) || (trajectory && trajectory->activeInHierarchy());
}

void HandTutorialMediator::Inject(di::Injector& in) {
    dataManager = &in.Get<DataManager>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    touchBegan = &in.Get<OnTouchBeganSignal>();
}

void HandTutorialMediator::OnRegister() {
    // A missing remote config counts as the new tutorial being on.
    const bool newTutorial = !remoteConfig || remoteConfig->NewTutorial();
    if (!newTutorial || dataManager->GetSaveInfo().ShowedHandTutorial) {
        View().Hide();
        if (newTutorial) return; // shown before: nothing left to do
    }
    onTouch = touchBegan->AddListener([this] { ProcessTouchBegan(); });
}

void HandTutorialMediator::OnRemove() {
    onTouch.Disconnect();
}

void HandTutorialMediator::ProcessTouchBegan() {
    // Returns before disconnecting, so with the option off the flag stays unsaved and a later
    // touch still counts if the option is on by then.
    if (remoteConfig && !remoteConfig->NewTutorial()) return;
    onTouch.Disconnect();
    if (!dataManager->GetSaveInfo().ShowedHandTutorial) dataManager->SaveShowedHandTutorial();
    View().Hide();
}
