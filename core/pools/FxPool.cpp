/*
 * Keeps two maps of effect pools, for shot effects and for the other pooled effects, both built by
 * the same template so that they differ only in kind and size limit. Init rebuilds both and
 * readies each kind's path and name ahead of its first effect. It needs Inject before it for the
 * container and the prefabs.
 */
#include "core/pools/FxPool.h"

#include "core/options/CommonOptions.h"
#include "core/pools/PooledObjects.h"
#include "di/Injector.h"

void FxPool::Inject(di::Injector& in) {
    prefabs = in.TryGet<PrefabsManager>();
    commonOptions = in.TryGet<CommonOptions>();
}

void FxPool::Init() {
    Init(commonOptions ? commonOptions->FxPoolContainer : nullptr);
}

// The callbacks capture this object and the kind by value, so the returned pool can be moved into
// a map, while the FxPool itself must stay in place.
template <class E> engine::ObjectPool<IFx*> FxPool::MakePool(E type, std::size_t maxSize) {
    return engine::ObjectPool<IFx*>(
        [this, type] {
            auto* object = pooled::Instantiate(prefabs, type, container);
            return pooled::TakeComponent<IFx>(object, "FxPool", type);
        },
        [](IFx*& fx) { pooled::Wake(pooled::ObjectOf(fx)); },
        [this](IFx*& fx) {
            if (!fx) return;
            pooled::Sleep(pooled::ObjectOf(fx), container);
            fx->Reset();
        },
        [](IFx*& fx) { pooled::DestroyNow(pooled::ObjectOf(fx)); }, CollectionChecks, InitialCapacity,
        maxSize);
}

template <class E> void FxPool::Ready(E type) {
    PrefabsManager::ResolvePath(type);
    names.emplace_back(EnumHelper::ToName(type));
}

void FxPool::Init(engine::Transform* fxContainer) {
    container = fxContainer;
    ShootFxPools.clear();
    DefaultFxPools.clear();
    // Cleared with the pools, as Ready adds a name per kind again and a second Init would
    // otherwise double them.
    names.clear();
    for (const auto& member : EnumMembers<ShootFxType>::All()) {
        ShootFxPools.emplace(member.value, MakePool(member.value, maxShootPoolSize));
        Ready(member.value);
    }
    for (const auto& member : EnumMembers<PooledFxType>::All()) {
        DefaultFxPools.emplace(member.value, MakePool(member.value, maxCommonFxPoolSize));
        Ready(member.value);
    }
}
