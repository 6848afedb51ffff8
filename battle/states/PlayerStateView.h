// The region where the camp stands at the start: not fought over, so it has only its identity, its tower
// points and the objects shown in it. No mediator: it only answers as a region.
#pragma once
#include <string>
#include <vector>

#include "core/context/BaseView.h"
#include "core/states/IState.h"

class EnemyOptions;
class StatesOptions;

class PlayerStateView : public BaseView, public IState {
public:
    // Editor data.
    std::string id = "player_state";
    int order = -1;
    std::vector<engine::GameObject*> towerPoints;
    std::vector<engine::GameObject*> winShowingObjects;
    Prefabs campTowerPointType = Prefabs::CampTowerPoint_Default;

    void Inject(di::Injector& in) override;

    const std::string& Id() const override { return id; }
    int Order() const override { return order; }
    engine::Transform& StateTransform() const override { return transform(); }
    Prefabs CampTowerPointType() const override { return campTowerPointType; }
    const std::vector<engine::GameObject*>& TowerPoints() const override { return towerPoints; }
    const std::vector<engine::GameObject*>& WinShowingObjects() const override { return winShowingObjects; }

private:
    // Injected as the game's views are; not read.
    EnemyOptions* enemyOptions = nullptr;
    StatesOptions* statesOptions = nullptr;
};
