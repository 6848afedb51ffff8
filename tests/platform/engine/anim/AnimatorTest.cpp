/*
 * Drives an Animator frame by frame and checks which state it is in and how far that state has
 * played. One JSON controller feeds the fixture and the rest test at the end; other tests build a
 * controller by calls or hand broken JSON to the parser. Frame counts stand for time at 60 steps a
 * second, so 30 frames are half a second. Parameters set between steps drive transitions on the
 * next step, whereas Play and re-enabling show their result at once.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

// The hero's controller as a level designer would write it.
constexpr const char* kHero = R"({
  "parameters": [
    {"name": "Speed", "type": "float"}, {"name": "IsFiring", "type": "bool"},
    {"name": "IsDead", "type": "bool"}, {"name": "Salute", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 2.0},
    {"name": "MovingTree", "length": 0.8, "tag": "Locomotion"},
    {"name": "Firing", "length": 0.5},
    {"name": "FlagSalute", "length": 1.5, "loop": false},
    {"name": "Death", "length": 1.0, "loop": false}
  ],
  "transitions": [
    {"from": "Idle", "to": "MovingTree", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
    {"from": "MovingTree", "to": "Firing", "conditions": [{"parameter": "IsFiring", "mode": "if"}], "duration": 0.1},
    {"from": "MovingTree", "to": "FlagSalute", "conditions": [{"parameter": "Salute", "mode": "if"}]},
    {"from": "Firing", "to": "MovingTree", "conditions": [{"parameter": "IsFiring", "mode": "ifNot"}]},
    {"from": "FlagSalute", "to": "MovingTree", "hasExitTime": true, "exitTime": 1.0},
    {"from": "AnyState", "to": "Death", "conditions": [{"parameter": "IsDead", "mode": "if"}]}
  ]
})";

// The engine is a member, so it exists before the constructor body creates the game object, and it
// is destroyed after the controller handle declared below it. A transition in kHero without a
// "duration" completes in one step, which is why tests can expect the new state after a single
// frame.
struct AnimatorFixture : ::testing::Test {
    AnimatorFixture() {
        controller = AnimatorController::FromJson(kHero, "Animators/Hero");
        animator = &GameObject::Create("Hero")->AddComponent<Animator>();
        animator->SetController(controller);
    }
    // Looks at layer 0 only. During a blend the current state is still the source, so the target
    // has to be read through GetNextAnimatorStateInfo.
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    Engine engine;
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorFixture, ReachesMovingTreeAndLeavesItOnATrigger) {
    ASSERT_NE(controller, nullptr);
    engine.StepFrames(5);
    EXPECT_TRUE(In("Idle"));
    animator->SetFloat("Speed", 0.1f); // not above the threshold
    engine.StepFrames(1);
    EXPECT_TRUE(In("Idle"));
    animator->SetFloat("Speed", 0.6f);
    engine.StepFrames(1);
    EXPECT_TRUE(In("MovingTree"));
    // A state answers both to its short name and to the name prefixed with its layer.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.MovingTree"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Locomotion"));

    // The step that entered MovingTree added no time to it, so these 24 steps alone count: 24/60 =
    // 0.4 s, and 0.4/0.8 = 0.5.
    engine.StepFrames(24); // 0.4 s of a 0.8 s loop
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);

    animator->SetTrigger("Salute");
    engine.StepFrames(1);
    EXPECT_TRUE(In("FlagSalute"));
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Salute"))) << "a fired trigger is used up";
    // FlagSalute was entered at time 0, so 88 steps bring it to 1.467 s. Three more make 1.517 s,
    // past the exit time of 1.0 times its length, and it leaves without any condition.
    engine.StepFrames(88); // just short of its 1.5 s
    EXPECT_TRUE(In("FlagSalute"));
    engine.StepFrames(3);
    EXPECT_TRUE(In("MovingTree")) << "back by exit time, and the trigger does not fire again";
    // Were the trigger still set, one of these steps would start the salute again.
    engine.StepFrames(10);
    EXPECT_TRUE(In("MovingTree"));
}

TEST_F(AnimatorFixture, BlendKeepsTheSourceCurrentUntilItEnds) {
    // Firing can only be reached from MovingTree, so Speed has to move the hero out of Idle first.
    animator->SetFloat("Speed", 1.f);
    engine.StepFrames(1);
    animator->SetBool("IsFiring", true);
    engine.StepFrames(1);
    EXPECT_TRUE(In("MovingTree"));
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Firing"));
    engine.StepFrames(6); // the 0.1 s blend is over
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Firing"));

    animator->SetBool("IsDead", true);
    // The first step enters Death at time 0 and the other two add 2/60 s of its 1 s length. IsDead
    // stays true throughout, so a transition that could re-enter its own target would put the time
    // back to 0 on every step.
    engine.StepFrames(3);
    EXPECT_TRUE(In("Death")) << "any-state transition, without re-entering itself";
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.f / 60.f, 1e-4f);

    animator->SetBool("IsDead", false);
    // Play switches the state immediately; no step runs before the checks.
    animator->Play("MovingTree", 0, 0.f);
    EXPECT_TRUE(In("MovingTree"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
}

TEST_F(AnimatorFixture, SpeedTimeScaleAndDisabling) {
    animator->Play("Idle", 0, 0.f);
    animator->speed = 2.f;
    // Half a second at speed 2 plays 1 s of the 2 s Idle state, which gives 0.5.
    engine.StepFrames(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);

    Time::timeScale = 0.f;
    engine.StepFrames(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime; // popups animate while the game is paused
    // Another 1 s of playback takes the value from 0.5 to 1. A looping state's normalized time
    // reaches 1 here rather than wrapping to 0.
    engine.StepFrames(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f, 1e-3f);
    // The time scale is shared, not part of the animator, so it is put back before the remaining
    // checks.
    Time::timeScale = 1.f;

    animator->SetEnabled(false);
    engine.StepFrames(30);
    animator->SetEnabled(true);
    // The state is rebound by enabling itself, without a step. Idle is also the default state, so
    // the time of 0 is what shows the restart.
    EXPECT_TRUE(In("Idle"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f) << "re-enabled from the start";

    // With this set, state and parameters survive deactivation. Speed first moves the hero to
    // MovingTree, because a rebind would then show up as Idle.
    animator->keepAnimatorStateOnDisable = true;
    animator->SetFloat("Speed", 1.f);
    engine.StepFrames(1);
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    EXPECT_TRUE(In("MovingTree"));
    EXPECT_EQ(animator->GetFloat("Speed"), 1.f);
}

TEST(AnimatorController, BuiltInCodeLikeFromJson) {
    Engine engine;
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", AnimatorParameterType::Float)
        .AddParameter("OnSpawn", AnimatorParameterType::Trigger);
    c->AddState("Idle").AddState("Spawn", 0.25f, false);
    EXPECT_TRUE(c->AddTransition(AnimatorTransition::FromAnyState("Spawn").If("OnSpawn")));
    EXPECT_TRUE(c->AddTransition(AnimatorTransition::Between("Spawn", "Idle").ExitTime(1.f)));
    // A transition to a state that was not added is refused through the return value, so states
    // have to be added before the transitions that name them.
    EXPECT_FALSE(c->AddTransition(AnimatorTransition::Between("Spawn", "Nowhere")));

    auto& a = GameObject::Create("Barrack")->AddComponent<Animator>();
    a.SetController(c);
    a.SetTrigger("OnSpawn");
    engine.StepFrames(1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Spawn"));
    // Spawn lasts 0.25 s, which is 15 steps after the one that entered it; the sixteenth leaves
    // room for rounding.
    engine.StepFrames(16);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    a.SetInteger("Undeclared", 3); // kept, with a warning
    EXPECT_EQ(a.GetInteger("Undeclared"), 3);
    a.SetBool("Speed", true); // wrong kind: ignored
    EXPECT_EQ(a.GetFloat("Speed"), 0.f);
    a.Play("NoSuchState");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(AnimatorController, MalformedDescriptionsNameTheFileAndTheKey) {
    // The key is the dotted path to the faulty part of the description, with "(document)" for text
    // that is not JSON at all.
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"{not json", "(document)"},
        {R"({"states": []})", "states"},
        {R"({"parameters": [{"name": "X", "type": "vector"}], "states": [{"name": "A"}]})",
         "parameters.type"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A"}]})", "transitions.to"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "mode": "maybe"}]}]})",
         "transitions.conditions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptying the log for each text makes the count of 1 belong to that text alone, so a
        // mistake reported twice fails too.
        Log::ClearBuffer();
        EXPECT_EQ(AnimatorController::FromJson(c.text, "Animators/Broken"), nullptr);
        EXPECT_EQ(Log::CountErrors(std::string("Animators/Broken: bad \"") + c.key + "\""), 1u);
    }
    Log::ClearBuffer();
    EXPECT_EQ(AnimatorController::FromJson(R"({"states": [{"name": "A"}], "defaultState": "B"})", "x"),
              nullptr);
    EXPECT_EQ(Log::CountErrors("no state \"B\""), 1u);
    EXPECT_EQ(AnimatorController::Load("Animators/NoSuchController"), nullptr);
    EXPECT_EQ(Log::CountErrors("no resource \"Animators/NoSuchController\""), 1u);
}

} // namespace

// An animator with nothing to play rests from the frame; each way to something to play brings it back.
TEST(AnimatorRest, AnAnimatorGivenSomethingToPlayIsSteppedAgain) {
    Engine engine;
    auto controller = AnimatorController::FromJson(kHero, "Animators/Hero");
    ASSERT_NE(controller, nullptr);
    auto* object = GameObject::Create("Enemy");
    auto& animator = object->AddComponent<Animator>(); // no controller: nothing to play
    // Converts normalized time back to seconds: 0.25 of the 2 s Idle state reads as 0.5.
    const auto seconds = [&] {
        const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
        return info.normalizedTime * info.length;
    };
    engine.StepFrames(3);
    EXPECT_TRUE(animator.IsIdle(WorkUpdate));

    animator.SetController(controller);
    // Setting a controller ends the rest at once, before any step has run.
    EXPECT_FALSE(animator.IsIdle(WorkUpdate));
    engine.StepFrames(30);
    EXPECT_NEAR(seconds(), 0.5f, 1e-4f);

    animator.SetController(nullptr);
    engine.StepFrames(3);
    EXPECT_TRUE(animator.IsIdle(WorkUpdate));
    animator.SetController(controller);
    // Fifteen steps are 0.25 s. Had the animator carried on from where it was, this would read
    // 0.75.
    engine.StepFrames(15);
    EXPECT_NEAR(seconds(), 0.25f, 1e-4f) << "from its default state, when its controller came back";

    // Deactivated, it rebinds when it comes back and plays from its default state.
    object->SetActive(false);
    engine.StepFrames(3);
    object->SetActive(true);
    // Six steps are 0.1 s; a position kept through the deactivation would give 0.35.
    engine.StepFrames(6);
    EXPECT_NEAR(seconds(), 0.1f, 1e-4f);
}
