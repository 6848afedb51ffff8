#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lanes.h"
#include "engine/Time.h"
#include "spline/PathFollower.h"

namespace {

using engine::GameObject;
using spline::FollowWrap;
using spline::PathFollower;
using spline::SplinePath;

class Follower : public ::testing::Test {
protected:
    void SetUp() override {
        path = &GameObject::Create("path")->AddComponent<SplinePath>();
        path->SetPoints({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
        walker = &GameObject::Create("walker")->AddComponent<PathFollower>();
        walker->SetPath(path);
        walker->onEndReached.Connect([this] { ++ends; });
    }
    engine::Engine engine;
    SplinePath* path = nullptr;
    PathFollower* walker = nullptr;
    int ends = 0;
};

TEST_F(Follower, RunsAtItsSpeedAndRaisesTheEndOnce) {
    walker->followSpeed = 5.f; // 10 units in 2 s
    engine.Frame(0.5f / 3.f);  // frames at the longest step the clock allows
    engine.StepFrames(59);     // plus one second at 60 frames a second
    EXPECT_NEAR(walker->Percent(), (5.f / 30.f * 5.f + 5.f * 59.f / 60.f) / 10.f, 1e-3);
    EXPECT_EQ(ends, 0);
    engine.StepFrames(120);
    EXPECT_EQ(walker->Percent(), 1.0);
    EXPECT_EQ(ends, 1) << "raised once, not on every frame spent at the end";
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(0, 0, 10)), 0.f, 1e-3f);
    // Sent back and run out again, it raises the event again.
    walker->SetPercent(0.5);
    engine.StepFrames(90);
    EXPECT_EQ(ends, 2);
}

TEST_F(Follower, OffsetsFacingAndGameTime) {
    walker->followSpeed = 6.f;
    walker->motionOffset = {1.5f, 0.5f};
    walker->SetPercent(0.25);
    EXPECT_TRUE(walker->HasResult());
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(1.5f, 0.5f, 2.5f)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(walker->transform().forward(), glm::vec3(0, 0, 1)), 0.f, 1e-3f);
    engine::Time::timeScale = 0.5f;
    engine.Frame(0.1f);
    EXPECT_NEAR(walker->Percent(), 0.25 + 6.0 * 0.05 / 10.0, 1e-4) << "units per second of game time";
    walker->StopFollowing();
    engine.Frame(0.1f);
    EXPECT_NEAR(walker->Percent(), 0.28, 1e-4);
}

TEST_F(Follower, WrapsAndTurnsBack) {
    walker->followSpeed = 10.f;
    walker->wrapMode = FollowWrap::Loop;
    walker->SetPercent(0.9);
    engine.Frame(0.2f);
    EXPECT_NEAR(walker->Percent(), 0.1, 1e-4);
    EXPECT_EQ(ends, 1);
    walker->wrapMode = FollowWrap::PingPong;
    walker->SetPercent(0.9);
    engine.Frame(0.2f);
    EXPECT_NEAR(walker->Percent(), 0.9, 1e-4) << "bounced off the end";
    EXPECT_EQ(ends, 2);
    EXPECT_LT(walker->transform().forward().z, -0.99f) << "and faces back";
}

TEST_F(Follower, FollowsTheWorldPoseOfItsPathAndLosesAGonePath) {
    path->transform().SetLocalPosition({100, 0, 0});
    walker->SetPercent(0.5);
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(100, 0, 5)), 0.f, 1e-3f);
    const auto sample = path->Project({103, 0, 7});
    EXPECT_NEAR(sample.percent, 0.7, 1e-3);
    engine::Destroy(&path->gameObject());
    engine.StepFrames(1);
    EXPECT_FALSE(walker->HasResult());
    engine.StepFrames(1); // and updating without a path does nothing
}

// The world curve a follower runs on is rebuilt whenever its path moves or changes shape, and a follower
// given another path leaves the old one at once.
TEST_F(Follower, FollowsAPathThatMovesOrChangesAndAnotherPathWhenGivenOne) {
    walker->followSpeed = 6.f; // 0.1 of the path a frame of 1/6 s
    walker->SetPercent(0.2);
    engine.Frame(1.f / 6.f);
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(0, 0, 3)), 0.f, 1e-3f);

    path->transform().SetLocalPosition({0, 0, 20}); // the path moves under a walker halfway along it
    engine.Frame(1.f / 6.f);
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(0, 0, 24)), 0.f, 1e-3f);

    path->SetPoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}); // along x now, and twice as long
    engine.Frame(1.f / 6.f);                              // 1 unit on: 45 % of 20 units
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(9, 0, 20)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(walker->transform().forward(), glm::vec3(1, 0, 0)), 0.f, 1e-3f);

    auto* road = GameObject::Create("road");
    auto* other = &GameObject::Create("other", road)->AddComponent<SplinePath>();
    other->SetPoints({{0, 5, 0}, {0, 5, -30}});
    other->transform().SetLocalPosition({-4, 0, 0});
    walker->SetPath(other);
    engine.Frame(1.f / 6.f); // at the same percent, then 1 unit on: 14.5 units along this one
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(-4, 5, -14.5f)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(walker->transform().forward(), glm::vec3(0, 0, -1)), 0.f, 1e-3f);
    path->transform().SetLocalPosition({50, 0, 0}); // the old path moving no longer moves it
    engine.Frame(1.f / 6.f);
    EXPECT_NEAR(walker->transform().position().x, -4.f, 1e-3f);
    road->transform().SetLocalPosition({10, 0, 0}); // the new path's parent moves: so does the walker
    engine.Frame(1.f / 6.f);
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(6, 5, -16.5f)), 0.f, 1e-3f);
}

