// Pools of battle effects: one per shot effect and one per other pooled effect. A returned effect
// sleeps deactivated under the effects container, reset for its next play.
#pragma once
#include <map>
#include <vector>

#include "core/pools/IFx.h"
#include "core/prefabs/PooledFxType.h"
#include "core/prefabs/ShootFxType.h"
#include "engine/ObjectName.h"
#include "engine/ObjectPool.h"

namespace di {
class Injector;
}
namespace engine {
class Transform;
}
class PrefabsManager;
class CommonOptions;

class FxPool {
public:
    static constexpr bool CollectionChecks = true;
    static constexpr std::size_t maxShootPoolSize = 30;
    static constexpr std::size_t maxCommonFxPoolSize = 15;
    static constexpr std::size_t InitialCapacity = 0;

    void Inject(di::Injector& in);
    // Idle effects wait under the common options' effects container, or the one given.
    void Init();
    void Init(engine::Transform* container);

    std::map<ShootFxType, engine::ObjectPool<IFx*>> ShootFxPools;
    std::map<PooledFxType, engine::ObjectPool<IFx*>> DefaultFxPools;

private:
    template <class E> engine::ObjectPool<IFx*> MakePool(E type, std::size_t maxSize);
    // Readies what the first effect of a kind looks up: its template's path, resolved, and its name
    // (the kind's name, which its template gives the object), kept in the name table by `names`.
    template <class E> void Ready(E type);

    std::vector<engine::ObjectName> names;

    PrefabsManager* prefabs = nullptr;
    CommonOptions* commonOptions = nullptr;
    engine::Transform* container = nullptr;
};
