// IGameModel with one field per property; the lists are made with the model and never replaced.
#pragma once
#include "core/model/IGameModel.h"

// Plain storage for the state of a run. No setter touches another field: marking a win neither
// clears a loss nor stops the game, so callers must keep the flags consistent.
class GameModel : public IGameModel {
public:
    bool IsGameGoing() const override { return isGameGoing; }
    void SetIsGameGoing(bool value) override { isGameGoing = value; }
    bool IsLevelLose() const override { return isLevelLose; }
    void SetIsLevelLose(bool value) override { isLevelLose = value; }
    bool IsLevelWin() const override { return isLevelWin; }
    void SetIsLevelWin(bool value) override { isLevelWin = value; }
    IPlayerCamp* PlayerCamp() const override { return playerCamp; }
    void SetPlayerCamp(IPlayerCamp* camp) override { playerCamp = camp; }
    // Handed out by reference, so callers edit the model's own list; a copy would get a new shape
    // in its change record.
    HandleList<IEnemy>& AttackingEnemies() override { return attackingEnemies; }
    std::vector<engine::Handle<IEnemyBarrack>>& EnemySpawningBarracks() override {
        return enemySpawningBarracks;
    }
    std::vector<engine::Handle<ITowerPoint>>& TowerPoints() override { return towerPoints; }

private:
    bool isGameGoing = false;
    bool isLevelLose = false;
    bool isLevelWin = false;
    // Not owned: the model never deletes it, and it is null until set.
    IPlayerCamp* playerCamp = nullptr;
    HandleList<IEnemy> attackingEnemies;
    std::vector<engine::Handle<IEnemyBarrack>> enemySpawningBarracks;
    std::vector<engine::Handle<ITowerPoint>> towerPoints;
};
