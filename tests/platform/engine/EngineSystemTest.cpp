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

} // namespace
