// One pool of coin and money pickups per currency. A taken pickup joins its currency's spinning list; a
// returned one leaves it and sleeps under the coins container; a surplus one vanishes within a second.
#pragma once
#include <map>
#include <vector>

#include "core/types/CurrencyType.h"
#include "engine/Handle.h"
#include "engine/ObjectPool.h"
#include "engine/SmallBlocks.h"

namespace di {
class Injector;
}
namespace engine {
class GameObject;
class Transform;
} // namespace engine
class PrefabsManager;
class CoroutineExecutor;
class CommonOptions;

class CurrenciesPool {
public:
    static constexpr bool CollectionChecks = true;
    static constexpr std::size_t MaxSize = 50;
    static constexpr std::size_t InitialCapacity = 10;

    // Held by handle: a pickup destroyed while out of its pool reads empty, never dangling.
    using SpinningList = engine::small_blocks::Vector<engine::Handle<engine::GameObject>>;

    void Inject(di::Injector& in);
    // The spinning lists of the soft pickups and of the hard and ticket pickups (owned by the spinner).
    void SetSpinningLists(SpinningList* rotatingCoins, SpinningList* rotatingMoneys);

    // Idle pickups wait under the common options' coins container, or the one given.
    void Init();
    void Init(engine::Transform* container);

    std::map<CurrencyType, engine::ObjectPool<engine::GameObject*>> Pools;

private:
    SpinningList* SpinningListOf(CurrencyType type) const;
    static void LeaveSpinning(SpinningList& list, engine::GameObject* object);
    void DestroyLater(engine::GameObject* object);

    PrefabsManager* prefabs = nullptr;
    CoroutineExecutor* executor = nullptr;
    CommonOptions* commonOptions = nullptr;
    engine::Transform* container = nullptr;
    SpinningList* rotatingCoins = nullptr;
    SpinningList* rotatingMoneys = nullptr;
};
