// One pool of enemies per enemy kind. A taken enemy is reset when it has run before; a returned one
// sleeps deactivated under the enemies container.
#pragma once
#include <map>

#include "core/model/IEnemy.h"
#include "core/prefabs/EnemyType.h"
#include "engine/ObjectPool.h"

namespace di {
class Injector;
}
namespace engine {
class Transform;
}
class PrefabsManager;
class EnemyOptions;

class EnemiesPool {
public:
    static constexpr bool CollectionChecks = true;
    static constexpr std::size_t MaxSize = 15;
    static constexpr std::size_t InitialCapacity = 0;

    void Inject(di::Injector& in);
    // Idle enemies wait under the enemy options' container, or the one given.
    void Init();
    void Init(engine::Transform* container);

    std::map<EnemyType, engine::ObjectPool<IEnemy*>> Pools;

private:
    IEnemy* CreatePooledItem(EnemyType type);

    PrefabsManager* prefabs = nullptr;
    EnemyOptions* enemyOptions = nullptr;
    engine::Transform* container = nullptr;
};
