#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Collider;
using engine::GameObject;

std::vector<std::string> events;

// Logs every contact it hears as "<own name> <kind> <other name>".
struct Listener : engine::Component {
    bool gone = false;
    void Log(const char* kind, Collider& other) {
        EXPECT_FALSE(gone) << "a contact reached a destroyed object";
        events.push_back(name() + " " + kind + " " + other.name());
    }
    void OnTriggerEnter(Collider& c) override { Log("enter", c); }
    void OnTriggerStay(Collider& c) override { Log("stay", c); }
    void OnTriggerExit(Collider& c) override { Log("exit", c); }
    void OnDestroy() override { gone = true; }
};

class TriggerContacts : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    // One frame of 0.02 s is one fixed step.
    std::vector<std::string> Step() {
        events.clear();
        engine.Frame(0.02f);
        return events;
    }
    GameObject* Ball(const std::string& name, glm::vec3 at, float radius, bool trigger) {
        auto* o = GameObject::Create(name);
        o->transform().SetLocalPosition(at);
        auto& c = o->AddComponent<engine::SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        o->AddComponent<Listener>();
        return o;
    }
    engine::Engine engine;
};

using Events = std::vector<std::string>;

TEST_F(TriggerContacts, EnterStayExitOncePerStepOnBothSides) {
    Ball("zone", {0, 0, 0}, 1.f, true);
    GameObject* mover = Ball("mover", {-5, 0, 0}, 0.5f, false);
    struct Row {
        float x;
        Events expected;
    };
    const std::vector<Row> table = {
        {-5.f, {}},
        {-1.2f, {"zone enter mover", "mover enter zone"}},
        {0.f, {"zone stay mover", "mover stay zone"}},
        {1.2f, {"zone stay mover", "mover stay zone"}},
        {1.6f, {"zone exit mover", "mover exit zone"}},
        {5.f, {}},
        {0.f, {"zone enter mover", "mover enter zone"}},
    };
    for (const Row& row : table) {
        mover->transform().SetLocalPosition({row.x, 0.f, 0.f});
        EXPECT_EQ(Step(), row.expected) << "at x = " << row.x;
    }
    events.clear();
    engine.Frame(0.06f); // three fixed steps in one frame
    EXPECT_EQ(std::count(events.begin(), events.end(), "zone stay mover"), 3);
}

TEST_F(TriggerContacts, HeightCountsSoAFlierOverAGroundTriggerTouchesNothing) {
    auto* ground = GameObject::Create("camp");
    auto& box = ground->AddComponent<engine::BoxCollider>();
    box.size = {10.f, 0.2f, 10.f};
    box.isTrigger = true;
    ground->AddComponent<Listener>();
    GameObject* plane = Ball("plane", {-8, 6, 0}, 0.5f, false);
    GameObject* walker = Ball("walker", {-8, 0.5f, 0}, 0.5f, false);
    Events all;
    for (float x = -8.f; x <= 8.f; x += 0.5f) {
        plane->transform().SetLocalPosition({x, 6.f, 0.f});
        walker->transform().SetLocalPosition({x, 0.5f, 0.f});
        for (auto& e : Step()) all.push_back(e);
    }
    for (auto& e : all) EXPECT_EQ(e.find("plane"), std::string::npos) << e;
    EXPECT_EQ(std::count(all.begin(), all.end(), "camp enter walker"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "camp exit walker"), 1);
}

TEST_F(TriggerContacts, DisablingOrDeactivatingEndsTheContactAtOnce) {
    Ball("zone", {0, 0, 0}, 1.f, true);
    GameObject* mover = Ball("mover", {0, 0, 0}, 0.5f, false);
    auto* collider = mover->GetComponent<engine::SphereCollider>();
    Step();
    events.clear();
    collider->SetEnabled(false);
    EXPECT_EQ(events, (Events{"zone exit mover", "mover exit zone"}));
    EXPECT_EQ(Step(), Events{});
    collider->SetEnabled(true);
    EXPECT_EQ(Step(), (Events{"zone enter mover", "mover enter zone"}));

    events.clear();
    mover->SetActive(false);
    EXPECT_EQ(events, Events{"zone exit mover"}) << "an inactive object hears nothing";
    EXPECT_EQ(Step(), Events{});
    mover->SetActive(true);
    EXPECT_EQ(Step(), (Events{"zone enter mover", "mover enter zone"}));
}

