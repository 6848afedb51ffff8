// The run's shared state: whether play is going, lost or won, the camp, and the live lists the battle
// reads. Created with each context, never saved. Lists hold handles, so a destroyed enemy reads empty.
#pragma once
#include <vector>

#include "core/model/HandleList.h"
#include "engine/Handle.h"

class IPlayerCamp;
class IEnemy;
class IEnemyBarrack;
class ITowerPoint;

class IGameModel {
public:
    virtual ~IGameModel() = default;

    virtual bool IsGameGoing() const = 0;
    virtual void SetIsGameGoing(bool value) = 0;
    virtual bool IsLevelLose() const = 0;
    virtual void SetIsLevelLose(bool value) = 0;
    virtual bool IsLevelWin() const = 0;
    virtual void SetIsLevelWin(bool value) = 0;
    virtual IPlayerCamp* PlayerCamp() const = 0;
    virtual void SetPlayerCamp(IPlayerCamp* camp) = 0;
    virtual HandleList<IEnemy>& AttackingEnemies() = 0;
    virtual std::vector<engine::Handle<IEnemyBarrack>>& EnemySpawningBarracks() = 0;
    virtual std::vector<engine::Handle<ITowerPoint>>& TowerPoints() = 0;
};
