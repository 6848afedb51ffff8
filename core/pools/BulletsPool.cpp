/*
 * Builds a pool for each listed bullet kind and supplies the callbacks that make, wake, put away
 * and destroy its bullets. Inject comes first, as it finds the prefabs, the container's owner and
 * the balance source; Init then sets the container and rebuilds the pools. The callbacks keep a
 * pointer to this object, so it must stay at its address while the pools are in use.
 */
#include "core/pools/BulletsPool.h"

#include "core/options/CommonOptions.h"
#include "core/pools/PooledObjects.h"
#include "core/remote/RemoteConfigOptions.h"
#include "di/Injector.h"

void BulletsPool::Inject(di::Injector& in) {
    prefabs = in.TryGet<PrefabsManager>();
    commonOptions = in.TryGet<CommonOptions>();
    if (auto* remote = in.TryGet<RemoteConfigOptions>()) {
        // Holds the remote options by pointer, so they must outlive this assigner. The records are
        // searched anew for each bullet made, and the first matching id wins.
        SetBalanceAssigner([remote](IBullet& bullet) {
            for (const auto& info : remote->BulletInfos())
                if (info.Id == bullet.BalanceId()) {
                    bullet.SetBalanceInfo(info);
                    return true;
                }
            return false;
        });
    }
}

void BulletsPool::Init() {
    Init(commonOptions ? commonOptions->BulletsContainer : nullptr);
}

IBullet* BulletsPool::CreatePooledItem(BulletType type) {
    auto* object = pooled::Instantiate(prefabs, type, container);
    auto* bullet = pooled::TakeComponent<IBullet>(object, "BulletsPool", type);
    if (!bullet) return nullptr;
    // A missing assigner and a missing record end in the same error, and the bullet is still
    // handed out.
    if (!assignBalance || !assignBalance(*bullet))
        Debugger::LogError("BulletsPool -> CreatePooledItem -> No balance info for id: " +
                           bullet->BalanceId());
    return bullet;
}

void BulletsPool::Init(engine::Transform* bulletsContainer) {
    container = bulletsContainer;
    Pools.clear();
    for (const auto& member : EnumMembers<BulletType>::All()) {
        const BulletType type = member.value;
        Pools.emplace(type, engine::ObjectPool<IBullet*>(
                                [this, type] { return CreatePooledItem(type); },
                                [](IBullet*& bullet) { pooled::Wake(pooled::ObjectOf(bullet)); },
                                [this](IBullet*& bullet) {
                                    // CreatePooledItem gives null when the template or its
                                    // component is missing, so a null item can come back here.
                                    if (!bullet) return;
                                    pooled::Sleep(pooled::ObjectOf(bullet), container);
                                    bullet->Reset();
                                },
                                [](IBullet*& bullet) { pooled::DestroyNow(pooled::ObjectOf(bullet)); },
                                CollectionChecks, InitialCapacity, MaxSize));
    }
}