TEST_F(TriggerContacts, DestroyingEndsTheContactWithoutCallingTheDestroyedObject) {
    Ball("zone", {0, 0, 0}, 1.f, true);
    GameObject* mover = Ball("mover", {0, 0, 0}, 0.5f, false);
    GameObject::Create("child", mover)->AddComponent<engine::SphereCollider>().radius = 0.2f;
    Step();
    Step();
    events.clear();
    engine::Destroy(mover);
    engine.Frame(0.02f); // this frame's step, then the destruction at its end
    // An object queued for destruction hears nothing more; the zone hears both colliders leave.
    const Events expected = {"zone stay mover", "zone stay child", "zone exit mover", "zone exit child"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerContacts, ACollapsingBodyAndLateCollidersMeetTriggersToo) {
    auto* pad = GameObject::Create("pad");
    auto& box = pad->AddComponent<engine::BoxCollider>();
    box.size = {4.f, 0.2f, 4.f};
    box.isTrigger = true;
    pad->AddComponent<Listener>();
    GameObject* corpse = Ball("corpse", {0, 3, 0}, 0.25f, false);
    corpse->AddComponent<engine::Rigidbody>();
    Events all;
    for (int i = 0; i < 60; ++i)
        for (auto& e : Step()) all.push_back(e);
    EXPECT_EQ(std::count(all.begin(), all.end(), "pad enter corpse"), 1) << "it falls through the pad";
    EXPECT_EQ(std::count(all.begin(), all.end(), "pad exit corpse"), 1);

    // Built inactive, activated later; and a collider destroyed on its own.
    auto* late = GameObject::Create("late", nullptr, false);
    late->AddComponent<engine::SphereCollider>().radius = 0.5f;
    late->AddComponent<Listener>();
    EXPECT_EQ(Step(), Events{});
    late->SetActive(true);
    EXPECT_EQ(Step(), (Events{"pad enter late", "late enter pad"}));
    engine::Destroy(late->GetComponent<engine::SphereCollider>());
    engine.Frame(0.02f);
    EXPECT_EQ(events.back(), "late exit pad");
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerContacts, ATriggerSwitchedOnUnderASleepingBodyEntersIt) {
    auto* ground = GameObject::Create("ground");
    ground->AddComponent<engine::BoxCollider>().size = {10.f, 1.f, 10.f};
    ground->transform().SetLocalPosition({0, -0.5f, 0});
    GameObject* body = Ball("body", {0, 1, 0}, 0.25f, false);
    auto& rb = body->AddComponent<engine::Rigidbody>();
    for (int i = 0; i < 200; ++i) Step();
    ASSERT_TRUE(rb.IsSleeping());
    GameObject* zone = Ball("zone", {0, 0.3f, 0}, 0.2f, true); // clear of the ground
    auto* sphere = zone->GetComponent<engine::SphereCollider>();
    sphere->SetEnabled(false);
    Step();
    sphere->SetEnabled(true);
    EXPECT_EQ(Step(), (Events{"body enter zone", "zone enter body"}));
    EXPECT_EQ(Step(), (Events{"body stay zone", "zone stay body"}));
    EXPECT_TRUE(rb.IsSleeping()) << "a trigger does not wake what it touches";
}

TEST_F(TriggerContacts, ShrinkingOutOfContactExitsAndGrowingUnderABodyEnters) {
    GameObject* zone = Ball("zone", {0, 0, 0}, 1.f, true);
    Ball("body", {1.4f, 0, 0}, 0.5f, false);
    auto* sphere = zone->GetComponent<engine::SphereCollider>();
    EXPECT_EQ(Step(), (Events{"zone enter body", "body enter zone"}));
    sphere->radius = 0.5f;
    EXPECT_EQ(Step(), (Events{"zone exit body", "body exit zone"}));
    zone->transform().SetLocalScale(glm::vec3(2.f)); // radius 0.5 at scale 2 reaches 1.0
    EXPECT_EQ(Step(), (Events{"zone enter body", "body enter zone"}));
}

// A capsule's or a box's dimensions changed with nothing else (the object standing still) reshape it at
// the next step: each row changes one field and tells whether the zone then reaches the ball above it.
TEST_F(TriggerContacts, ACapsuleOrBoxResizedInPlaceMeetsAsItsNewSize) {
    auto* zone = GameObject::Create("zone");
    auto& capsule = zone->AddComponent<engine::CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.radius = 0.25f;
    capsule.height = 2.f; // reaches up to 1.0
    zone->AddComponent<Listener>();
    Ball("ball", {0, 1.6f, 0}, 0.25f, false); // reaches down to 1.35
    engine::BoxCollider* box = nullptr;
    struct Row {
        const char* what;
        std::function<void()> change;
        bool touching;
    };
    const Row table[] = {
        {"as built", [] {}, false},
        {"the capsule taller", [&] { capsule.height = 3.f; }, true},
        {"laid along x", [&] { capsule.direction = 0; }, false},
        {"wider", [&] { capsule.radius = 1.4f; }, true},
        {"a flat box instead",
         [&] {
             capsule.SetEnabled(false);
             box = &zone->AddComponent<engine::BoxCollider>();
             box->isTrigger = true;
             box->size = {3.f, 1.f, 3.f};
         },
         false},
        {"the box taller", [&] { box->size = {1.f, 3.f, 1.f}; }, true},
        {"the box lower again", [&] { box->size = {1.f, 2.f, 1.f}; }, false},
    };
    for (const Row& row : table) {
        row.change();
        Step();
        const Events now = Step();
        EXPECT_EQ(std::count(now.begin(), now.end(), "ball stay zone"), row.touching ? 1 : 0) << row.what;
    }
}

TEST_F(TriggerContacts, AListenerThatEndsAContactMidStepGetsItsExitOnce) {
    GameObject* zone = Ball("zone", {0, 0, 0}, 1.f, true);
    Ball("a", {0.5f, 0, 0}, 0.2f, false);
    struct SwitchOff : engine::Component {
        void OnTriggerEnter(Collider&) override { gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false); }
    };
    zone->AddComponent<SwitchOff>();
    const Events got = Step();
    EXPECT_EQ(got, (Events{"zone enter a", "zone exit a", "a exit zone"}))
        << "the other side does not hear an enter after the exit";
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerContacts, ColliderShapesAndOffsetsMeetAsTheyLook) {
    auto* box = GameObject::Create("box");
    auto& b = box->AddComponent<engine::BoxCollider>();
    b.size = {2.f, 2.f, 2.f};
    b.isTrigger = true;
    box->AddComponent<Listener>();
    box->transform().SetEulerAngles({0.f, 45.f, 0.f});
    auto* capsule = GameObject::Create("capsule");
    auto& c = capsule->AddComponent<engine::CapsuleCollider>();
    c.radius = 0.25f;
    c.height = 2.f;
    c.center = {0.f, 0.f, 0.f};
    capsule->AddComponent<Listener>();
    // The box turned 45 degrees reaches sqrt(2) along x; an upright capsule of radius 0.25 touches it
    // from 1.6 but not from 1.7.
    capsule->transform().SetLocalPosition({1.7f, 0.f, 0.f});
    EXPECT_EQ(Step(), Events{});
    capsule->transform().SetLocalPosition({1.6f, 0.f, 0.f});
    EXPECT_EQ(Step(), (Events{"box enter capsule", "capsule enter box"}));
    // A centre offset moves the shape, not the object.
    c.center = {0.f, 0.f, 5.f};
    EXPECT_EQ(Step(), (Events{"box exit capsule", "capsule exit box"}));
}

