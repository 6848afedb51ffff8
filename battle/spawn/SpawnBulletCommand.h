// Fires a shot: a bullet from its pool at the muzzle, a muzzle flash facing the target (or the muzzle's
// way), the bullet's own damage or the model's, then a homing or a straight flight.
#pragma once
#include "battle/spawn/SpawnBulletModel.h"
#include "core/signals/Signals.h"
#include "di/Command.h"

class CommonOptions;
class BulletsPool;
class FxPool;

class SpawnBulletCommand : public di::Command<SpawnBulletSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute(const SpawnBulletModel& model) override;

private:
    CommonOptions* commonOptions = nullptr;
    BulletsPool* bulletsPool = nullptr;
    FxPool* fxPool = nullptr;
};
