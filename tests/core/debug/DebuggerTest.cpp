#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/debug/Debugger.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

struct GateCase {
    const char* name;
    std::optional<bool> enableLogs;   // empty: no debugger component
    std::optional<bool> enableErrors; // empty: keep the component's initial value
    bool infoWritten;
    bool errorWritten;
};

class DebuggerGates : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearBuffer();
    }
    // Echo is process-wide state, so it is switched back on for whatever test runs next.
    void TearDown() override { engine::Log::SetEcho(true); }
    engine::Engine engine;
};

TEST_F(DebuggerGates, GatesFollowTheLiveComponentsFlags) {
    const GateCase cases[] = {
        {"no debugger", std::nullopt, std::nullopt, true, true},
        {"initial values", false, std::nullopt, false, true},
        {"both off", false, false, false, false},
        {"both on", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = nullptr;
        // With no component at all neither gate applies: info and error lines are both written, as
        // the first row expects.
        if (c.enableLogs) {
            object = engine::GameObject::Create("Debugger");
            auto& debugger = object->AddComponent<Debugger>();
            ASSERT_EQ(Debugger::I, &debugger);
            debugger.EnableLogs = *c.enableLogs;
            if (c.enableErrors) debugger.EnableErrors = *c.enableErrors;
        }
        // Cleared again after the component is set up, so the counts of 0 or 1 below come from the
        // three calls that follow.
        engine::Log::ClearBuffer();
        Debugger::Log(std::string("info ") + c.name);
        Debugger::LogError(std::string("error ") + c.name);
        Debugger::ForceLog(std::string("forced ") + c.name);
        EXPECT_EQ(engine::Log::Count(std::string("info ") + c.name), c.infoWritten ? 1u : 0u);
        EXPECT_EQ(engine::Log::CountErrors(std::string("error ") + c.name), c.errorWritten ? 1u : 0u);
        EXPECT_EQ(engine::Log::Count(std::string("forced ") + c.name), 1u);
        if (object) {
            engine::Destroy(object);
            engine.FlushDestroyed();
            EXPECT_EQ(Debugger::I, nullptr);
        }
    }
}

TEST_F(DebuggerGates, FlagChangedAtRunTimeTakesEffectWithTheNextLine) {
    auto* object = engine::GameObject::Create("Debugger");
    auto& debugger = object->AddComponent<Debugger>();
    EXPECT_FALSE(debugger.EnableShooting);
    EXPECT_FALSE(debugger.CampIgnoresHits);
    Debugger::Log("before");
    debugger.EnableLogs = true;
    Debugger::Log("after");
    Debugger::Log(42);
    EXPECT_EQ(engine::Log::Count("before"), 0u);
    EXPECT_EQ(engine::Log::Count("after"), 1u);
    EXPECT_EQ(engine::Log::Count("42"), 1u);
}

TEST_F(DebuggerGates, SecondDebuggerRemovesItselfAndErrorsNameTheirObject) {
    auto* first = engine::GameObject::Create("Debugger");
    auto& kept = first->AddComponent<Debugger>();
    auto* second = engine::GameObject::Create("Debugger (2)");
    second->AddComponent<Debugger>();
    engine.StepFrames(1);
    EXPECT_EQ(Debugger::I, &kept);
    EXPECT_EQ(engine::GameObject::Find("Debugger (2)"), nullptr);

    Debugger::LogError("No button script!", first);
    EXPECT_EQ(engine::Log::CountErrors("No button script! (object: Debugger)"), 1u);
}

} // namespace
