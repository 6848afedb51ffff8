// Shows an explosion at a point under a container.
#pragma once
#include "battle/spawn/SpawnExplosionFxModel.h"
#include "core/signals/Signals.h"
#include "di/Command.h"

class PrefabsManager;

class SpawnExplosionFxCommand : public di::Command<SpawnExplosionFxSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute(const SpawnExplosionFxModel& model) override;

private:
    PrefabsManager* prefabs = nullptr;
};
