// The bullet-firing tower kinds: the homing-bullet tower (cannon and tesla templates), the machine gun
// (one straight bullet from a random barrel) and the shotgun tower (one straight bullet from every
// barrel). Their reloads are shortened by the game speed.
#pragma once
#include <vector>

#include "battle/towers/BaseTowerMediator.h"
#include "battle/towers/BaseTowerView.h"

class RandomService;

class TowerView : public BaseTowerView {};

class TowerMediator : public BaseTowerMediator {};

// Shared by the kinds that fire from barrels: the children of `directionsContainer`.
class BarrelTowerView : public BaseTowerView {
public:
    engine::Transform* directionsContainer = nullptr; // editor-set
    std::vector<engine::Transform*> fireDirections;

    void Inject(di::Injector& in) override;
    void Init(ITriggerEventsListener& listener) override;

protected:
    RandomService* random = nullptr;
};

class MachineGunView : public BarrelTowerView {
public:
    void ProcessShoot() override;
};

class MachineGunMediator : public BaseTowerMediator {};

class ShotgunTowerView : public BarrelTowerView {
public:
    void ProcessShoot() override;
};

class ShotgunTowerMediator : public BaseTowerMediator {};
