#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

// Systems that join while the engine is telling the others about a frame (the first tween made in a
// physics call-back, say) must neither break the walk nor be lost.
struct Joiner : engine::EngineSystem {
    engine::Engine* engine = nullptr;
    std::vector<std::unique_ptr<engine::EngineSystem>> made;
    void OnFrameStart() override {
        if (!made.empty()) return;
        for (int i = 0; i < 32; ++i) { // enough to move the engine's list in memory
            made.push_back(std::make_unique<engine::EngineSystem>());
            engine->AddSystem(made.back().get());
        }
    }
};

struct Watcher : engine::EngineSystem {
    int frames = 0;
    bool* toldShutdown = nullptr;
    void OnAfterRoutines() override { ++frames; }
    void OnEngineShutdown() override { *toldShutdown = true; }
};

TEST(EngineSystems, JoiningMidFrameAndShutdownNotice) {
    bool shutdown = false;
    Joiner joiner;
    Watcher watcher;
    watcher.toldShutdown = &shutdown;
    {
        engine::Engine engine;
        joiner.engine = &engine;
        engine.AddSystem(&joiner);
        engine.AddSystem(&watcher);
        engine.StepFrames(3);
        EXPECT_EQ(watcher.frames, 3);
        EXPECT_FALSE(shutdown);
        for (auto& s : joiner.made)
            engine.RemoveSystem(s.get());
    }
    EXPECT_TRUE(shutdown);
}

TEST(EngineObjects, ChildMadeUnderAParentMovesWithIt) {
    engine::Engine engine;
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform().localPosition = {10, 0, 0};
    auto* child = engine::GameObject::Create("Child", parent);
    child->transform().localPosition = {1, 2, 3};
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_FLOAT_EQ(child->transform().position().x, 11.f);
}

} // namespace
