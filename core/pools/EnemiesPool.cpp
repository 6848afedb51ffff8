/*
 * Builds a pool for each listed enemy kind, with callbacks that make, wake, put away and destroy
 * its enemies. Inject must run before the plain Init, which takes the container from the enemy
 * options; the prefabs are used later, when a pool makes an enemy. The callbacks keep a pointer to
 * this object, so it must not move while the pools are in use.
 */
#include "core/pools/EnemiesPool.h"

#include "core/options/EnemyOptions.h"
#include "core/pools/PooledObjects.h"
#include "di/Injector.h"
#include "engine/Log.h"

void EnemiesPool::Inject(di::Injector& in) {
    prefabs = in.TryGet<PrefabsManager>();
    enemyOptions = in.TryGet<EnemyOptions>();
}

void EnemiesPool::Init() {
    Init(enemyOptions ? enemyOptions->EnemiesPool : nullptr);
}

IEnemy* EnemiesPool::CreatePooledItem(EnemyType type) {
    auto* object = pooled::Instantiate(prefabs, type, container);
    return pooled::TakeComponent<IEnemy>(object, "EnemiesPool", type);
}

void EnemiesPool::Init(engine::Transform* enemiesContainer) {
    container = enemiesContainer;
    Pools.clear();
    for (const auto& member : EnumMembers<EnemyType>::All()) {
        const EnemyType type = member.value;
        Pools.emplace(type, engine::ObjectPool<IEnemy*>(
                                [this, type] { return CreatePooledItem(type); },
                                [](IEnemy*& enemy) {
                                    if (!enemy) return;
                                    // The reset happens on taking, while the enemy is still
                                    // inactive, and not on return as with bullets and effects. A
                                    // newly made enemy that is not yet inited skips it.
                                    if (enemy->IsInited()) enemy->Reset();
                                    pooled::Wake(pooled::ObjectOf(enemy));
                                },
                                [this](IEnemy*& enemy) {
                                    if (!enemy) return;
                                    // Straight to the engine's log: a live enemy in the pool is a fault.
                                    if (!enemy->IsDead()) engine::Log::Error("Not dead enemy to pool");
                                    // The error above does not stop the return: a live enemy is
                                    // put to sleep as well.
                                    pooled::Sleep(pooled::ObjectOf(enemy), container);
                                },
                                [](IEnemy*& enemy) { pooled::DestroyNow(pooled::ObjectOf(enemy)); },
                                CollectionChecks, InitialCapacity, MaxSize));
    }
}
