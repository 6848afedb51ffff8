/*
 * Turns a spawn request into a pooled enemy that is placed, grown and, if asked, sent to attack.
 * Execute does the placing at once, but the attack order goes through a routine run by the shared
 * executor. A missing pool or unknown type stops the spawn, whereas a missing executor only costs
 * the attack order.
 */
#include "battle/spawn/SpawnEnemyCommand.h"

#include "core/debug/Debugger.h"
#include "core/options/EnemyOptions.h"
#include "core/pools/EnemiesPool.h"
#include "core/services/CoroutineExecutor.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "tween/Tweens.h"

namespace {

// The enemy may die, or go back to its pool and be taken again, before the frame ends; only the same,
// living enemy starts its attack.
engine::Routine AttackCampAtEndOfFrame(engine::Handle<IEnemy> enemy, glm::vec3 attackPoint) {
    // The handle and the point are by-value parameters, because the model given to Execute may be
    // gone when the routine resumes.
    co_await engine::EndOfFrame{};
    IEnemy* alive = enemy.Get();
    if (!alive || alive->IsDead()) co_return;
    alive->StartAttackCamp(attackPoint, 0.f, 0.f, true);
}

} // namespace

void SpawnEnemyCommand::Inject(di::Injector& in) {
    enemyOptions = in.TryGet<EnemyOptions>();
    enemiesPool = in.TryGet<EnemiesPool>();
    states = in.TryGet<StatesManager>();
    executor = in.TryGet<CoroutineExecutor>();
}

void SpawnEnemyCommand::Execute(const SpawnEnemyModel& model) {
    if (!enemiesPool) {
        Debugger::LogError("SpawnEnemyCommand -> Execute -> No enemies pool");
        return;
    }
    auto pool = enemiesPool->Pools.find(model.Type());
    if (pool == enemiesPool->Pools.end()) {
        Debugger::LogError("SpawnEnemyCommand -> Execute -> Unknown enemy type " +
                           std::to_string(static_cast<int>(model.Type())));
        return;
    }
    IEnemy* enemy = pool->second.Take();
    if (!enemy) return;

    engine::Transform& t = enemy->EnemyTransform();
    IEnemyState* region = states ? states->CurrentEnemyState() : nullptr;
    // Without a current region the enemy keeps the parent it came with and is still placed and
    // grown.
    if (region) t.SetParent(&region->AttackingEnemies(), true);
    t.SetPosition(model.SpawnPosition());
    // Growth starts from zero whatever scale the enemy had at its last use; without options its
    // duration is 0.
    t.SetLocalScale(glm::vec3(0.f));
    tween::Scale(t, 1.f, enemyOptions ? enemyOptions->SpawnScalingTime : 0.f);

    enemy->SetSpawnFx(model.SpawnFx());
    enemy->PlaySpawnFx();

    if (!model.AttackCamp()) return;
    if (!executor) {
        Debugger::LogError("SpawnEnemyCommand -> Execute -> No routine runner for the camp attack");
        return;
    }
    executor->StartCoroutine(AttackCampAtEndOfFrame(engine::Handle<IEnemy>(enemy), model.AttackPoint()));
}
