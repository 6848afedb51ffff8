/*
 * Turns a spider's death into a ring of new enemies around it. The mediator reads count, type,
 * radius and effect from its view and dispatches one spawn signal per offspring. The damage source
 * decides: a death credited to the camp leaves none.
 */
#include "battle/enemy/SpiderEnemyView.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/spawn/SpawnEnemyModel.h"
#include "core/pools/EnemiesPool.h"
#include "core/services/RandomService.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/Transform.h"

void SpiderEnemyMediator::Inject(di::Injector& in) {
    BaseEnemyMediator::Inject(in);
    enemiesPool = &in.Get<EnemiesPool>();
    spawnEnemy = &in.Get<SpawnEnemySignal>();
}

void SpiderEnemyMediator::ProcessDead(DamageSourceType source) {
    // The offspring join the region's attackers before the death is announced, so the region is not
    // counted as cleared by it.
    if (source != DamageSourceType::Camp) SpawnEnemies();
    BaseEnemyMediator::ProcessDead(source);
}

void SpiderEnemyMediator::SpawnEnemies() {
    // The cast is unchecked, so this mediator must be paired with a SpiderEnemyView.
    auto& spider = static_cast<SpiderEnemyView&>(Enemy());
    RandomService& dice = random ? *random : RandomService::Shared();
    const auto count = spider.SpawnOnDeadCount();
    // A range of {2, 4} gives 2 or 3; an empty or reversed one such as {3, 3} gives its lower end,
    // never below 0.
    const int n = count.max > count.min ? dice.Range(count.min, count.max) : std::max(count.min, 0);
    const engine::Transform& t = spider.transform();
    for (int i = 0; i < n; ++i) {
        const float angle = dice.Range(0.f, 360.f);
        // Turning about the vertical axis keeps an upright spider's offspring at its own height.
        const glm::vec3 dir = glm::angleAxis(glm::radians(angle), glm::vec3(0.f, 1.f, 0.f)) * t.forward();
        spawnEnemy->Dispatch(
            SpawnEnemyModel(spider.SpawnType(), t.position() + dir * spider.SpawnRadius(), spider.NewEnemiesSpawnFx()));
    }
}

// Passing Camp as the source keeps the kill from producing offspring, which would otherwise
// outlive it.
void SpiderEnemyMediator::ProcessKillAll() {
    BaseEnemyView& view = Enemy();
    if (view.IsAttacking() && !view.IsDead()) view.ProcessDeath(DamageSourceType::Camp);
}
