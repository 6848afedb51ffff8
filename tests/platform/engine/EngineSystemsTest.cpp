#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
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

// The notices about one object go to the systems that override them, in the systems' order, however the
// systems come, go or turn out deaf (a system that does not override a notice is passed over once it was
// told it). A system removed while the others are told is not told after.
struct Hearer : engine::EngineSystem {
    std::string name;
    std::vector<std::string>* log = nullptr;
    engine::Engine* engine = nullptr;
    engine::EngineSystem* removeOnNotice = nullptr;
    engine::Transform* reparentOnNotice = nullptr;
    void OnReparented(engine::GameObject& o) override {
        log->push_back(name + " reparented " + o.name());
        if (removeOnNotice) engine->RemoveSystem(std::exchange(removeOnNotice, nullptr));
        if (reparentOnNotice) std::exchange(reparentOnNotice, nullptr)->SetParent(nullptr);
    }
    void OnObjectDestroyed(engine::GameObject& o) override {
        log->push_back(name + " destroyed " + o.name());
    }
};
struct DeafHearer : engine::EngineSystem {
    int frames = 0;
    void OnFrameStart() override { ++frames; }
};

TEST(EngineSystems, ObjectNoticesReachTheSystemsThatHearThemInOrderAsSystemsComeAndGo) {
    // The systems outlive the engine, which tells them of the objects it destroys as it goes.
    Hearer a, c, d, e;
    DeafHearer b, f;
    std::vector<std::string> log;
    engine::Engine engine;
    const auto setUp = [&](Hearer& h, const char* name, int order) {
        h.name = name;
        h.log = &log;
        h.engine = &engine;
        h.order = order;
    };
    setUp(a, "a", 0);
    setUp(c, "c", 2);
    setUp(d, "d", 3);
    setUp(e, "e", 1);
    b.order = 1;
    f.order = 4;
    for (engine::EngineSystem* s : std::initializer_list<engine::EngineSystem*>{&d, &b, &a, &c, &f})
        engine.AddSystem(s);
    auto* root = engine::GameObject::Create("root");
    auto* x = engine::GameObject::Create("x");
    auto* y = engine::GameObject::Create("y", root);
    const auto told = [&](auto&& act) {
        log.clear();
        act();
        return log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(told([&] { x->transform().SetParent(&root->transform()); }),
              (Log{"a reparented x", "c reparented x", "d reparented x"}));
    EXPECT_EQ(told([&] { x->transform().SetParent(nullptr); }),
              (Log{"a reparented x", "c reparented x", "d reparented x"}));
    // One joins (between the deaf one and c), one leaves.
    engine.AddSystem(&e);
    EXPECT_EQ(told([&] { x->transform().SetParent(&root->transform()); }),
              (Log{"a reparented x", "e reparented x", "c reparented x", "d reparented x"}));
    engine.RemoveSystem(&a);
    EXPECT_EQ(told([&] { x->transform().SetParent(nullptr); }),
              (Log{"e reparented x", "c reparented x", "d reparented x"}));
    // c takes d out while told: d hears no more, in this notice already; a notice from inside a notice
    // reaches the hearers of that moment.
    c.removeOnNotice = &d;
    e.reparentOnNotice = &y->transform();
    EXPECT_EQ(told([&] { x->transform().SetParent(&root->transform()); }),
              (Log{"e reparented x", "e reparented y", "c reparented y", "c reparented x"}));
    // The deaf ones were told nothing they hear, and still get their frames.
    engine.StepFrames(2);
    EXPECT_EQ(b.frames, 2);
    EXPECT_EQ(f.frames, 2);
    // Destroyed objects: each of the subtree, to those that hear it.
    EXPECT_EQ(told([&] {
                  engine::Destroy(root);
                  engine.FlushDestroyed();
              }),
              (Log{"e destroyed x", "c destroyed x", "e destroyed root", "c destroyed root"}));
    engine.AddSystem(&a);
    EXPECT_EQ(told([&] {
                  engine::Destroy(y);
                  engine.FlushDestroyed();
              }),
              (Log{"a destroyed y", "e destroyed y", "c destroyed y"}));
    // A single hearer (as in the game, where only the physics world hears re-parenting), and one that
    // joins while it is told: told from the next notice on.
    engine.RemoveSystem(&e);
    engine.RemoveSystem(&c);
    auto* z = engine::GameObject::Create("z");
    auto* w = engine::GameObject::Create("w");
    Hearer joining;
    setUp(joining, "joining", 5);
    a.reparentOnNotice = nullptr;
    EXPECT_EQ(told([&] { z->transform().SetParent(&w->transform()); }), (Log{"a reparented z"}));
    struct Adder : engine::EngineSystem {
        engine::Engine* engine;
        engine::EngineSystem* joining;
        std::vector<std::string>* log;
        void OnReparented(engine::GameObject& o) override {
            log->push_back("adder reparented " + o.name());
            if (joining) engine->AddSystem(std::exchange(joining, nullptr));
        }
    } adder;
    adder.engine = &engine;
    adder.joining = &joining;
    adder.log = &log;
    engine.RemoveSystem(&a);
    engine.AddSystem(&adder);
    EXPECT_EQ(told([&] { z->transform().SetParent(nullptr); }), (Log{"adder reparented z"}));
    EXPECT_EQ(told([&] { z->transform().SetParent(&w->transform()); }),
              (Log{"adder reparented z", "joining reparented z"}));
    engine.RemoveSystem(&adder);
    engine.RemoveSystem(&joining);
}

// A hearer may take itself out and be gone by the time it returns, told alone or among others: the
// engine does not look at it again, and the others are told as before.
struct Leaver : engine::EngineSystem {
    engine::Engine* engine = nullptr;
    std::vector<std::string>* log = nullptr;
    void OnReparented(engine::GameObject& o) override {
        log->push_back("leaver reparented " + o.name());
        engine->RemoveSystem(this);
        delete this;
    }
};

TEST(EngineSystems, AHearerThatLeavesAndIsGoneWhenToldIsNotLookedAtAgain) {
    Hearer other;
    std::vector<std::string> log;
    engine::Engine engine;
    other.name = "other";
    other.log = &log;
    other.engine = &engine;
    other.order = 1;
    auto* x = engine::GameObject::Create("x");
    auto* parent = engine::GameObject::Create("parent");
    using Log = std::vector<std::string>;
    for (const bool alone : {true, false}) {
        auto* leaver = new Leaver;
        leaver->engine = &engine;
        leaver->log = &log;
        engine.AddSystem(leaver);
        if (!alone) engine.AddSystem(&other);
        log.clear();
        x->transform().SetParent(alone ? &parent->transform() : nullptr);
        EXPECT_EQ(log,
                  alone ? Log{"leaver reparented x"} : (Log{"leaver reparented x", "other reparented x"}));
    }
    log.clear();
    x->transform().SetParent(&parent->transform());
    EXPECT_EQ(log, (Log{"other reparented x"}));
    engine.RemoveSystem(&other);
}

TEST(EngineObjects, ChildMadeUnderAParentMovesWithIt) {
    engine::Engine engine;
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    auto* child = engine::GameObject::Create("Child", parent);
    child->transform().SetLocalPosition({1, 2, 3});
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_FLOAT_EQ(child->transform().position().x, 11.f);
}

} // namespace

