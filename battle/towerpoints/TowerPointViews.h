// The two kinds of tower point: those placed in the regions of the map, and those the camp spawns around
// itself in the region it stands in. They behave alike; the camp's point also knows its own template and
// turns its upgrade button to the side the camp gives it.
#pragma once
#include "battle/towerpoints/BaseTowerPointMediator.h"
#include "core/prefabs/Prefabs.h"

class TowerPointView : public BaseTowerPointView {};
class TowerPointMediator : public BaseTowerPointMediator {};

class CampTowerPointView : public BaseTowerPointView {
public:
    Prefabs pointType = Prefabs::CampTowerPoint_Default;
    engine::Transform* upgradePointTransform = nullptr;

    Prefabs Type() const { return pointType; }
    // Moves the upgrade button, at its height and distance from the centre, to the side the direction's
    // forward points to on the ground.
    void InitTriggerPosition(const engine::Transform& direction);
};
class CampTowerPointMediator : public BaseTowerPointMediator {};