TEST_F(TriggerContacts, CollidersOfOneBodyDoNotTouchEachOther) {
    auto* hero = GameObject::Create("hero");
    hero->AddComponent<engine::CapsuleCollider>();
    auto& rb = hero->AddComponent<engine::Rigidbody>();
    rb.useGravity = false;
    auto* range = GameObject::Create("range", hero);
    auto& r = range->AddComponent<engine::SphereCollider>();
    r.radius = 3.f;
    r.isTrigger = true;
    range->AddComponent<Listener>();
    Ball("enemy", {2, 0, 0}, 0.5f, false);
    EXPECT_EQ(Step(), (Events{"range enter enemy", "enemy enter range"}));
}

} // namespace

namespace {

// Contacts are worked out only for objects with a listening component; one that gets its first listener
// while it already overlaps something hears of it from the next step on, as an enter.
TEST_F(TriggerContacts, OnlyObjectsWithAListenerAreTestedAndALateListenerHearsAnEnter) {
    auto* quiet = GameObject::Create("quiet");
    auto& q = quiet->AddComponent<engine::SphereCollider>();
    q.isTrigger = true;
    auto* other = GameObject::Create("other");
    other->AddComponent<engine::SphereCollider>().isTrigger = true;
    EXPECT_EQ(Step(), Events{});
    EXPECT_EQ(Step(), Events{});
    quiet->AddComponent<Listener>();
    EXPECT_EQ(Step(), (Events{"quiet enter other"}));
    EXPECT_EQ(Step(), (Events{"quiet stay other"}));
}

struct Quiet : engine::Component {};
struct Busy : engine::Component {
    void Update() override {}
    void OnTriggerStay(Collider&) override {}
};
class Hidden : public engine::Component {
    void LateUpdate() override {} // private: still work
};
static_assert(engine::WorkOf<Quiet>() == 0);
static_assert(engine::WorkOf<Busy>() == (engine::WorkUpdate | engine::WorkTriggers));
static_assert(engine::WorkOf<Hidden>() == engine::WorkLateUpdate);
static_assert(engine::WorkOf<engine::SphereCollider>() == 0);

} // namespace