namespace {

std::vector<std::string> calls;

// Has work only in Update; wakes `later` from there.
struct Waker : engine::Component {
    engine::GameObject* later = nullptr;
    void Start() override { calls.push_back("waker start"); }
    void Update() override {
        calls.push_back("waker update");
        if (later) later->SetActive(true);
        later = nullptr;
    }
};
// No per-frame work at all: it is still started, at its place in the walk.
struct Idle : engine::Component {
    std::string label;
    void Start() override { calls.push_back(label + " start"); }
};
struct Late : engine::Component {
    void Start() override { calls.push_back("late start"); }
    void LateUpdate() override { calls.push_back("late late"); }
};

// Holes left by destroyed components stay in the walked lists until there are enough of them to squeeze
// out: in between, every walk calls exactly the live components, in registration order, and a component
// made or destroyed meanwhile finds its own entry (not a neighbour's) however often the lists were
// squeezed since.
struct Numbered : engine::Component {
    int number = 0;
    std::vector<int>* log = nullptr;
    void Update() override { log->push_back(number); }
    void LateUpdate() override { log->push_back(-number); }
};

TEST(EnginePhases, WalksSkipTheHolesOfDestroyedComponentsUntilTheyAreSqueezedOut) {
    engine::Engine engine;
    std::vector<int> log;
    std::vector<Numbered*> live; // in registration order
    int next = 1;
    const auto make = [&] {
        auto& c = engine::GameObject::Create("N")->AddComponent<Numbered>();
        c.number = next++;
        c.log = &log;
        live.push_back(&c);
    };
    for (int i = 0; i < 100; ++i)
        make();
    const std::size_t base = engine.ComponentCount() - live.size();
    for (int frame = 0; frame < 30; ++frame) {
        // A few go every frame (from the front, the middle and the back), some as whole objects, and a
        // few new ones come.
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = k == 0 ? 0 : k == 1 ? live.size() / 2 : live.size() - 1;
            Numbered* gone = live[at];
            if (frame % 2)
                engine::Destroy(&gone->gameObject());
            else
                engine::Destroy(gone);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (frame % 3 == 0) make();
        engine.StepFrames(1); // carries the destructions out at its end
        log.clear();
        engine.StepFrames(1);
        std::vector<int> expected;
        for (auto* c : live)
            expected.push_back(c->number);
        for (auto* c : live)
            expected.push_back(-c->number);
        ASSERT_EQ(log, expected) << "frame " << frame;
        ASSERT_EQ(engine.FindObjectsOfType<Numbered>().size(), live.size());
        ASSERT_EQ(engine.ComponentCount(), base + live.size());
    }
}

// The frame walks only the components with work in a phase, yet starts every live component as a walk
// over all of them would: before its first update, and in registration order with the others.
TEST(EnginePhases, OnlyComponentsWithWorkAreCalledAndStartsKeepTheirOrder) {
    engine::Engine engine;
    calls.clear();
    auto* a = engine::GameObject::Create("A");
    a->AddComponent<Waker>();
    engine.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"waker start", "waker update"}));

    calls.clear();
    auto* sleeper = engine::GameObject::Create("Sleeper", nullptr, false);
    sleeper->AddComponent<Idle>().label = "sleeper";
    sleeper->AddComponent<Late>();
    a->GetComponent<Waker>()->later = sleeper;
    auto* b = engine::GameObject::Create("B");
    b->AddComponent<Idle>().label = "b";
    engine.StepFrames(1);
    // B starts at the frame's first walk; the sleeper, woken in the update walk, starts in that walk.
    EXPECT_EQ(calls, (std::vector<std::string>{"b start", "waker update", "sleeper start", "late start",
                                               "late late"}));
    calls.clear();
    engine.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"waker update", "late late"}));

    // In a quiet frame (everything live has started), sleepers registered before and after the waker,
    // woken in its update: the later one starts in that walk, the earlier one at the next frame's start.
    auto* before = engine::GameObject::Create("Before", nullptr, false);
    before->AddComponent<Idle>().label = "before";
    auto* waker = engine::GameObject::Create("Waker2");
    auto& w = waker->AddComponent<Waker>(); // a second waker, registered after "before"
    auto* after = engine::GameObject::Create("After", nullptr, false);
    after->AddComponent<Idle>().label = "after";
    engine.StepFrames(1); // the new waker starts; then the frame is quiet
    calls.clear();
    w.later = after;
    engine.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"waker update", "waker update", "after start", "late late"}));
    calls.clear();
    w.later = before;
    engine.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"waker update", "waker update", "late late"}));
    calls.clear();
    engine.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"before start", "waker update", "waker update", "late late"}));
}

