/*
 * Ties a tower view to its balance entry and feeds its list of enemies in range. On registration
 * the entry goes into the view before the view starts, as the reload and bullet data come from it.
 * After that, trigger contacts add enemies, while exits and death signals remove them. The view
 * picks its targets from that same list.
 */
#include "battle/towers/BaseTowerMediator.h"

#include <algorithm>

#include "core/model/IEnemy.h"
#include "core/debug/Debugger.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

void BaseTowerMediator::Inject(di::Injector& in) {
    remote = &in.Get<RemoteConfigOptions>();
    enemyDead = &in.Get<EnemyDeadSignal>();
}

void BaseTowerMediator::OnRegister() {
    BaseTowerView& view = Tower();
    const auto& entries = remote->TowerInfos();
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const BalanceTowerInfo& e) { return e.Id == view.balanceInfoId; });
    if (entry != entries.end())
        view.InitBalanceInfo(*entry);
    else // without its entry the tower has no reload or damage: it stands and sweeps, but never fires
        Debugger::LogError("BaseTowerMediator -> OnRegister -> No balance info for tower id: " + view.balanceInfoId,
                           &view.gameObject());
    view.Init(*this);
    view.PlayShowingAnimation();
    onEnemyDead = enemyDead->AddListener([this](IEnemy& enemy) { ProcessEnemyDead(enemy); });
}

void BaseTowerMediator::OnRemove() {
    // The listener captures this mediator, so its connection must not outlive the registration.
    onEnemyDead = {};
}

void BaseTowerMediator::OnTriggerEnterSent(engine::Collider& other) {
    if (other.gameObject().tag != "Enemy") return;
    auto* enemy = other.gameObject().GetComponent<IEnemy>();
    // A dead enemy is refused, since its death signal may already have passed.
    if (!enemy || enemy->IsDead()) return;
    auto& list = Tower().EnemiesInAttackRange;
    // A repeated contact adds nothing, so an enemy has at most one entry.
    if (std::none_of(list.begin(), list.end(), [enemy](const engine::Handle<IEnemy>& h) { return h.Is(enemy); }))
        list.emplace_back(enemy);
}

void BaseTowerMediator::OnTriggerExitSent(engine::Collider& other) {
    if (other.gameObject().tag != "Enemy") return;
    auto* enemy = other.gameObject().GetComponent<IEnemy>();
    // Handles that have gone empty are swept out along with the leaving enemy.
    std::erase_if(Tower().EnemiesInAttackRange,
                  [enemy](const engine::Handle<IEnemy>& h) { return !h || h.Is(enemy); });
}

void BaseTowerMediator::ProcessEnemyDead(IEnemy& enemy) {
    std::erase_if(Tower().EnemiesInAttackRange,
                  [&enemy](const engine::Handle<IEnemy>& h) { return !h || h.Is(&enemy); });
}