// On a straight road the heading stays the same frame after frame, and the follower does not write
// it again; whatever else changes what the rotation should be (another writer, the parent turned, a
// new parent or none, the way reversed) gets the rotation a fresh write gives, to the bit.
TEST_F(Follower, KeepsTheRotationOnlyWhileWhatItIsMadeFromStands) {
    walker->followSpeed = 0.5f;
    walker->SetPercent(0.1);
    auto* holder = GameObject::Create("holder");
    auto* twin = GameObject::Create("twin");
    const auto expectFresh = [&](const char* what) {
        SCOPED_TRACE(what);
        engine::Transform& t = walker->transform();
        twin->transform().SetParent(t.parent(), false);
        const float way = walker->followSpeed < 0.f ? -1.f : 1.f;
        twin->transform().SetRotation(
            engine::LookRotation(walker->Result().forward * way, walker->Result().up));
        const glm::quat want = twin->transform().localRotation(), got = t.localRotation();
        EXPECT_TRUE(engine::SameBits(got, want)) << got.w << " " << got.x << " " << got.y << " " << got.z;
        EXPECT_GT(glm::dot(t.forward(), glm::vec3(0, 0, way)), 0.999f);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing changed", [] {}},
        {"another writer turned it",
         [&] {
             walker->transform().SetRotation(engine::EulerToQuat({0.f, 90.f, 0.f}));
         }},
        {"under a turned parent",
         [&] {
             holder->transform().SetRotation(engine::EulerToQuat({0.f, 30.f, 0.f}));
             walker->transform().SetParent(&holder->transform());
         }},
        {"the parent turned",
         [&] {
             holder->transform().SetRotation(engine::EulerToQuat({0.f, -45.f, 0.f}));
         }},
        {"the parent turned straight",
         [&] { holder->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f)); }},
        {"back at the root", [&] { walker->transform().SetParent(nullptr); }},
        {"the way reversed", [&] { walker->followSpeed = -0.5f; }},
    };
    for (const Step& step : steps) {
        step.change();
        engine.Frame(1.f / 60.f);
        expectFresh(step.what);
        engine.Frame(1.f / 60.f);
        expectFresh(step.what);
    }
}

// In a paused game a walker stands where it stood; whatever moves or turns it meanwhile (its path moved
// or given new points, another path, another writer, its parent moved or turned, a new parent, a new
// offset, the way reversed, the turning switched off and on) places it where a walker put at its percent
// now is placed, and turns it so, to the bit.
TEST_F(Follower, AStandingWalkerIsPlacedAsAFreshOneWhateverMovedIt) {
    walker->followSpeed = 3.f;
    walker->motionOffset = {0.5f, 0.25f};
    auto* holder = GameObject::Create("holder");
    auto* twin = &GameObject::Create("twin")->AddComponent<PathFollower>();
    twin->follow = false;
    const auto expectFresh = [&](const char* what) {
        SCOPED_TRACE(what);
        engine::Transform& t = walker->transform();
        twin->transform().SetParent(t.parent(), false);
        twin->SetPath(walker->Path());
        twin->followSpeed = walker->followSpeed;
        twin->motionOffset = walker->motionOffset;
        twin->applyRotation = walker->applyRotation;
        twin->SetPercent(walker->Percent());
        const glm::vec3 want = twin->transform().localPosition(), got = t.localPosition();
        EXPECT_TRUE(engine::SameBits(got, want)) << got.x << " " << got.y << " " << got.z;
        EXPECT_TRUE(engine::SameBits(t.position(), twin->transform().position()));
        if (walker->applyRotation) {
            EXPECT_TRUE(engine::SameBits(t.localRotation(), twin->transform().localRotation()));
        }
    };
    engine.Frame(1.f / 6.f);
    const double standing = walker->Percent();
    auto* other = &GameObject::Create("other")->AddComponent<SplinePath>();
    other->SetPoints({{0, 5, 0}, {0, 5, -30}, {8, 5, -40}});
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing changed", [] {}},
        {"the path moved",
         [&] {
             path->transform().SetLocalPosition({2, 0, 7});
         }},
        {"new points",
         [&] {
             path->SetPoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 5}});
         }},
        {"another path", [&] { walker->SetPath(other); }},
        {"another writer",
         [&] {
             walker->transform().SetPosition({1, 2, 3});
         }},
        {"under a parent", [&] { walker->transform().SetParent(&holder->transform(), false); }},
        {"the parent moved",
         [&] {
             holder->transform().SetLocalPosition({-3, 0, 1});
         }},
        {"the parent turned",
         [&] {
             holder->transform().SetRotation(engine::EulerToQuat({0.f, 30.f, 0.f}));
         }},
        {"a new parent",
         [&] {
             auto* next = GameObject::Create("next");
             next->transform().SetLocalPosition({4, 1, 0});
             walker->transform().SetParent(&next->transform(), false);
             twin->transform().SetParent(nullptr, false);
             engine::Destroy(holder); // gone at the end of the frame: the next one's parent is new
             holder = next;
         }},
        {"a new offset",
         [&] {
             walker->motionOffset = {-1.f, 0.f};
         }},
        {"another writer turned it",
         [&] {
             walker->transform().SetRotation(engine::EulerToQuat({0.f, 90.f, 0.f}));
         }},
        {"the way reversed", [&] { walker->followSpeed = -3.f; }},
        {"not turned", [&] { walker->applyRotation = false; }},
        {"turned again",
         [&] {
             walker->transform().SetRotation(engine::EulerToQuat({0.f, 45.f, 0.f}));
             walker->applyRotation = true;
         }},
    };
    for (const Step& step : steps) {
        step.change();
        engine.Frame(0.f);
        expectFresh(step.what);
        engine.Frame(0.f);
        expectFresh(step.what);
    }
    EXPECT_EQ(walker->Percent(), standing);
}

} // namespace
