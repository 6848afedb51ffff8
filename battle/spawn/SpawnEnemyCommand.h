// Puts an enemy from its pool into the current region's attackers, grows it in, plays its spawn effect
// and, for camp attackers, sends it to the gates at the end of the frame.
#pragma once
#include "battle/spawn/SpawnEnemyModel.h"
#include "core/signals/Signals.h"
#include "di/Command.h"

class EnemyOptions;
class CoroutineExecutor;
class EnemiesPool;
class StatesManager;

class SpawnEnemyCommand : public di::Command<SpawnEnemySignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute(const SpawnEnemyModel& model) override;

private:
    EnemyOptions* enemyOptions = nullptr;
    EnemiesPool* enemiesPool = nullptr;
    StatesManager* states = nullptr;
    CoroutineExecutor* executor = nullptr;
};
