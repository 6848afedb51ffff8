/*
 * Turns contacts with the pile into a credit. A touch by an object tagged Player or Truck makes
 * the view launch its coins; the view answers through its event, and only then does the currency
 * go to the manager. OnRegister ties both directions together, so Inject has to come before it.
 */
#include "battle/currency/CurrencyContainerMediator.h"

#include <algorithm>

#include "core/currency/CurrencyManager.h"
#include "core/options/PlayerOptions.h"
#include "core/save/DataManager.h"
#include "di/Injector.h"
#include "engine/physics/Collider.h"

void CurrencyContainerMediator::Inject(di::Injector& in) {
    currencyManager = &in.Get<CurrencyManager>();
    playerOptions = in.TryGet<PlayerOptions>();
    dataManager = &in.Get<DataManager>();
}

void CurrencyContainerMediator::OnRegister() {
    View().Init(*this);
    onCollected = View().OnCurrencyCollected.Connect([this] { ProcessCurrencyCollected(); });
}

void CurrencyContainerMediator::OnRemove() {
    onCollected.Disconnect();
}

// Runs on enter and on stay alike, so a hero already standing in the trigger when the lock opens
// is still noticed.
void CurrencyContainerMediator::TryCollect(engine::Collider& other) {
    if (View().IsCollectingLocked()) return;
    if (!other.CompareTag("Player") && !other.CompareTag("Truck")) return;
    View().ProcessCurrencyCollected(playerOptions ? playerOptions->CoinsTargetPoint : nullptr);
}

void CurrencyContainerMediator::ProcessCurrencyCollected() {
    auto& view = View();
    // The step is recorded first, so the write that carries these coins also carries the step that
    // keeps them over a restart.
    if (view.IsTutorial() &&
        !dataManager->GetSaveInfo().IsTutorialDone(TutorialType::Basic_CurrencyCollecting))
        dataManager->AddDoneTutorial(TutorialType::Basic_CurrencyCollecting, false);
    currencyManager->AddCurrencyWithFx(view.Type(), view.CurrencyAmount(), true);
}