namespace {

// A listener that ends another contact during the step's deliveries: that contact's exit is its last word
// in the step, even when its own turn to hear "stay" comes later in the same pass.
TEST_F(TriggerContacts, AContactEndedByAnEarlierListenerHearsNoStayAfterItsExit) {
    GameObject* zone = Ball("zone", {0, 0, 0}, 1.f, true);
    Ball("a", {0.5f, 0, 0}, 0.2f, false);
    GameObject* b = Ball("b", {-0.5f, 0, 0}, 0.2f, false);
    struct SwitchOffB : engine::Component {
        GameObject* victim = nullptr;
        void OnTriggerStay(Collider& other) override {
            if (victim && other.name() == "a") victim->GetComponent<engine::SphereCollider>()->SetEnabled(false);
            victim = nullptr;
        }
    };
    EXPECT_EQ(Step().size(), 4u); // the enters
    zone->AddComponent<SwitchOffB>().victim = b;
    const Events got = Step();
    const auto exitAt = std::find(got.begin(), got.end(), "zone exit b");
    ASSERT_NE(exitAt, got.end());
    EXPECT_EQ(std::find(exitAt, got.end(), "zone stay b"), got.end()) << ::testing::PrintToString(got);
    EXPECT_EQ(std::find(exitAt, got.end(), "b stay zone"), got.end()) << ::testing::PrintToString(got);
}

} // namespace

