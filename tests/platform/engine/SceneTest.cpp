/*
 * Checks how scenes are loaded, unloaded and torn down through the engine's scene manager.
 * Requests made by a test are carried out when it next runs a frame, and the tests then look at
 * the objects found by name, the scene count and the order of the load and unload events. The
 * registry is shared by all engines, so the fixture fills it before each test and clears it after.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace {

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneRegistry::Clear();
        // Registered first, which makes it index 0, the scene the first test loads by number.
        engine::SceneRegistry::Register("Boot", [](engine::Scene&) { engine::GameObject::Create("boot"); });
        engine::SceneRegistry::Register("Main", [](engine::Scene&) { engine::GameObject::Create("main"); });
        engine::SceneRegistry::Register("Popup", [](engine::Scene&) { engine::GameObject::Create("popup"); });
    }
    void TearDown() override { engine::SceneRegistry::Clear(); }
    engine::Engine engine;
};

TEST_F(Scenes, LoadsCompleteAtTheEndOfTheFrameWithEvents) {
    auto& sm = engine.Scenes();
    std::vector<std::string> events;
    // Both connections are declared after events, so they are dropped before the list their
    // handlers write to.
    engine::ScopedConnection c1 = sm.sceneLoaded.Connect([&](engine::Scene& s, engine::LoadSceneMode) { events.push_back("+" + s.name()); });
    engine::ScopedConnection c2 = sm.sceneUnloaded.Connect([&](engine::Scene& s) { events.push_back("-" + s.name()); });
    auto op = sm.LoadSceneAsync(0, engine::LoadSceneMode::Single);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine::GameObject::Find("boot"), nullptr);
    engine.Frame(1.f / 60);
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(engine::GameObject::Find("boot"), nullptr);
    auto* keeper = engine::GameObject::Create("keeper");
    engine::DontDestroyOnLoad(keeper);

    sm.LoadSceneAsync("Main", engine::LoadSceneMode::Additive);
    sm.LoadSceneAsync("Popup", engine::LoadSceneMode::Additive);
    engine.Frame(1.f / 60);
    // Additive loads leave the active scene as it was.
    EXPECT_EQ(sm.GetActiveScene()->name(), "Boot");
    EXPECT_EQ(sm.GetSceneByName("Popup")->GetRootGameObjects().size(), 1u);
    sm.UnloadSceneAsync("Popup");
    engine.Frame(1.f / 60);
    EXPECT_EQ(engine::GameObject::Find("popup"), nullptr);

    sm.LoadSceneAsync("Main", engine::LoadSceneMode::Single);
    engine.Frame(1.f / 60);
    EXPECT_EQ(engine::GameObject::Find("boot"), nullptr);
    EXPECT_NE(engine::GameObject::Find("keeper"), nullptr) << "persistent objects survive a single load";
    EXPECT_EQ(sm.sceneCount(), 1);
    // A single load unloads what is there before it reports the new scene: the engine's initial
    // Untitled goes before Boot arrives, and at the end Boot and the first Main go before the
    // second Main. Popup is missing from that last group because it was unloaded a frame earlier.
    const std::vector<std::string> expected = {"-Untitled", "+Boot", "+Main", "+Popup", "-Popup",
                                               "-Boot",     "-Main", "+Main"};
    EXPECT_EQ(events, expected);
}

TEST_F(Scenes, UnknownSceneFailsAtOnce) {
    engine::Log::ClearBuffer();
    auto op = engine.Scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    // Counted before the unload below, so the one error is the load's own.
    EXPECT_EQ(engine::Log::CountErrors("Nowhere"), 1u);
    EXPECT_TRUE(engine.Scenes().UnloadSceneAsync("Nowhere")->failed);
}

} // namespace

// An object queued for destruction when its scene goes (or the engine stops) is destroyed with it and
// not touched again by the destruction queue.
TEST(SceneTeardown, ObjectQueuedForDestructionGoesWithItsScene) {
    struct Counter : engine::Component {
        int* count = nullptr;
        void OnDestroy() override { ++*count; }
    };
    // Declared outside the engine's scope, as OnDestroy writes to it while the engine is being
    // torn down.
    int destroyed = 0;
    {
        engine::Engine engine;
        auto* object = engine::GameObject::Create("Queued");
        object->AddComponent<Counter>().count = &destroyed;
        engine::DontDestroyOnLoad(object);
        engine::Destroy(object);
        // Destroy only queues the object, and no frame runs here, so the end of the engine's scope
        // is what destroys it.
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1) << "destroyed with its scene, once";
}
