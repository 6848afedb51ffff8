/*
 * Checks the direction arrow on the loaded main scene: which queued hint it points at, when it
 * hides, and how its line or its old-style body reacts to distance. Hints are built in code with
 * targets of their own, then activated and disabled, and the outcome is read from the queue's
 * request ids and the arrow's current target. Frames are stepped wherever a result depends on a
 * fade or on the per-frame update.
 */
#include <gtest/gtest.h>

#include "core/hints/NavigationHint.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/signals/Signals.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/LineRenderer.h"
#include "interface/tutorials/TutorialSceneFixture.h"

namespace {

// The real scene with the first-level tutorial done, so the arrow's queue starts empty.
class HintArrowTest : public TutorialSceneFixture {
protected:
    // The record has to be written before the scene loads, because the tutorial takes its state
    // from it. Both entries matter: with 0 alone the starting gold would still lie on the ground.
    void SetUp() override {
        TutorialSceneFixture::SetUp();
        Seed("\"DoneTutorials\":[0,2]");
        LoadMainScene();
        engine.StepFrames(1);
    }
    // The target is a separate object named "Target_" plus the id, which is the text ArrowTarget()
    // returns while the arrow points at it. Nothing is queued until the caller activates the hint.
    NavigationHint& MakeHint(const std::string& id, glm::vec3 at, bool canSkip = false) {
        auto* target = engine::GameObject::Create("Target_" + id);
        target->transform().SetPosition(at);
        auto& hint = engine::GameObject::Create("Hint_" + id)->AddComponent<NavigationHint>();
        hint.id = id;
        hint.CanSkip = canSkip;
        hint.Target = &target->transform();
        // The hint is made here and not by the scene, so its signals are set by hand, to the same
        // instances the rest of the scene gets.
        hint.setHintDirectionSignal = &Get<SetHintDirectionSignal>();
        hint.disableHintDirectionSignal = &Get<DisableHintDirectionSignal>();
        return hint;
    }
    // Taken from the arrow itself, so that distances in the tests are measured from the transform
    // the arrow follows.
    engine::Transform& Hero() { return *Arrow().follow; }
};

TEST_F(HintArrowTest, TheQueuePointsAtTheOldestRequest) {
    ASSERT_TRUE(RequestIds().empty());
    EXPECT_FALSE(Arrow().gameObject().activeSelf()) << "hidden without a target";
    auto& a = MakeHint("a", {5.f, 0.f, 5.f});
    auto& b = MakeHint("b", {-5.f, 0.f, 5.f});
    auto& never = MakeHint("never", {0.f, 0.f, 9.f});
    a.SetActive();
    b.SetActive();
    a.SetActive();                       // activating twice raises nothing more
    ArrowQueue().SetTargetTransform(&b); // a request already queued is not queued twice
    EXPECT_EQ(RequestIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ArrowTarget(), "Target_a");

    ArrowQueue().TargetReached(&never);
    EXPECT_EQ(ArrowTarget(), "Target_a") << "a hint that was never queued changes nothing";
    a.Disable();
    EXPECT_EQ(ArrowTarget(), "Target_b");
    b.Disable();
    EXPECT_TRUE(RequestIds().empty());
    engine.StepFrames(60);
    EXPECT_FALSE(Arrow().gameObject().activeSelf()) << "faded out, then hidden";

    // A hint that has nothing to point at never enters the queue.
    auto& blind = MakeHint("blind", {});
    blind.Target = nullptr;
    // Cleared first, so the count below covers this one activation.
    engine::Log::ClearBuffer();
    blind.SetActive();
    EXPECT_TRUE(RequestIds().empty());
    EXPECT_EQ(engine::Log::Count("No target on hint blind"), 1u);
}

TEST_F(HintArrowTest, SkippableRequestsGoWhenTheFlagMayBeCapturedAndTheArrowRestsAfterAWin) {
    auto& skippable = MakeHint("skippable", {5.f, 0.f, 5.f}, true);
    skippable.SetActive();
    ASSERT_EQ(ArrowTarget(), "Target_skippable");
    Get<FlagCapturingAllowedSignal>().Dispatch();
    EXPECT_TRUE(RequestIds().empty());
    engine.StepFrames(60);
    EXPECT_FALSE(Arrow().gameObject().activeSelf());

    // Won: the arrow hides at once and stays hidden while requests queue; play resumes at the oldest.
    auto& first = MakeHint("first", {5.f, 0.f, 5.f});
    first.SetActive();
    // Called directly, without the signal, to show that the queue is filtered by CanSkip and not
    // simply emptied.
    ArrowQueue().ClearSkippableRequests();
    EXPECT_EQ(RequestIds(), (std::vector<std::string>{"first"})) << "a request that cannot be skipped stays";
    Get<ProcessStateWinSignal>().Dispatch();
    EXPECT_FALSE(Arrow().gameObject().activeSelf());
    MakeHint("second", {-5.f, 0.f, 5.f}).SetActive();
    // Removing the oldest request while the arrow is disallowed still changes the queue, so
    // "second" is the oldest one left when play starts.
    first.Disable();
    EXPECT_FALSE(Arrow().gameObject().activeSelf()) << "disallowed until play restarts";
    Get<LevelPlayStartSignal>().Dispatch();
    EXPECT_EQ(ArrowTarget(), "Target_second");
}

TEST_F(HintArrowTest, TheLineStopsShortOfTheTargetAndFadesAsTheHeroComesNear) {
    // The target stands 8 units away along z and the line ends 1 unit before it, hence the
    // expected length of 7.
    const glm::vec3 hero = Hero().position();
    auto& hint = MakeHint("near", hero + glm::vec3(0.f, 0.f, 8.f));
    hint.SetActive();
    engine.StepFrames(40); // faded in
    auto* line = Arrow().lineRenderer;
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(glm::length(line->GetPosition(1) - line->GetPosition(0)), 7.f, 0.05f)
        << "distanceBeforeTarget (1) short of it";
    EXPECT_FLOAT_EQ(Arrow().LineAlpha(), 1.f);

    // Length is the distance minus 1, held at 0, and alpha is the distance divided by 4. At 2
    // units that gives 1 and 0.5; at 0.5 units the length would be negative and becomes 0, while
    // alpha is 0.125.
    struct Case {
        float distance, length, alpha;
    } cases[] = {{2.f, 1.f, 0.5f}, {0.5f, 0.f, 0.125f}};
    for (const Case& c : cases) {
        // The target is raised by 3: were height counted, the first case would measure about 3.6
        // units instead of 2, and both its length and its alpha would be off.
        hint.Target->SetPosition(Hero().position() + glm::vec3(c.distance, 3.f, 0.f)); // height is ignored
        engine.StepFrames(1);
        EXPECT_NEAR(glm::length(line->GetPosition(1)), c.length, 1e-3f) << c.distance;
        EXPECT_NEAR(line->GetPosition(1).y, 0.f, 1e-6f);
        EXPECT_NEAR(Arrow().LineAlpha(), c.alpha, 1e-3f) << "hidingDistance 4";
    }
}

TEST_F(HintArrowTest, TheOldStyleArrowTurnsToTheTargetAndShrinksNearIt) {
    // The option changes after the scene has loaded, so Init() is run again to make the arrow pick
    // its form anew.
    Get<RemoteConfigOptions>().newTutorial = false;
    Arrow().Init();
    EXPECT_FALSE(Arrow().lineRenderer->gameObject().activeSelf());
    EXPECT_TRUE(Arrow().arrow->activeSelf());
    auto& hint = MakeHint("old", Hero().position() + glm::vec3(10.f, 0.f, 0.f));
    hint.SetActive();
    engine.StepFrames(40);
    EXPECT_NEAR(Arrow().transform().localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(Arrow().transform().forward().x, 1.f, 1e-3f) << "facing the target";
    // At 2 units the scale is 2 / 4 = 0.5, the same ratio that sets the line's alpha; at the
    // earlier 10 units it was capped at 1. The target also moves from +x to -z, so the turn is
    // checked in the same step.
    hint.Target->SetPosition(Hero().position() + glm::vec3(0.f, 0.f, -2.f));
    engine.StepFrames(1);
    EXPECT_NEAR(Arrow().transform().localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(Arrow().transform().forward().z, -1.f, 1e-3f);
}

} // namespace
