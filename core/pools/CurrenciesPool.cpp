#include "core/pools/CurrenciesPool.h"

#include <algorithm>

#include "core/options/CommonOptions.h"
#include "core/pools/PooledObjects.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/RandomService.h"
#include "di/Injector.h"
#include "engine/Routine.h"

namespace {
engine::Routine DestroyAfter(engine::Handle<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (auto* alive = object.Get()) engine::Destroy(alive);
}
} // namespace

void CurrenciesPool::Inject(di::Injector& in) {
    prefabs = in.TryGet<PrefabsManager>();
    executor = in.TryGet<CoroutineExecutor>();
    commonOptions = in.TryGet<CommonOptions>();
}

void CurrenciesPool::Init() {
    Init(commonOptions ? commonOptions->CoinsPoolContainer : nullptr);
}

void CurrenciesPool::SetSpinningLists(SpinningList* coins, SpinningList* moneys) {
    rotatingCoins = coins;
    rotatingMoneys = moneys;
}

CurrenciesPool::SpinningList* CurrenciesPool::SpinningListOf(CurrencyType type) const {
    return type == CurrencyType::Soft ? rotatingCoins : rotatingMoneys;
}

void CurrenciesPool::LeaveSpinning(SpinningList& list, engine::GameObject* object) {
    // Found by its pointer (a pickup's handle still reads it until it sleeps); the last entry takes its
    // place, as every pickup spins by itself and the list's order means nothing. Entries of pickups
    // destroyed while out of the pool are dropped by the spinner's pass.
    const auto it =
        std::find_if(list.begin(), list.end(),
                     [object](const engine::Handle<engine::GameObject>& h) { return h.Is(object); });
    if (it == list.end()) return;
    if (it != list.end() - 1) *it = std::move(list.back());
    list.pop_back();
}

void CurrenciesPool::DestroyLater(engine::GameObject* object) {
    if (!object) return;
    // Spread over a second so that a burst of surplus pickups does not all go in one frame.
    const float delay = RandomService::Shared().Range(0.f, 1.f);
    if (executor &&
        executor->StartCoroutine(DestroyAfter(engine::Handle<engine::GameObject>(object), delay)).Running())
        return;
    engine::Destroy(object);
}

void CurrenciesPool::Init(engine::Transform* coinsContainer) {
    container = coinsContainer;
    Pools.clear();
    for (CurrencyType type : {CurrencyType::Soft, CurrencyType::Hard, CurrencyType::Ticket}) {
        const Prefabs prefab = type == CurrencyType::Soft ? Prefabs::CurrencyGold : Prefabs::CurrencyMoney;
        Pools.emplace(type, engine::ObjectPool<engine::GameObject*>(
                                [this, prefab] { return pooled::Instantiate(prefabs, prefab, container); },
                                [this, type](engine::GameObject*& object) {
                                    if (!object) return;
                                    pooled::Wake(object);
                                    if (auto* list = SpinningListOf(type)) list->emplace_back(object);
                                },
                                [this, type](engine::GameObject*& object) {
                                    if (!object) return;
                                    if (auto* list = SpinningListOf(type)) LeaveSpinning(*list, object);
                                    pooled::Sleep(object, container);
                                },
                                [this](engine::GameObject*& object) { DestroyLater(object); },
                                CollectionChecks, InitialCapacity, MaxSize));
    }
}