// Round shapes meet when their cores (a segment for a capsule, a point for a sphere) come within the sum
// of their radii, whatever their turn; a box meets a large range whether it lies deep inside or near its
// edge, and not when it lies beyond.
TEST_F(TriggerContacts, CapsulesSpheresAndBoxesMeetAtTheirSurfaces) {
    struct Row {
        const char* what;
        glm::vec3 at, euler; // the second shape's place and turn
        bool touches;
    };
    auto* first = GameObject::Create("first");
    auto& a = first->AddComponent<engine::CapsuleCollider>();
    a.radius = 0.5f;
    a.height = 4.f; // cap centres at y = -1.5 and 1.5
    a.center = {0.f, 0.f, 0.f};
    a.isTrigger = true;
    first->AddComponent<Listener>();
    auto* second = GameObject::Create("second");
    auto& b = second->AddComponent<engine::CapsuleCollider>();
    b.radius = 0.25f;
    b.height = 2.f; // cap centres 0.75 from its middle
    b.center = {0.f, 0.f, 0.f};
    second->AddComponent<Listener>();
    const Row rows[] = {
        {"side by side, apart", {0.76f, 0.f, 0.f}, {0.f, 0.f, 0.f}, false},
        {"side by side, touching", {0.74f, 0.f, 0.f}, {0.f, 0.f, 0.f}, true},
        {"end to end, apart", {0.f, 3.01f, 0.f}, {0.f, 0.f, 0.f}, false},
        {"end to end, touching", {0.f, 2.99f, 0.f}, {0.f, 0.f, 0.f}, true},
        {"crossing, lying flat beside", {0.f, 0.f, 0.76f}, {0.f, 0.f, 90.f}, false},
        {"crossing, lying flat touching", {0.f, 0.f, 0.74f}, {0.f, 0.f, 90.f}, true},
        {"lying above the top cap", {0.f, 2.26f, 0.f}, {0.f, 0.f, 90.f}, false},
        {"lying on the top cap", {0.f, 2.24f, 0.f}, {0.f, 0.f, 90.f}, true},
    };
    for (const Row& row : rows) {
        second->transform().SetLocalPosition(row.at);
        second->transform().SetEulerAngles(row.euler);
        Step();
        Step();
        const bool touching = std::count(events.begin(), events.end(), "first stay second") == 1;
        EXPECT_EQ(touching, row.touches) << row.what;
    }

    // A sphere against the capsule, and a small box inside, at and beyond the edge of a large range.
    engine::Destroy(second);
    auto* ball = Ball("ball", {0.f, 2.24f + 0.25f, 0.f}, 0.5f, false);
    Step();
    EXPECT_EQ(Step(), (Events{"first stay ball", "ball stay first"})) << "the ball rests on the top cap";
    ball->transform().SetLocalPosition({0.f, 2.51f, 0.f});
    Step();
    EXPECT_EQ(Step(), Events{});
    engine::Destroy(ball);
    a.radius = 10.f;
    auto* box = GameObject::Create("box");
    auto& c = box->AddComponent<engine::BoxCollider>();
    c.size = {1.f, 1.f, 1.f};
    box->AddComponent<Listener>();
    const Row boxes[] = {
        {"deep inside", {3.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, true},
        {"face on the surface", {10.45f, 0.f, 0.f}, {0.f, 0.f, 0.f}, true},
        {"just beyond the face", {10.6f, 0.f, 0.f}, {0.f, 0.f, 0.f}, false},
        {"turned, its edge reaching in", {10.6f, 0.f, 0.f}, {0.f, 45.f, 0.f}, true},
        {"far", {30.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, false},
    };
    for (const Row& row : boxes) {
        box->transform().SetLocalPosition(row.at);
        box->transform().SetEulerAngles(row.euler);
        Step();
        Step();
        const bool touching = std::count(events.begin(), events.end(), "first stay box") == 1;
        EXPECT_EQ(touching, row.touches) << row.what;
    }
}

namespace {

// Triggers on layers the game keeps apart hear nothing of each other; the layer matrix or a layer changed
// in play ends or starts their contact at the next step, with an exit or an enter.
TEST_F(TriggerContacts, IgnoredLayersHearNothingUntilTheyMeetAgain) {
    GameObject* zone = Ball("zone", {0, 0, 0}, 1.f, true);
    GameObject* mover = Ball("mover", {0.5f, 0, 0}, 0.5f, true);
    zone->layer = 8;
    mover->layer = 9;
    engine::Physics::IgnoreLayerCollision(8, 9, true);
    engine::Physics::IgnoreLayerCollision(8, 10, true);
    struct Row {
        const char* change;
        Events expected;
    };
    const std::vector<Row> table = {
        {"", {}},
        {"meet", {"zone enter mover", "mover enter zone"}},
        {"", {"zone stay mover", "mover stay zone"}},
        {"mover to 10", {"zone exit mover", "mover exit zone"}},
        {"", {}},
        {"mover to 9", {"zone enter mover", "mover enter zone"}},
        {"ignore", {"zone exit mover", "mover exit zone"}},
    };
    for (const Row& row : table) {
        const std::string change = row.change;
        if (change == "meet") engine::Physics::IgnoreLayerCollision(8, 9, false);
        if (change == "ignore") engine::Physics::IgnoreLayerCollision(8, 9, true);
        if (change == "mover to 10") mover->layer = 10;
        if (change == "mover to 9") mover->layer = 9;
        EXPECT_EQ(Step(), row.expected) << row.change;
    }
    engine::Physics::IgnoreLayerCollision(8, 9, false);
    engine::Physics::IgnoreLayerCollision(8, 10, false);
}

} // namespace

namespace {

// Objects resting together keep their pairs from step to step (nothing finds them again): one that leaves
// the world takes exactly its own pairs along, whichever order the others leave and come back in. Every
// two live balls overlap and listen, so each step has one stay per ball and live neighbour.
TEST_F(TriggerContacts, ALeavingObjectTakesOnlyItsOwnPairsAlong) {
    std::vector<GameObject*> balls;
    for (int i = 0; i < 6; ++i)
        balls.push_back(Ball("b" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0}, 1.f, true));
    auto collider = [&](int i) { return balls[static_cast<std::size_t>(i)]->GetComponent<engine::SphereCollider>(); };
    auto stays = [](const Events& e) {
        return std::count_if(e.begin(), e.end(), [](const std::string& s) { return s.find(" stay ") != std::string::npos; });
    };
    for (int i = 0; i < 4; ++i) Step(); // at rest
    EXPECT_EQ(stays(Step()), 6 * 5);
    collider(2)->SetEnabled(false);
    EXPECT_EQ(stays(Step()), 5 * 4) << "b2 disabled";
    balls[5]->SetActive(false);
    collider(0)->SetEnabled(false);
    EXPECT_EQ(stays(Step()), 3 * 2) << "b5 inactive, b0 disabled";
    collider(2)->SetEnabled(true);
    const Events back = Step();
    EXPECT_EQ(std::count(back.begin(), back.end(), "b2 enter b1"), 1);
    EXPECT_EQ(stays(back), 3 * 2) << "b2 back";
    EXPECT_EQ(stays(Step()), 4 * 3);
    engine::Destroy(balls[1]);
    Step();
    EXPECT_EQ(stays(Step()), 3 * 2) << "b1 destroyed";
    balls[5]->SetActive(true);
    collider(0)->SetEnabled(true);
    Step();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stays(Step()), 5 * 4) << "all but b1 back, step " << i;
}

} // namespace
