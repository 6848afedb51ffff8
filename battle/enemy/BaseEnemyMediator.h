// The enemy's mediator: starts its view, keeps the run's list of attackers, and pays the rewards of a
// death by its source: experience, soft currency and a chance of hard currency, none for `Camp`.
#pragma once
#include "battle/enemy/BaseEnemyView.h"
#include "core/context/BaseMediator.h"
#include "engine/Event.h"

class IGameModel;
class RandomService;
struct EnemyDeadSignal;
struct KillAllEnemiesSignal;
struct AddPlayerXpSignal;
struct SpawnCurrencySignal;
struct TimeSpeedChangedSignal;

class BaseEnemyMediator : public BaseMediator<BaseEnemyView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

protected:
    // The typed view each subclass answers.
    virtual BaseEnemyView& Enemy() const { return View(); }
    virtual void ProcessKillAll();
    virtual void ProcessStartAttack();
    virtual void ProcessDead(DamageSourceType source);
    virtual void ProcessTimeSpeedChanged();

    IGameModel* model = nullptr;
    RandomService* random = nullptr;
    EnemyDeadSignal* enemyDead = nullptr;
    KillAllEnemiesSignal* killAllEnemies = nullptr;
    AddPlayerXpSignal* addPlayerXp = nullptr;
    SpawnCurrencySignal* spawnCurrency = nullptr;
    TimeSpeedChangedSignal* timeSpeedChanged = nullptr;

private:
    engine::ScopedConnection onDead, onAttackingStart, onKillAll, onTimeSpeedChanged;
};
