// One pool of bullets per bullet kind. A new bullet gets its balance record; a returned one sleeps
// deactivated under the bullets container, reset for its next shot.
#pragma once
#include <functional>
#include <map>

#include "core/pools/IBullet.h"
#include "core/prefabs/BulletType.h"
#include "engine/ObjectPool.h"

namespace di {
class Injector;
}
namespace engine {
class Transform;
}
class PrefabsManager;
class CommonOptions;

class BulletsPool {
public:
    static constexpr bool CollectionChecks = true;
    static constexpr std::size_t MaxSize = 60;
    static constexpr std::size_t InitialCapacity = 0;

    // Gives the bullet the balance record whose id is its balance id; false when there is none.
    using BalanceAssigner = std::function<bool(IBullet&)>;

    // Balance records come from the remote-configuration options, the container from the common ones.
    void Inject(di::Injector& in);
    void SetBalanceAssigner(BalanceAssigner assign) { assignBalance = std::move(assign); }

    // Builds one pool per bullet kind; idle bullets wait under `container`.
    void Init();
    void Init(engine::Transform* container);

    std::map<BulletType, engine::ObjectPool<IBullet*>> Pools;

private:
    IBullet* CreatePooledItem(BulletType type);

    PrefabsManager* prefabs = nullptr;
    CommonOptions* commonOptions = nullptr;
    engine::Transform* container = nullptr;
    BalanceAssigner assignBalance;
};
