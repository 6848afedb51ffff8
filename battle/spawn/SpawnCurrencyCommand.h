// Drops a currency pile where an enemy died: a new pile (piles are not pooled) with a random yaw at the
// piles' height, given its values before it wakes so that it scatters the right coins.
#pragma once
#include "battle/spawn/SpawnCurrencyModel.h"
#include "core/signals/Signals.h"
#include "di/Command.h"

class CommonOptions;
class EnemyOptions;
class PrefabsManager;
class RandomService;

class SpawnCurrencyCommand : public di::Command<SpawnCurrencySignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute(const SpawnCurrencyModel& model) override;

private:
    EnemyOptions* enemyOptions = nullptr;
    CommonOptions* commonOptions = nullptr;
    PrefabsManager* prefabs = nullptr;
    RandomService* random = nullptr;
};
