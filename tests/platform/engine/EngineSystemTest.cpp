#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace {

// Systems that come and go while the engine is calling its systems.
struct Spawner : engine::EngineSystem {
    engine::Engine* engine = nullptr;
    std::vector<std::unique_ptr<engine::EngineSystem>>* made = nullptr;
    int calls = 0;
    void OnFixedStep() override {
        ++calls;
        for (int i = 0; i < 64; ++i) {
            made->push_back(std::make_unique<engine::EngineSystem>());
            engine->AddSystem(made->back().get());
        }
        engine->RemoveSystem(this);
    }
};

struct Counter : engine::EngineSystem {
    int calls = 0;
    void OnFixedStep() override { ++calls; }
};

TEST(EngineSystems, MayBeAddedAndRemovedWhileTheyAreCalled) {
    engine::Engine engine;
    std::vector<std::unique_ptr<engine::EngineSystem>> made;
    Spawner spawner;
    spawner.engine = &engine;
    spawner.made = &made;
    Counter counter;
    engine.AddSystem(&spawner);
    engine.AddSystem(&counter);
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(spawner.calls, 1);
    EXPECT_EQ(counter.calls, 2);
    for (auto& s : made) engine.RemoveSystem(s.get());
    // They go before the engine, which tells the systems still added that it shuts down.
    engine.RemoveSystem(&counter);
    engine.RemoveSystem(&spawner);
}

// A system taken out by the one called before it is not called in the same loop, nor in later ones; the
// loop after a change goes on calling the others.
struct Remover : engine::EngineSystem {
    engine::Engine* engine = nullptr;
    engine::EngineSystem* victim = nullptr;
    int calls = 0;
    void OnFixedStep() override {
        ++calls;
        if (victim) engine->RemoveSystem(victim);
        victim = nullptr;
    }
};

TEST(EngineSystems, OneRemovedByAnotherInTheSameLoopIsNotCalled) {
    engine::Engine engine;
    Remover remover;
    remover.engine = &engine;
    Counter removed, kept;
    remover.victim = &removed;
    engine.AddSystem(&remover);
    engine.AddSystem(&removed);
    engine.AddSystem(&kept);
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(remover.calls, 2);
    EXPECT_EQ(removed.calls, 0);
    EXPECT_EQ(kept.calls, 2);
    engine.RemoveSystem(&kept);
    engine.RemoveSystem(&remover);
}

} // namespace
