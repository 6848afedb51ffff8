/*
 * Brings up the main context on its own, without a scene, and checks that the services and pools
 * resolve and that routines live as long as the root object. Activating the root comes after its
 * options are set, and the context is used only from then on.
 */
#include <gtest/gtest.h>

#include "core/options/OptionsRoot.h"
#include "core/pools/BulletsPool.h"
#include "core/pools/CurrenciesPool.h"
#include "core/pools/EnemiesPool.h"
#include "core/pools/FxPool.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/DateManager.h"
#include "core/services/HapticManager.h"
#include "core/services/NetworkManager.h"
#include "core/services/RandomService.h"
#include "core/services/TimeManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "root/MainContext.h"
#include "root/MainContextRoot.h"

namespace {

// Never ends by itself and counts through a reference, so the counter has to outlive the routine.
engine::Routine CountFrames(int& frames) {
    while (true) {
        ++frames;
        co_await engine::NextFrame{};
    }
}

TEST(ServicesInContext, ManagersResolveAndRoutinesRunOnTheContextRoot) {
    engine::Engine engine;
    auto* optionsObject = engine::GameObject::Create("Options");
    auto& options = optionsObject->AddComponent<OptionsRoot>();
    // Created inactive so that optionsRoot can be filled in before the component starts.
    auto* rootObject = engine::GameObject::Create("MainContextRoot", nullptr, false);
    auto& root = rootObject->AddComponent<MainContextRoot>();
    root.optionsRoot = &options;
    rootObject->SetActive(true);

    auto& in = root.context()->injectionBinder();
    EXPECT_NE(in.TryGet<PrefabsManager>(), nullptr);
    EXPECT_NE(in.TryGet<HapticManager>(), nullptr);
    EXPECT_TRUE(in.Get<NetworkManager>().HasNetworkConnection());
    EXPECT_NE(in.TryGet<DateManager>(), nullptr);
    EXPECT_EQ(in.Get<TimeManager>().TimeIncreaseValue(), 1.f);
    EXPECT_NE(in.TryGet<CurrenciesPool>(), nullptr);
    EXPECT_NE(in.TryGet<EnemiesPool>(), nullptr);
    EXPECT_NE(in.TryGet<BulletsPool>(), nullptr);
    EXPECT_NE(in.TryGet<FxPool>(), nullptr);
    // The injected service is the shared one, so a seed set on either reaches both.
    EXPECT_EQ(&in.Get<RandomService>(), &RandomService::Shared());

    int frames = 0;
    engine::RoutineHandle handle = in.Get<CoroutineExecutor>().StartCoroutine(CountFrames(frames));
    EXPECT_TRUE(handle.Running());
    engine.StepFrames(3);
    // The routine runs up to its first wait when it is started, which counts 1, and the three
    // frames add one each.
    EXPECT_EQ(frames, 4);

    // The routines end with the context root's object (destroyed at the end of the frame).
    engine::Destroy(rootObject);
    engine.StepFrames(1);
    EXPECT_FALSE(handle.Running());
    // Taken after the destroying frame, so the test does not depend on whether the routine still
    // ran in it.
    const int atDestruction = frames;
    engine.StepFrames(2);
    EXPECT_EQ(frames, atDestruction);
}

} // namespace
