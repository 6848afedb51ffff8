#include "battle/attack/AttackPointMediator.h"

#include "core/signals/Signals.h"
#include "core/states/IState.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

void AttackPointMediator::Inject(di::Injector& in) {
    statesManager = in.TryGet<StatesManager>();
    startAttack = in.TryGet<StartAttackSignal>();
}

void AttackPointMediator::OnRegister() {
    auto& view = View();
    if (statesManager) {
        // Shown only in the region the camp holds, and only while a region is left to attack behind it.
        IState* region = statesManager->GetObjectParentState(view.transform());
        if ((region && region != statesManager->GetCurrentPlayerState()) ||
            !statesManager->EnemyStateToAttack()) {
            view.gameObject().SetActive(false);
            view.transform().localScale = glm::vec3(0.f);
            return;
        }
    }
    view.Init(*this);
    listening = true;
    onFillDone = view.OnPointFillDone.Connect([this] { ProcessPointFillDone(); });
    // The start-level navigation hint is pointed at this point here once the hints manager exists.
}

void AttackPointMediator::OnRemove() {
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
    onFillDone.Disconnect();
    listening = false;
    View().Hide();
    // The level-start analytics event, the attack-start sound and the attack-start interstitial join here
    // with their managers.
    if (startAttack) startAttack->Dispatch();
}
