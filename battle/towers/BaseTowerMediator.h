// The mediator of every tower kind: finds the tower's balance entry, starts the view, and keeps the
// view's list of enemies in range from the range trigger's contacts and the deaths of enemies.
#pragma once
#include "battle/towers/BaseTowerView.h"
#include "core/context/BaseMediator.h"
#include "core/services/ITriggerEventsListener.h"
#include "engine/Event.h"

class RemoteConfigOptions;
struct EnemyDeadSignal;

class BaseTowerMediator : public BaseMediator<BaseTowerView>, public ITriggerEventsListener {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void OnTriggerEnterSent(engine::Collider& other) override;
    void OnTriggerExitSent(engine::Collider& other) override;
    void OnTriggerStaySent(engine::Collider&) override {}

protected:
    virtual BaseTowerView& Tower() const { return View(); }
    virtual void ProcessEnemyDead(IEnemy& enemy);

    RemoteConfigOptions* remote = nullptr;
    EnemyDeadSignal* enemyDead = nullptr;

private:
    engine::ScopedConnection onEnemyDead;
};