// A component woken behind the walk waits for the next frame's start; the list of those still to start
// is squeezed at the end of a frame once enough of it is gone, and the woken one must still start then,
// in order with one woken ahead of its place.
TEST(EnginePhases, AComponentWokenBehindTheWalkStartsNextFrameAcrossASqueezeOfThePendingList) {
    engine::Engine engine;
    calls.clear();
    std::vector<engine::GameObject*> idle; // never activated: they only wait in the pending list
    for (int k = 0; k < 40; ++k) {
        auto* o = engine::GameObject::Create("Idle", nullptr, false);
        o->AddComponent<Idle>().label = "idle";
        idle.push_back(o);
    }
    auto* before = engine::GameObject::Create("Before", nullptr, false);
    before->AddComponent<Idle>().label = "before";
    auto& w = engine::GameObject::Create("Waker")->AddComponent<Waker>();
    auto* after = engine::GameObject::Create("After", nullptr, false);
    after->AddComponent<Idle>().label = "after";
    engine.StepFrames(1);
    calls.clear();
    w.later = before;
    for (auto* o : idle) engine::Destroy(o); // gone at the frame's end, before the squeeze
    engine.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"waker update"}));
    calls.clear();
    after->SetActive(true); // woken between frames, ahead of the waker
    engine.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"before start", "after start", "waker update"}));
}

} // namespace
