// Plays a pooled hit effect on a damaged object, a little way back along the hit direction, and lets it
// return to its pool when it has played.
#pragma once
#include "battle/spawn/SpawnDamageFxModel.h"
#include "core/signals/Signals.h"
#include "di/Command.h"

class FxPool;
class RandomService;

class SpawnDamageFxCommand : public di::Command<SpawnDamageFxSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute(const SpawnDamageFxModel& model) override;

private:
    FxPool* fxPool = nullptr;
    RandomService* random = nullptr;
};
