/*
 * Decides whether the attack point takes part at all, then turns trigger events into a running or
 * cancelled fill. OnRegister either calls Show or hides the point until the current enemy region
 * changes to one that lets it in. The player entering and leaving starts and stops the view's
 * fill, and a full bar comes back through OnPointFillDone to dispatch the attack signal.
 */
#include "battle/attack/AttackPointMediator.h"

#include "core/analytics/EventsManager.h"
#include "battle/common/BattleSounds.h"
#include "core/hints/HintsManager.h"
#include "core/hints/NavigationHint.h"
#include "core/signals/Signals.h"
#include "core/states/IState.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

void AttackPointMediator::Inject(di::Injector& in) {
    statesManager = in.TryGet<StatesManager>();
    startAttack = in.TryGet<StartAttackSignal>();
    hintsManager = in.TryGet<HintsManager>();
    events = in.TryGet<EventsManager>();
    sounds = in.TryGet<BattleSounds>();
}

// Shown only in the region the camp holds, and only while a region is left to attack behind it.
bool AttackPointMediator::IsInHeldRegion() const {
    // Without a states manager the point counts as held. A point under no region passes the parent
    // test too, but still needs a region left to attack.
    if (!statesManager) return true;
    IState* region = statesManager->GetObjectParentState(View().transform());
    return !(region && region != statesManager->GetCurrentPlayerState()) && statesManager->EnemyStateToAttack();
}

void AttackPointMediator::OnRegister() {
    auto& view = View();
    if (!IsInHeldRegion()) {
        // The scale is kept before it is zeroed, so that the point can come back later at its own
        // size.
        shownScale = view.transform().localScale();
        view.gameObject().SetActive(false);
        view.transform().SetLocalScale(glm::vec3(0.f));
        // A win in this session may hand this point's region to the player: it shows at once then.
        onRegionChanged = statesManager->OnCurrentEnemyStateChanged.Connect([this] {
            if (!IsInHeldRegion()) return;
            onRegionChanged.Disconnect();
            View().gameObject().SetActive(true);
            View().transform().SetLocalScale(shownScale);
            Show();
        });
        return;
    }
    Show();
}

void AttackPointMediator::Show() {
    auto& view = View();
    view.Init(*this);
    listening = true;
    onFillDone = view.OnPointFillDone.Connect([this] { ProcessPointFillDone(); });
    // While the current enemy region number is 0, no navigation hint leads here.
    if (hintsManager && statesManager && statesManager->CurrentEnemyStateNum() > 0) {
        navigationHint = hintsManager->GetHintByType(HintType::StartLevel);
        if (navigationHint) {
            navigationHint->Target = &view.transform();
            navigationHint->SetActive();
        }
    }
}

void AttackPointMediator::OnRemove() {
    onRegionChanged.Disconnect();
    onFillDone.Disconnect();
    listening = false;
}

void AttackPointMediator::OnTriggerEnterSent(engine::Collider& other) {
    if (!listening || !other.CompareTag("Player")) return;
    View().ProcessFillingStart();
}

void AttackPointMediator::OnTriggerExitSent(engine::Collider& other) {
    if (!listening || !other.CompareTag("Player")) return;
    View().ProcessFillingStop();
}

void AttackPointMediator::ProcessPointFillDone() {
    // Cutting the connection and clearing `listening` first makes this a one-time step: a player
    // who leaves while the point shrinks no longer touches the fill.
    onFillDone.Disconnect();
    listening = false;
    View().Hide();
    if (navigationHint) navigationHint->Disable();
    if (events) events->LogLevelStart();
    // The attack-start interstitial joins here with the ads manager.
    if (startAttack) startAttack->Dispatch();
    if (sounds) sounds->PlayByType("EnemyAttackStart", View().transform().position());
}
