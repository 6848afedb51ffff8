/*
 * Checks when coroutines started on a component advance, wait and stop. Runner's routines leave
 * their progress in steps and finished, and each test starts one, advances the engine by whole
 * frames and compares the two. The routines run only as the engine steps, so the expected values
 * come from counting frames.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

struct Runner : engine::Component {
    int steps = 0;
    bool finished = false;
    engine::Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            co_await engine::NextFrame{};
        }
        finished = true;
    }
    engine::Routine Seconds(float s) {
        co_await engine::WaitForSeconds{s};
        finished = true;
    }
    engine::Routine Realtime(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        finished = true;
    }
    engine::Routine Nested() {
        co_await Frames(2);
        ++steps;
    }
};

class Routines : public ::testing::Test {
protected:
    engine::Engine engine;
    // Initialised after engine, as members are in declaration order, so the object is created
    // while an engine exists.
    Runner& runner = engine::GameObject::Create("r")->AddComponent<Runner>();
};

TEST_F(Routines, FirstPartRunsAtOnceThenOneStepAFrame) {
    runner.StartCoroutine(runner.Frames(3));
    EXPECT_EQ(runner.steps, 1);
    engine.Frame(1.f / 60);
    EXPECT_EQ(runner.steps, 2);
    engine.StepFrames(2);
    // The third step came on the first of these two frames; the second only leaves the loop and
    // sets finished.
    EXPECT_EQ(runner.steps, 3);
    EXPECT_TRUE(runner.finished);
}

TEST_F(Routines, NestedRoutineRunsToItsEndFirst) {
    runner.StartCoroutine(runner.Nested());
    engine.StepFrames(5);
    // Two steps from Frames(2), then one from Nested once the inner routine has ended.
    EXPECT_EQ(runner.steps, 3);
    EXPECT_TRUE(runner.finished);
}

TEST_F(Routines, GameSecondsFreezeAtTimeScaleZeroRealSecondsDoNot) {
    engine::Time::timeScale = 0.f;
    runner.StartCoroutine(runner.Seconds(0.5f));
    engine.StepFrames(120);
    EXPECT_FALSE(runner.finished);
    engine::Time::timeScale = 1.f;
    engine.StepFrames(31);
    EXPECT_TRUE(runner.finished);

    Runner& other = engine::GameObject::Create("o")->AddComponent<Runner>();
    engine::Time::timeScale = 0.f;
    other.StartCoroutine(other.Realtime(0.5f));
    // Half a second is about 30 frames of 1/60 s, so 29 must be too few and 31 enough, whatever
    // the rounding.
    engine.StepFrames(29);
    EXPECT_FALSE(other.finished);
    engine.StepFrames(2);
    EXPECT_TRUE(other.finished);
}

TEST_F(Routines, StopByHandleAndWithOwner) {
    auto h = runner.StartCoroutine(runner.Frames(100));
    engine.StepFrames(2);
    h.Stop();
    engine.StepFrames(2);
    // One step at the start and one in each of two frames; the frames after Stop add none.
    EXPECT_EQ(runner.steps, 3);

    runner.StartCoroutine(runner.Frames(100));
    runner.gameObject().SetActive(false);
    engine.StepFrames(3);
    EXPECT_EQ(runner.steps, 4) << "deactivating the object stops its routines";
    runner.gameObject().SetActive(true);
    runner.StartCoroutine(runner.Frames(100));
    engine::Destroy(&runner.gameObject());
    engine.StepFrames(3);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

} // namespace
