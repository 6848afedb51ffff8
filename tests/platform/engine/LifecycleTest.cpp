/*
 * Drives the engine one frame at a time and checks when component callbacks run, when handles go
 * empty and what type look-ups return. A component that overrides each callback appends
 * "id.Callback" to one shared list, which the tests compare with an expected sequence or count.
 * The fixture builds a fresh engine per test and empties the list first; game objects are then
 * created without being handed that engine. Activation reaches the list at once, while starts,
 * updates and destruction need a frame to be run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

// Shared by the probes and the tests, as components are built inside AddComponent and have no
// other route back to the test body.
std::vector<std::string> calls;

// Tags each entry with its id, so "p" gives "p.Awake", and records nothing else; a callback
// missing from the list did not run.
struct Probe : engine::Component {
    std::string id;
    explicit Probe(std::string id) : id(std::move(id)) {}
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    // The engine member is already constructed here, so entries left by the previous test, its
    // engine's teardown included, are dropped before the body starts.
    void SetUp() override { calls.clear(); }
    engine::Engine engine;
};

// An object destroyed between frames still gets one full round of updates: the second frame runs
// FixedUpdate, Update and LateUpdate before OnDisable and OnDestroy. Awake, OnEnable and Start
// appear once, in the first round only.
TEST_F(Lifecycle, CallbackOrderOverAFrameAndDestruction) {
    auto* go = engine::GameObject::Create("a");
    go->AddComponent<Probe>("p");
    engine.Frame(0.02f);
    engine::Destroy(go);
    EXPECT_EQ(calls.back(), "p.LateUpdate") << "destroy is deferred";
    engine.Frame(0.02f);
    const std::vector<std::string> expected = {
        "p.Awake",  "p.OnEnable",   "p.Start",     "p.FixedUpdate", "p.Update",    "p.LateUpdate",
        "p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"};
    EXPECT_EQ(calls, expected);
}

// Awake runs once, while OnEnable repeats with each activation. Start is absent from the expected
// list because no frame runs after the object becomes active.
TEST_F(Lifecycle, InactiveObjectsWakeOnFirstActivationOnly) {
    auto* go = engine::GameObject::Create("a", nullptr, false);
    go->AddComponent<Probe>("p");
    engine.StepFrames(2);
    EXPECT_TRUE(calls.empty()) << "an inactive object neither wakes nor updates";
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    const std::vector<std::string> expected = {"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable"};
    EXPECT_EQ(calls, expected);
}

// Activity is inherited without being overwritten: the child keeps its own active flag while the
// parent's state silences it.
TEST_F(Lifecycle, DisabledParentStopsChildrenAndDestroyTakesThem) {
    auto* parent = engine::GameObject::Create("parent");
    auto* child = engine::GameObject::Create("child", parent);
    auto& probe = child->AddComponent<Probe>("c");
    engine.Frame(1.f / 60);
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // Drops the first frame's entries and the OnDisable caused by deactivating the parent, so what
    // follows is only what happens while inactive.
    calls.clear();
    engine.StepFrames(3);
    EXPECT_TRUE(calls.empty());
    engine::Handle<Probe> handle(&probe);
    EXPECT_TRUE(handle.Is(&probe));
    EXPECT_FALSE(handle.Is(nullptr));
    engine::Destroy(parent);
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    engine.Frame(1.f / 60);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle.Is(&probe)) << "a handle to a destroyed object names it no more";
    // No second OnDisable comes with destruction, because the component was already disabled
    // through its parent.
    EXPECT_EQ(calls, std::vector<std::string>{"c.OnDestroy"});
    // A new object may take the freed place: the old handle still names nothing.
    auto& other = engine::GameObject::Create("other")->AddComponent<Probe>("o");
    engine::Handle<Probe> toOther(&other);
    EXPECT_TRUE(toOther.Is(&other));
    EXPECT_FALSE(handle.Is(&other));
    EXPECT_FALSE(engine::Handle<Probe>().Is(&other));
}

// A component's handle reads its game object's state from its own record, which the object keeps in step:
// pooling the object reaches the handles to its components, taken before or after they were attached.
TEST_F(Lifecycle, AComponentsHandleFollowsItsObjectsPooling) {
    struct SelfHeld : engine::Component {
        // The initializer runs during construction, before AddComponent can attach the component,
        // so this handle records the state of a component with no game object yet.
        engine::Handle<SelfHeld> self{this}; // taken before it is attached
    };
    auto* go = engine::GameObject::Create("a");
    auto& probe = go->AddComponent<Probe>("p");
    engine::Handle<Probe> before(&probe);
    probe.InvalidateHandles(); // an attached component's handles follow its object's generation only
    EXPECT_TRUE(before);
    go->InvalidateHandles();
    EXPECT_FALSE(before) << "pooling the object empties the handles to its components";
    // The component is still alive, so the look-up that skips the generation check finds it even
    // though the handle tests empty. Once the object is really destroyed, the same call gives
    // null.
    EXPECT_EQ(before.GetIgnoringGeneration(), &probe);
    engine::Handle<Probe> after(&probe);
    EXPECT_TRUE(after);
    auto& held = go->AddComponent<SelfHeld>();
    EXPECT_FALSE(held.self) << "taken in the object's first generation, attached in its second";
    engine::Handle<SelfHeld> attached(&held);
    EXPECT_TRUE(attached);
    go->InvalidateHandles();
    EXPECT_FALSE(after);
    EXPECT_FALSE(attached);
    engine::Destroy(go);
    engine.Frame(1.f / 60);
    EXPECT_EQ(after.GetIgnoringGeneration(), nullptr);
}

// A 0.1 s frame yields five fixed steps, 0.02 s each. At scale 0 no time accumulates and the count
// stays 5; at scale 2 the frame is worth 0.2 s, adding ten steps for 15.
TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    auto* go = engine::GameObject::Create("a");
    go->AddComponent<Probe>("p");
    auto fixedCount = [] { return std::count(calls.begin(), calls.end(), "p.FixedUpdate"); };
    engine.Frame(0.1f);
    EXPECT_EQ(fixedCount(), 5);
    engine::Time::timeScale = 0.f;
    engine.Frame(0.1f);
    EXPECT_EQ(fixedCount(), 5) << "time scale 0 stops fixed steps";
    engine::Time::timeScale = 2.f;
    engine.Frame(0.1f);
    EXPECT_EQ(fixedCount(), 15);
}

// With the local position kept instead, b would land at (15, 0, 0): its offset (0, 0, 5) turned by
// the parent's yaw to +x, then moved by 10. Staying at x 0, z 5 shows the local pose was
// recomputed.
TEST_F(Lifecycle, ReparentingKeepsWorldPose) {
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    b->transform().SetLocalPosition({0, 0, 5});
    b->transform().SetParent(&a->transform());
    EXPECT_NEAR(b->transform().position().z, 5.f, 1e-4f);
    EXPECT_NEAR(b->transform().position().x, 0.f, 1e-4f);
    EXPECT_TRUE(b->transform().IsChildOf(a->transform()));
    EXPECT_EQ(a->children().size(), 1u);
    const glm::vec3 f = a->transform().forward();
    EXPECT_NEAR(f.x, 1.f, 1e-5f) << "yaw 90 turns forward to +x";
    EXPECT_NEAR(a->transform().eulerAngles().y, 90.f, 1e-3f);
}

} // namespace

namespace {
// An interface reached by a cross-cast, laid out after a base with data of its own, so its part does
// not start where the Component part does.
struct Padding {
    virtual ~Padding() = default;
    double filler[3] = {};
};
// Unrelated to Component, so a component pointer reaches it only through a run-time cast that also
// adjusts the address.
struct Speaker {
    virtual ~Speaker() = default;
    virtual int Says() const = 0;
};
struct Loud : engine::Component, Padding, Speaker {
    int Says() const override { return 1; }
};
struct Quiet : engine::Component {};
// Makes a look-up for Loud match a derived class, and its different answer tells which object was
// found.
struct Louder : Loud {
    int Says() const override { return 2; }
};
} // namespace

TEST_F(Lifecycle, LookUpsByTypeFindBasesInterfacesAndNothingElseOnEveryObject) {
    // Each class is looked up more than once, so the answers remembered from the first look-up are
    // tried too; a component without the interface comes first on one object.
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        auto* go = engine::GameObject::Create("o" + std::to_string(i));
        go->AddComponent<Quiet>();
        if (i == 1) go->AddComponent<Louder>();
        else go->AddComponent<Loud>();
        objects.push_back(go);
    }
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto* go = objects[i];
            Speaker* speaker = go->GetComponent<Speaker>();
            ASSERT_NE(speaker, nullptr);
            auto* loud = go->GetComponent<Loud>();
            // Comparing addresses catches a pointer that was reinterpreted or given another
            // class's offset, which a null check would miss.
            EXPECT_EQ(speaker, dynamic_cast<Speaker*>(loud)) << "the interface part of the same component";
            EXPECT_EQ(speaker->Says(), i == 1 ? 2 : 1);
            EXPECT_EQ(go->GetComponent<Louder>() != nullptr, i == 1);
            EXPECT_EQ(go->GetComponents<Speaker>().size(), 1u);
            // Every component matches the base type, so the first one attached is returned.
            EXPECT_EQ(go->GetComponent<engine::Component>(), go->GetComponent<Quiet>());
        }
    EXPECT_EQ(engine.FindObjectsOfType<Speaker>().size(), 3u);
    EXPECT_EQ(engine.FindObjectsOfType<Louder>().size(), 1u);
}
