/*
 * Runs a single pool of sound objects and fills it in advance, so that the first sounds need not
 * be instantiated during play. Inject must come before Init, because the warm-up uses the prefabs
 * at once. Sounds come back through ReturnSound.
 */
#include "core/pools/SoundsPool.h"

#include <vector>

#include "core/options/CommonOptions.h"
#include "core/pools/PooledObjects.h"
#include "core/sounds/GameSound.h"
#include "di/Injector.h"

void SoundsPool::Inject(di::Injector& in) {
    prefabs = in.TryGet<PrefabsManager>();
    commonOptions = in.TryGet<CommonOptions>();
}

void SoundsPool::Init() { Init(commonOptions ? commonOptions->SoundsContainer : nullptr); }

void SoundsPool::Init(engine::Transform* soundsContainer) {
    container = soundsContainer;
    Pool.Clear();
    Pool = engine::ObjectPool<GameSound*>(
        [this]() -> GameSound* {
            auto* object = pooled::Instantiate(prefabs, Prefabs::AudioSourceObject, container);
            auto* sound = pooled::TakeComponent<GameSound>(object, "SoundsPool", Prefabs::AudioSourceObject);
            // Gives the sound its way back to this pool, so the SoundsPool must outlive it and
            // keep its address.
            if (sound) sound->Pool = this;
            return sound;
        },
        [](GameSound*& sound) { pooled::Wake(pooled::ObjectOf(sound)); },
        [this](GameSound*& sound) {
            if (!sound) return;
            sound->ResetSound();
            pooled::Sleep(pooled::ObjectOf(sound), container);
        },
        [](GameSound*& sound) { pooled::DestroyNow(pooled::ObjectOf(sound)); }, CollectionChecks, InitialCapacity,
        MaxSize);
    std::vector<GameSound*> warm;
    // All are taken before any is returned; returning each at once would let the pool hand out the
    // same object again instead of making 15. Null results are left out.
    for (int i = 0; i < defaultPoolSize; ++i)
        if (GameSound* sound = Pool.Take()) warm.push_back(sound);
    for (GameSound* sound : warm) Pool.Return(sound);
}

void SoundsPool::ReturnSound(GameSound& sound) { Pool.Return(&sound); }
