// A defender was hit: every enemy around it (itself included) that defends and is not yet chasing sets
// off after the hero.
#pragma once
#include "core/signals/Signals.h"
#include "di/Command.h"

class CommonOptions;
class EnemyOptions;

class DefenceEnemyAttackedCommand : public di::Command<DefenceEnemyAttackedSignal> {
public:
    static constexpr int EnemyLayerMask = 256;

    void Inject(di::Injector& in) override;
    void Execute(IEnemy& attackedEnemy) override;

private:
    EnemyOptions* enemyOptions = nullptr;
    CommonOptions* commonOptions = nullptr;
};
