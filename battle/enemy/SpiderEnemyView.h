// The spider: killed by the hero, a tower or a bullet, it splits into smaller enemies that walk on to the
// camp; reaching the camp, blowing up on the hero or being removed by kill-all, it does not.
#pragma once
#include "battle/enemy/BaseEnemyMediator.h"
#include "battle/enemy/BaseEnemyView.h"

class EnemiesPool;
struct SpawnEnemySignal;

class SpiderEnemyView : public BaseEnemyView {
public:
    // Editor-set.
    MinMax<int> spawnOnDeadCount{2, 4}; // offspring: from x included to y excluded
    EnemyType spawnType = EnemyType::Default;
    float spawnRadius = 1.f;
    SpawnFxType newEnemiesSpawnFx = SpawnFxType::SpawnFx;

    MinMax<int> SpawnOnDeadCount() const { return spawnOnDeadCount; }
    EnemyType SpawnType() const { return spawnType; }
    float SpawnRadius() const { return spawnRadius; }
    SpawnFxType NewEnemiesSpawnFx() const { return newEnemiesSpawnFx; }
};

class SpiderEnemyMediator : public BaseEnemyMediator {
public:
    void Inject(di::Injector& in) override;

protected:
    void ProcessDead(DamageSourceType source) override;
    void ProcessKillAll() override;
    void SpawnEnemies();

    EnemiesPool* enemiesPool = nullptr;
    SpawnEnemySignal* spawnEnemy = nullptr;
};
