#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "tween/TweenManager.h"
#include "tween/Tweens.h"

namespace {

struct EaseCase {
    tween::Ease ease;
    float atHalf;
};

// Each curve starts at 0 and ends at 1; the middle value pins its shape.
TEST(Ease, StartMiddleEnd) {
    const std::vector<EaseCase> cases = {
        {tween::Ease::Linear, 0.5f},          {tween::Ease::InSine, 0.29289f},
        {tween::Ease::OutSine, 0.70711f},     {tween::Ease::InOutSine, 0.5f},
        {tween::Ease::InQuad, 0.25f},         {tween::Ease::OutQuad, 0.75f},
        {tween::Ease::InOutQuad, 0.5f},       {tween::Ease::InCubic, 0.125f},
        {tween::Ease::OutCubic, 0.875f},      {tween::Ease::InOutCubic, 0.5f},
        {tween::Ease::InQuart, 0.0625f},      {tween::Ease::OutQuart, 0.9375f},
        {tween::Ease::InOutQuart, 0.5f},      {tween::Ease::InQuint, 0.03125f},
        {tween::Ease::OutQuint, 0.96875f},    {tween::Ease::InOutQuint, 0.5f},
        {tween::Ease::InExpo, 0.03125f},      {tween::Ease::OutExpo, 0.96875f},
        {tween::Ease::InOutExpo, 0.5f},       {tween::Ease::InCirc, 0.13397f},
        {tween::Ease::OutCirc, 0.86603f},     {tween::Ease::InOutCirc, 0.5f},
        {tween::Ease::InBack, -0.08770f},     {tween::Ease::OutBack, 1.08770f},
        {tween::Ease::InOutBack, 0.5f},       {tween::Ease::InElastic, -0.015625f},
        {tween::Ease::OutElastic, 1.015625f}, {tween::Ease::InOutElastic, 0.5f},
        {tween::Ease::InBounce, 0.23438f},    {tween::Ease::OutBounce, 0.76563f},
        {tween::Ease::InOutBounce, 0.5f},     {tween::Ease::Unset, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(tween::EaseName(c.ease)));
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.5f), c.atHalf, 1e-4f);
        EXPECT_NEAR(tween::Evaluate(c.ease, 1.f), 1.f, 1e-5f);
    }
}

// The in-out curves meet at 0.5 by symmetry alone; their quarter points pin each half's own shape.
TEST(Ease, InOutCurvesOffTheirMidpoint) {
    const std::vector<EaseCase> quarter = {
        {tween::Ease::InOutSine, 0.146447f},    {tween::Ease::InOutQuad, 0.125f},
        {tween::Ease::InOutCubic, 0.0625f},     {tween::Ease::InOutQuart, 0.03125f},
        {tween::Ease::InOutQuint, 0.015625f},   {tween::Ease::InOutExpo, 0.015625f},
        {tween::Ease::InOutCirc, 0.066987f},    {tween::Ease::InOutBack, -0.099682f},
        {tween::Ease::InOutElastic, 0.011969f}, {tween::Ease::InOutBounce, 0.117188f},
    };
    for (const auto& c : quarter) {
        SCOPED_TRACE(std::string(tween::EaseName(c.ease)));
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.25f), c.atHalf, 1e-4f) << "at a quarter";
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.75f), 1.f - c.atHalf, 1e-4f) << "at three quarters";
    }
}

// InCubic is worked out without pow where that gives the same float: a spread of inputs from 0 to 1, the
// ones where a plain double cube rounds otherwise than pow does, and the ends and inputs outside 0..1
// (clamped first), each against pow of the clamped input, to the bit.
TEST(Ease, InCubicGivesTheBitsOfPow) {
    auto bitsOf = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    auto check = [&](float x) {
        const float expected = std::pow(std::clamp(x, 0.f, 1.f), 3.f);
        const float got = tween::Evaluate(tween::Ease::InCubic, x);
        if (bitsOf(got) != bitsOf(expected)) {
            ADD_FAILURE() << "InCubic(" << std::hexfloat << x << ") = " << got << ", pow gives " << expected;
            return false;
        }
        return true;
    };
    for (const float x : {0.f, -0.f, 1.f, -1.f, 2.f, 0x1p-42f, 0x1.4p-48f, 0x1.002c4cp-1f, 0x1.1eb33ep-1f,
                          0x1.3d385ap-1f, 0x1.5be4a8p-1f, 0x1.7a7258p-1f, 0x1.992a6ap-1f})
        check(x);
    const std::uint32_t one = bitsOf(1.f);
    for (std::uint32_t b = 0; b <= one; b += 241) {
        float x;
        std::memcpy(&x, &b, sizeof x);
        if (!check(x)) break;
    }
}

class TweenTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Steps frames of `seconds` of wall-clock time each.
    void Run(int frames, float seconds = 0.1f) {
        for (int i = 0; i < frames; ++i)
            engine.Frame(seconds);
    }
};

TEST_F(TweenTest, SequenceOfIntervalsAndCallbacksFiresInOrderOnGameTime) {
    std::vector<std::string> log;
    auto s = tween::Sequence::Create();
    s.AppendCallback([&] { log.push_back("a"); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("b"); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("c"); })
        .InsertCallback(0.1f, [&] { log.push_back("inserted"); })
        .OnComplete([&] { log.push_back("done"); });

    Run(1); // 0.1 s
    EXPECT_EQ(log, (std::vector<std::string>{"a", "inserted"}));

    engine::Time::timeScale = 0.f; // a paused game: the sequence stands still
    Run(20);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(s.IsActive());

    engine::Time::timeScale = 1.f;
    Run(2); // 0.3 s
    EXPECT_EQ(log, (std::vector<std::string>{"a", "inserted", "b"}));
    Run(3); // 0.6 s: a late frame catches up every call-back it passed, in order
    EXPECT_EQ(log, (std::vector<std::string>{"a", "inserted", "b", "c", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    engine::Time::timeScale = 0.f;
    float gameValue = 0.f, realValue = 0.f;
    tween::To<float>([&] { return gameValue; }, [&](const float& v) { gameValue = v; }, 1.f, 1.f)
        .SetEase(tween::Ease::Linear);
    tween::To<float>([&] { return realValue; }, [&](const float& v) { realValue = v; }, 1.f, 1.f)
        .SetEase(tween::Ease::Linear)
        .SetUpdate(true);
    bool called = false;
    tween::DelayedCall(0.45f, [&] { called = true; });
    Run(5);
    EXPECT_FLOAT_EQ(gameValue, 0.f);
    EXPECT_NEAR(realValue, 0.5f, 1e-4f);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, PerTweenTimeScaleAndLoops) {
    float v = 0.f;
    auto t = tween::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 1.f)
                 .SetEase(tween::Ease::Linear)
                 .SetTimeScale(2.f);
    Run(3);
    EXPECT_NEAR(v, 0.6f, 1e-4f);

    float y = 0.f;
    int steps = 0;
    bool complete = false;
    tween::To<float>([&] { return y; }, [&](const float& x) { y = x; }, 1.f, 0.5f)
        .SetEase(tween::Ease::Linear)
        .SetLoops(2, tween::LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { complete = true; });
    Run(7); // 0.7 s: on the way back
    EXPECT_NEAR(y, 0.6f, 1e-4f);
    EXPECT_EQ(steps, 1);
    Run(3);
    EXPECT_NEAR(y, 0.f, 1e-4f);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(complete);
}

TEST_F(TweenTest, KillMidwayFiresOnKillOnceAndNeverCompletes) {
    auto* obj = engine::GameObject::Create("Box");
    int kills = 0;
    bool completed = false;
    auto t = tween::Scale(obj->transform(), 2.f, 1.f).OnKill([&] { ++kills; }).OnComplete([&] {
        completed = true;
    });
    Run(3);
    const float midway = obj->transform().localScale().x;
    EXPECT_GT(midway, 1.f);
    EXPECT_LT(midway, 2.f);

    EXPECT_EQ(tween::Kill(&obj->transform()), 1u);
    t.Kill();
    tween::Kill(&obj->transform());
    Run(20);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, midway);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    auto* obj = engine::GameObject::Create("Box");
    int completes = 0, kills = 0;
    auto s = tween::Sequence::Create();
    s.Append(tween::Move(obj->transform(), {4, 0, 0}, 1.f)).SetId("walk");
    s.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Run(2);
    EXPECT_EQ(tween::KillById("walk", true), 1u);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 4.f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

// A view whose sequence calls back into it; destroying the view must silence the sequence.
struct Counter : engine::Component {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST_F(TweenTest, DestroyedTargetNeverCallsBack) {
    auto* obj = engine::GameObject::Create("Enemy");
    auto& counter = obj->AddComponent<Counter>();
    int outside = 0;
    auto s = tween::Sequence::Create();
    s.AppendInterval(0.2f)
        .AppendCallback([&counter] { counter.Hit(); })
        .AppendInterval(0.5f)
        .AppendCallback([&counter] { counter.Hit(); })
        .Join(tween::Scale(obj->transform(), 3.f, 1.f))
        .SetLink(counter)
        .OnKill([&] { ++outside; })
        .OnComplete([&] { ++outside; });
    Run(3);
    EXPECT_EQ(counter.calls, 1);
    engine::Destroy(obj);
    Run(20); // under ASan a call into the freed component would be caught here
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(outside, 0);
}

TEST_F(TweenTest, PooledTargetInvalidatesTweens) {
    auto* obj = engine::GameObject::Create("Coin");
    auto t = tween::LocalMoveY(obj->transform(), 5.f, 1.f);
    Run(2);
    const float y = obj->transform().localPosition().y;
    obj->InvalidateHandles(); // back to its pool
    Run(5);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, y);
    EXPECT_FALSE(t.IsActive());
}

// A tween reads its target's life again only once some life changed since it last saw it live. A
// setter that pools the target in mid-step stops the tween there (no update call-back); one that
// destroys it stops it once the object is gone, at the next step.
TEST_F(TweenTest, ATargetLostByTheTweensOwnSetterStopsIt) {
    for (const bool pooled : {true, false}) {
        SCOPED_TRACE(pooled ? "pooled" : "destroyed");
        auto* obj = engine::GameObject::Create("Target");
        int writes = 0, updates = 0;
        auto t = tween::To<float>(
                     *obj, [] { return 0.f; },
                     [&, obj](const float&) {
                         if (++writes != 2) return;
                         if (pooled)
                             obj->InvalidateHandles();
                         else
                             engine::Destroy(obj);
                     },
                     1.f, 1.f)
                     .OnUpdate([&] { ++updates; });
        Run(2);
        EXPECT_EQ(writes, 2);
        EXPECT_EQ(updates, pooled ? 1 : 2);
        Run(2);
        EXPECT_EQ(writes, 2) << "no write once the target is gone";
        EXPECT_EQ(updates, pooled ? 1 : 2);
        EXPECT_FALSE(t.IsActive());
        if (pooled) engine::Destroy(obj);
        Run(1);
    }
}

TEST_F(TweenTest, SequenceJoinInsertAndRestartLoops) {
    auto* obj = engine::GameObject::Create("Plane");
    auto& tr = obj->transform();
    int laps = 0;
    auto s = tween::Sequence::Create();
    s.AppendInterval(0.2f)
        .Append(tween::MoveX(tr, 1.f, 0.4f).SetEase(tween::Ease::Linear))
        .Join(tween::MoveZ(tr, 2.f, 0.4f).SetEase(tween::Ease::Linear))
        .Append(tween::MoveX(tr, 0.f, 0.4f).SetEase(tween::Ease::Linear))
        .AppendCallback([&] { ++laps; })
        .SetLoops(-1);
    EXPECT_FLOAT_EQ(s.Duration(false), 1.0f);
    Run(4); // 0.4: halfway through the first leg, both axes together
    EXPECT_NEAR(tr.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(tr.position().z, 1.f, 1e-4f);
    Run(4); // 0.8: back along x
    EXPECT_NEAR(tr.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(tr.position().z, 2.f, 1e-4f);
    Run(3); // 1.1: second lap, still in its start interval, rewound to the start
    EXPECT_EQ(laps, 1);
    EXPECT_NEAR(tr.position().z, 0.f, 1e-4f);
    Run(10);
    EXPECT_EQ(laps, 2);
    EXPECT_TRUE(s.IsActive());
    s.Kill();
}

// A running time line passes over what it is through with; whatever moves an item back (a handle
// rewinding a tween on it, the whole line rewound, a yoyo loop) makes it play that item again.
TEST_F(TweenTest, ATimeLinePlaysAgainWhatWasMovedBack) {
    float value = 0.f;
    int calls = 0;
    auto child =
        tween::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.f, 0.2f).SetEase(tween::Ease::Linear);
    auto s = tween::Sequence::Create();
    s.Append(child).AppendCallback([&] { ++calls; }).AppendInterval(1.f);
    Run(3); // 0.3: the tween at its end, the call-back passed
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(calls, 1);

    child.Restart();
    EXPECT_FLOAT_EQ(value, 0.f);
    Run(1); // the line is past the tween's end: it plays through at once
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(calls, 1);

    s.Restart();
    EXPECT_FLOAT_EQ(value, 0.f);
    Run(1);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_EQ(calls, 1);
    Run(2);
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(calls, 2) << "the rewound line fires its call-back again";

    // Yoyo: call-backs fire going forwards only, the tween runs back and forth.
    float swing = 0.f;
    int forwards = 0;
    auto yoyo = tween::Sequence::Create();
    yoyo.Append(tween::To<float>([&] { return swing; }, [&](const float& v) { swing = v; }, 1.f, 0.2f)
                    .SetEase(tween::Ease::Linear))
        .AppendCallback([&] { ++forwards; })
        .SetLoops(3, tween::LoopType::Yoyo);
    Run(3); // 0.3: back half way in the second loop
    EXPECT_NEAR(swing, 0.5f, 1e-5f);
    EXPECT_EQ(forwards, 1);
    Run(3); // 0.6: the third loop, forwards again, at its end
    EXPECT_FLOAT_EQ(swing, 1.f);
    EXPECT_EQ(forwards, 2);
    EXPECT_FALSE(yoyo.IsActive());
    s.Kill();
}

TEST_F(TweenTest, CallbackThatKillsItsOwnSequenceStopsIt) {
    tween::Sequence s = tween::Sequence::Create();
    int after = 0;
    s.AppendCallback([&] { s.Kill(); }).AppendCallback([&] { ++after; });
    Run(1);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(s.IsActive());
}

// The walks call tweens through plain pointers: whatever a call-back kills or lets go of, the tween
// being called stays alive until its call returns (AddressSanitizer sees a freed one).
TEST_F(TweenTest, TweensKilledAndLetGoInTheirOwnCallBacksStayAliveUntilTheyReturn) {
    std::vector<std::string> log;
    float value = 0.f;
    // A child's update kills the sequences it sits in and drops the only handle on them.
    auto outer = std::make_unique<tween::Sequence>(tween::Sequence::Create());
    {
        tween::Sequence inner = tween::Sequence::Create();
        inner.Append(tween::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.f, 1.f)
                         .OnUpdate([&] {
                             log.push_back("child");
                             outer->Kill();
                             outer.reset();
                         }));
        inner.AppendCallback([&] { log.push_back("after the child"); });
        outer->Append(inner).AppendCallback([&] { log.push_back("after the inner"); });
        outer->OnKill([&] { log.push_back("outer killed"); });
    }
    // A top-level tween kills every tween (itself too) and makes a new one from its own call-back.
    tween::Tween made;
    tween::Sequence::Create().AppendInterval(0.05f).AppendCallback([&] {
        log.push_back("kill all");
        tween::TweenManager::Current().KillAll();
        made = tween::DelayedCall(
            0.05f, [&] { log.push_back("made"); }, false);
    });
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "outer killed", "kill all"}));
    Run(1);
    EXPECT_EQ(log.back(), "made") << "the tween made in the call-back runs from the next frame";
    Run(20);
    EXPECT_EQ(log.size(), 4u) << "nothing of the killed sequences ran on";
    EXPECT_EQ(tween::TweenManager::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, PunchScaleReturnsToStart) {
    auto* obj = engine::GameObject::Create("Marker");
    obj->transform().SetLocalScale(glm::vec3(2.f));
    bool done = false;
    tween::PunchScale(obj->transform(), glm::vec3(0.5f), 1.f, 6, 0.5f).OnComplete([&] { done = true; });
    Run(1);
    EXPECT_NE(obj->transform().localScale().x, 2.f);
    Run(10);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2.f);
}

TEST_F(TweenTest, PathEndsOnItsLastPoint) {
    auto* obj = engine::GameObject::Create("Plane");
    tween::Path(obj->transform(), {{10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1.f);
    Run(11);
    EXPECT_NEAR(obj->transform().position().x, 0.f, 1e-4f);
    EXPECT_NEAR(obj->transform().position().z, 10.f, 1e-4f);
}

// A group of local moves against three axis tweens per object, started in the same frame: the same bits
// every frame, for members of every length (none at all, one step, many), with steps of uneven and zero
// length, objects destroyed or pooled midway, one moved by other code after its end, and a group killed.
TEST_F(TweenTest, LocalMovesGiveEachMemberTheFloatsOfItsOwnAxisTweens) {
    struct Case {
        glm::vec3 from, to;
        float duration;
        enum { Stays, Destroyed, Pooled, MovedAfterEnd } fate;
    };
    const Case cases[] = {
        {{0.f, 1.f, 0.f}, {0.7f, 0.f, -0.3f}, 0.3f, Case::Stays},
        {{0.f, 1.f, 0.f}, {-1.1f, 0.f, 0.9f}, 0.5537f, Case::Stays},
        {{0.2f, -3.f, 5.f}, {1.f, 2.f, 3.f}, 0.f, Case::Stays},
        {{0.f, 1.f, 0.f}, {0.3f, 0.f, 0.2f}, 0.016f, Case::Stays},
        {{1.f, 1.f, 1.f}, {-2.f, 0.f, 4.f}, 0.4f, Case::Destroyed},
        {{0.f, 1.f, 0.f}, {2.f, 0.f, 2.f}, 0.45f, Case::Pooled},
        {{0.f, 1.f, 0.f}, {0.5f, 0.f, -0.5f}, 0.1f, Case::MovedAfterEnd},
    };
    // Three curves, and the pile's coins' own (x and z eased alike, which the group works out once).
    using E = tween::Ease;
    const std::array<E, 3> easeSets[] = {{E::InSine, E::InBack, E::InCubic},
                                         {E::InSine, E::InBack, E::InSine}};
    const float steps[] = {0.0167f, 0.013f, 0.f, 0.05f, 0.0167f, 1.f / 60.f, 0.021f};
    for (const auto& eases : easeSets)
        for (const bool killed : {false, true}) {
            SCOPED_TRACE(std::string(killed ? "group killed" : "group runs out") + ", z " +
                         std::string(tween::EaseName(eases[2])));
            std::vector<engine::GameObject*> own, grouped;
            std::vector<tween::Tweener> axisTweens;
            auto group = tween::LocalMoves::Create(eases[0], eases[1], eases[2]);
            for (const Case& c : cases) {
                own.push_back(engine::GameObject::Create("Own"));
                grouped.push_back(engine::GameObject::Create("Grouped"));
                auto& t = own.back()->transform();
                axisTweens.push_back(tween::LocalMoveX(t, c.to.x, c.duration).SetEase(eases[0]));
                axisTweens.push_back(tween::LocalMoveY(t, c.to.y, c.duration).SetEase(eases[1]));
                axisTweens.push_back(tween::LocalMoveZ(t, c.to.z, c.duration).SetEase(eases[2]));
                group.Add(grouped.back()->transform(), c.to, c.duration);
            }
            // The start is where a member stands at the first step, not where it stood when it joined.
            for (std::size_t i = 0; i < own.size(); ++i) {
                own[i]->transform().SetLocalPosition(cases[i].from);
                grouped[i]->transform().SetLocalPosition(cases[i].from);
            }
            std::vector<bool> gone(own.size(), false);
            for (int frame = 0; frame < 60; ++frame) {
                engine.Frame(steps[frame % std::size(steps)]);
                for (std::size_t i = 0; i < own.size(); ++i) {
                    if (gone[i]) continue;
                    const glm::vec3 a = own[i]->transform().localPosition();
                    const glm::vec3 b = grouped[i]->transform().localPosition();
                    for (int axis = 0; axis < 3; ++axis)
                        ASSERT_EQ(a[axis], b[axis])
                            << "member " << i << " axis " << axis << " frame " << frame;
                    if (frame == 12 && cases[i].fate == Case::Destroyed) {
                        engine::Destroy(own[i]);
                        engine::Destroy(grouped[i]);
                        gone[i] = true;
                    }
                    if (frame == 12 && cases[i].fate == Case::Pooled) {
                        own[i]->InvalidateHandles();
                        grouped[i]->InvalidateHandles();
                    }
                    if (frame == 20 && cases[i].fate == Case::MovedAfterEnd) {
                        own[i]->transform().SetLocalPosition({9.f, 9.f, 9.f});
                        grouped[i]->transform().SetLocalPosition({9.f, 9.f, 9.f});
                    }
                }
                if (killed && frame == 8) {
                    group.Kill();
                    for (std::size_t i = 0; i < own.size(); ++i)
                        if (!gone[i]) tween::Kill(&own[i]->transform());
                }
            }
            EXPECT_FALSE(group.IsActive());
            for (std::size_t i = 0; i < own.size(); ++i)
                if (!gone[i]) {
                    engine::Destroy(own[i]);
                    engine::Destroy(grouped[i]);
                }
            Run(1);
        }
}

// Dead tweens wait in the manager's list until they are a quarter of it: meanwhile the live ones and
// the ones made since keep their order, kills and counts see only the live, and the list stays bounded.
TEST_F(TweenTest, DeadTweensLeftInTheListChangeNeitherOrderNorCounts) {
    auto& manager = tween::TweenManager::Current();
    const std::size_t before = manager.ActiveCount();
    std::vector<int> fired;
    std::vector<tween::Tween> timers;
    int key = 0; // what Kill(target) matches for the even ones
    for (int i = 0; i < 12; ++i) {
        auto t = tween::DelayedCall(
            0.35f, [&fired, i] { fired.push_back(i); }, false);
        if (i % 2 == 0) t.SetTarget(&key);
        timers.push_back(t);
    }
    Run(1);
    timers[1].Kill();
    timers[5].Kill(); // two of twelve: left in the list
    Run(1);
    EXPECT_EQ(tween::Kill(&key), 6u) << "the even ones, once each";
    EXPECT_EQ(manager.ActiveCount(), before + 4);
    for (int i = 12; i < 14; ++i)
        timers.push_back(tween::DelayedCall(
            0.15f, [&fired, i] { fired.push_back(i); }, false));
    Run(3);
    EXPECT_EQ(fired, (std::vector<int>{3, 7, 9, 11, 12, 13}));
    EXPECT_EQ(manager.ActiveCount(), before);

    // Many short tweens made and ended over many frames: the list holds little more than the live ones.
    auto* obj = engine::GameObject::Create("Churn");
    for (int frame = 0; frame < 200; ++frame) {
        for (int k = 0; k < 5; ++k)
            tween::LocalMoveX(obj->transform(), static_cast<float>(k), 0.25f);
        Run(1);
    }
    const std::size_t live = manager.ActiveCount();
    EXPECT_GT(live, 0u);
    EXPECT_LE(manager.Listed(), live + live / 3 + 10);
    engine::Destroy(obj);
}

// A time line waiting for its next item is stepped by the manager without a walk until the step that
// reaches it. Against the same line kept awake (an update call-back of its own keeps every step a full
// one), for steps that land exactly on an item, on a loop's end and past both, with delays, loops and time
// scales: the same call-backs in the same frames and the same clock, to the bit.
TEST_F(TweenTest, AWaitingTimeLineWakesAtTheStepThatReachesItsNextItem) {
    struct Case {
        const char* name;
        float delay, first, second; // call-back, interval `first`, call-back, interval `second`, call-back
        int loops;
        tween::LoopType loopType;
        float timeScale;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {"exact steps onto each item", 0.f, 0.5f, 0.25f, 1, tween::LoopType::Restart, 1.f, {0.125f}},
        {"a delay, exact steps", 0.25f, 0.5f, 0.25f, 1, tween::LoopType::Restart, 1.f, {0.125f, 0.f}},
        {"uneven steps past the items", 0.f, 0.3f, 0.3f, 1, tween::LoopType::Restart, 1.f,
         {1.f / 60.f, 0.0213f, 0.f, 0.05f, 0.1f}},
        {"restart loops, exact steps", 0.f, 0.25f, 0.25f, 3, tween::LoopType::Restart, 1.f, {0.0625f, 0.125f}},
        {"yoyo loops", 0.1f, 0.2f, 0.3f, 4, tween::LoopType::Yoyo, 1.f, {0.0167f, 0.05f, 0.013f}},
        {"endless loops, a time scale", 0.f, 0.1f, 0.05f, -1, tween::LoopType::Restart, 1.5f, {0.0167f, 0.02f}},
        {"a timer of 0.3 s", 0.f, 0.3f, 0.f, 1, tween::LoopType::Restart, 1.f, {0.1f, 1.f / 60.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> logs[2];
        tween::Sequence lines[2];
        for (int k = 0; k < 2; ++k) {
            auto note = [&logs, k](const char* what) { return [&logs, k, what] { logs[k].push_back(what); }; };
            lines[k] = tween::Sequence::Create();
            lines[k]
                .AppendCallback(note("a"))
                .AppendInterval(c.first)
                .AppendCallback(note("b"))
                .AppendInterval(c.second)
                .AppendCallback(note("c"))
                .SetDelay(c.delay)
                .SetLoops(c.loops, c.loopType)
                .SetTimeScale(c.timeScale);
            if (k == 1) lines[k].OnUpdate([] {});
        }
        for (int frame = 0; frame < 80; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            if (frame == 20) tween::TweenManager::Current().timeScale = 0.75f;
            engine.Frame(c.steps[frame % c.steps.size()]);
            ASSERT_EQ(logs[0], logs[1]);
            ASSERT_EQ(lines[0].IsActive(), lines[1].IsActive());
            ASSERT_EQ(lines[0].CompletedLoops(), lines[1].CompletedLoops());
            const float e0 = lines[0].Elapsed(), e1 = lines[1].Elapsed();
            ASSERT_EQ(std::memcmp(&e0, &e1, sizeof e0), 0) << e0 << " " << e1;
        }
        EXPECT_FALSE(logs[0].empty());
        tween::TweenManager::Current().timeScale = 1.f;
        for (auto& line : lines)
            line.Kill();
    }
}

// A waiting line whose object is destroyed or pooled dies at its own place in the manager's walk, as one
// that is walked does: the tweens before it in the walk still see it alive, the ones after it see it dead.
// Whatever is done to a waiting line or its parts from outside is taken at its next step.
TEST_F(TweenTest, AWaitingTimeLineDiesAtItsPlaceAndTakesChangesAtOnce) {
    for (const bool byEarlierTween : {false, true}) {
        SCOPED_TRACE(byEarlierTween ? "pooled by a tween before it" : "pooled between frames");
        auto* owner = engine::GameObject::Create("Owner");
        auto& link = owner->AddComponent<Counter>();
        std::vector<std::string> seen;
        int frame = 0;
        tween::Sequence line;
        float a = 0.f, b = 0.f;
        auto before = tween::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.f, 10.f).OnUpdate([&] {
            if (byEarlierTween && frame == 5) owner->InvalidateHandles();
            seen.push_back(std::string("before ") + (line.IsActive() ? "alive" : "dead"));
        });
        line = tween::Sequence::Create();
        line.AppendInterval(5.f).AppendCallback([&] { seen.push_back("line's call-back"); }).SetLink(link);
        auto after = tween::To<float>([&] { return b; }, [&](const float& v) { b = v; }, 1.f, 10.f).OnUpdate([&] {
            seen.push_back(std::string("after ") + (line.IsActive() ? "alive" : "dead"));
        });
        for (; frame < 8; ++frame) {
            if (!byEarlierTween && frame == 5) owner->InvalidateHandles();
            seen.clear();
            Run(1);
            // Pooled before the walk of frame 5 reached the line: killed there, after `before` looked.
            ASSERT_EQ(seen, (std::vector<std::string>{std::string("before ") + (frame > 5 ? "dead" : "alive"),
                                                      std::string("after ") + (frame >= 5 ? "dead" : "alive")}))
                << "frame " << frame;
        }
        before.Kill();
        after.Kill();
        engine::Destroy(owner);
        Run(1);
    }

    // Restarted while it waits: its first call-back runs again at the next step.
    std::vector<std::string> log;
    auto line = tween::Sequence::Create();
    line.AppendCallback([&] { log.push_back("start"); }).AppendInterval(5.f).AppendCallback([&] {
        log.push_back("end");
    });
    Run(3);
    line.Restart();
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "start"}));
    // Given an update call-back while it waits: called at the next step.
    line.OnUpdate([&] { log.push_back("update"); });
    Run(1);
    EXPECT_EQ(log.back(), "update");
    line.Kill();

    // A part rewound through its own handle while its line waits: the line's next step moves it again.
    float value = 0.f;
    auto part = tween::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.f, 0.2f)
                    .SetEase(tween::Ease::Linear);
    auto holder = tween::Sequence::Create();
    holder.Append(part).AppendInterval(5.f).AppendCallback([] {});
    Run(4);
    ASSERT_EQ(value, 1.f);
    part.Rewind();
    ASSERT_EQ(value, 0.f);
    Run(1);
    EXPECT_GT(value, 0.f) << "the rewound part runs again";
    holder.Kill();
}

} // namespace

// A MoveAndLook stands in for a sequence of a call-back, a move joined with a turn and more call-backs
// (the enemies' runs to their posts). Both are built side by side, each on its own objects, and driven
// alike through loops, yoyo, time scales, pauses, kills, completes, restarts and lost objects: every
// float written, every handle reading and every call-back (in the manager's order, between two markers
// made just before and after it) must match, frame by frame.
namespace differential {

enum class Op {
    Kill,
    KillComplete,
    Complete,
    Pause,
    Play,
    TimeScale,
    ManagerTimeScale,
    Restart,
    Rewind,
    DestroyTarget,
    PoolTarget,
    DestroyOwner,
    PoolOwner,
    KillByOwner,
};
struct Action {
    int frame;
    Op op;
    float value = 0.f;
};
enum class InCallback { Nothing, KillsItsLine, PoolsTarget, CompletesItsLine, RestartsItsLineOnce };
// A run: [delay] begin, move joined with turn, end [, interval `after`, after].
// A death: [fall MoveY of `delay` seconds, InQuad], interval `look`, begin, interval `after` (0 when below
// 0), end, MoveY of `move` seconds with `ease`, after.
// A flash: [interval `delay`] colour to white in `move` seconds with `ease`, begin, colour back in `look`
// seconds (default ease) [, interval `after`, after].
enum class Shape { Run, Death, Flash };
struct Case {
    const char* name;
    float delay, move, look;
    float insertAt; // below 0: none
    float after;    // an interval and a call-back after the end one; below 0: none
    int loops;
    tween::LoopType loopType;
    tween::Ease ease;
    InCallback atInsert;
    std::vector<Action> actions;
    Shape shape = Shape::Run;
    bool autoKill = true;
};

struct Side {
    engine::GameObject* owner = nullptr;
    engine::GameObject* target = nullptr;
    engine::Renderer* renderer = nullptr; // on the target
    Counter* link = nullptr;
    tween::Tween line;
    std::vector<std::string> log;
    bool targetDestroyed = false;
    bool ownerDestroyed = false;
    bool restarted = false;
};

} // namespace differential

TEST_F(TweenTest, MoveAndLookGivesTheFloatsAndCallBacksOfTheSequenceItStandsFor) {
    using namespace differential;
    using tween::Ease;
    using tween::LoopType;
    const Case cases[] = {
        {"camp run",
         0.f,
         1.37f,
         0.25f,
         0.5f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {}},
        {"delayed, the turn outlasting the move",
         0.3f,
         0.8f,
         1.2f,
         0.5f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {}},
        {"flag post, time scales",
         0.f,
         0.6f,
         0.25f,
         0.5f,
         0.25f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{3, Op::TimeScale, 1.5f},
          {9, Op::TimeScale, 0.7f},
          {14, Op::ManagerTimeScale, 2.f},
          {20, Op::ManagerTimeScale, 1.f}}},
        {"no move, call-back at the start",
         0.f,
         0.f,
         0.25f,
         0.f,
         0.1f,
         1,
         LoopType::Restart,
         Ease::OutBack,
         InCallback::Nothing,
         {}},
        {"nothing to turn for",
         0.2f,
         0.f,
         0.f,
         0.3f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {}},
        {"restart loops",
         0.1f,
         0.5f,
         0.3f,
         0.2f,
         0.2f,
         3,
         LoopType::Restart,
         Ease::OutQuad,
         InCallback::Nothing,
         {}},
        {"yoyo loops",
         0.f,
         0.5f,
         0.7f,
         0.4f,
         0.1f,
         4,
         LoopType::Yoyo,
         Ease::InOutSine,
         InCallback::Nothing,
         {}},
        {"endless, incremental, then killed",
         0.f,
         0.3f,
         0.2f,
         0.1f,
         -1.f,
         -1,
         LoopType::Incremental,
         Ease::Linear,
         InCallback::Nothing,
         {{70, Op::Kill}}},
        {"paused, played, killed",
         0.f,
         1.f,
         0.25f,
         0.5f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{4, Op::Pause}, {9, Op::Play}, {12, Op::Kill}}},
        {"killed with complete",
         0.f,
         1.f,
         0.25f,
         0.5f,
         0.3f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{6, Op::KillComplete}}},
        {"completed",
         0.2f,
         1.f,
         0.25f,
         0.5f,
         0.3f,
         2,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{3, Op::Complete}}},
        {"restarted and rewound",
         0.f,
         0.9f,
         0.4f,
         0.5f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{8, Op::Restart}, {15, Op::Rewind}, {18, Op::Play}, {22, Op::Restart}}},
        {"target destroyed",
         0.f,
         1.f,
         0.6f,
         0.5f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{7, Op::DestroyTarget}}},
        {"target pooled",
         0.f,
         1.f,
         0.6f,
         0.5f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{2, Op::PoolTarget}}},
        {"owner destroyed",
         0.f,
         1.f,
         0.25f,
         0.5f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{7, Op::DestroyOwner}}},
        {"owner pooled",
         0.f,
         1.f,
         0.25f,
         0.5f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{5, Op::PoolOwner}}},
        {"killed by its owner",
         0.f,
         1.f,
         0.25f,
         0.5f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::Nothing,
         {{8, Op::KillByOwner}}},
        {"a call-back kills its line",
         0.f,
         1.f,
         0.25f,
         0.5f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::KillsItsLine,
         {}},
        {"a call-back pools the target",
         0.f,
         1.f,
         0.7f,
         0.5f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::PoolsTarget,
         {}},
        // (after the move and the turn)
        {"a call-back completes its line",
         0.f,
         1.f,
         0.25f,
         1.1f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::CompletesItsLine,
         {}},
        // (in the middle of the move, the turn through: the completing walk meets the call-back again)
        {"a call-back completes its line mid-move",
         0.f,
         1.f,
         0.25f,
         0.5f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::CompletesItsLine,
         {}},
        // (the same with the line kept once complete: the outer walk goes on past the completing one)
        {"a call-back completes its kept line mid-move",
         0.f,
         1.f,
         0.25f,
         0.5f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::CompletesItsLine,
         {},
         Shape::Run,
         false},
        // (in the middle of its walk, with the turn through and the move still going)
        {"a call-back restarts its line",
         0.f,
         1.f,
         0.25f,
         0.5f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InSine,
         InCallback::RestartsItsLineOnce,
         {}},
        {"death on the ground",
         0.f,
         0.6f,
         0.4f,
         -1.f,
         0.5f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::Nothing,
         {},
         Shape::Death},
        {"death in the air: fall, rest, sink",
         0.35f,
         0.6f,
         0.2f,
         -1.f,
         0.3f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::Nothing,
         {},
         Shape::Death},
        {"death, a call-back while it sinks restarts its line",
         0.35f,
         0.6f,
         0.2f,
         1.f,
         0.3f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::RestartsItsLineOnce,
         {},
         Shape::Death},
        {"death with nothing to wait for",
         0.f,
         0.f,
         0.f,
         -1.f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::Nothing,
         {},
         Shape::Death},
        {"death, yoyo loops and time scales",
         0.3f,
         0.5f,
         0.1f,
         0.2f,
         0.2f,
         3,
         LoopType::Yoyo,
         Ease::OutBack,
         InCallback::Nothing,
         {{3, Op::TimeScale, 1.7f}, {10, Op::ManagerTimeScale, 0.5f}, {16, Op::ManagerTimeScale, 1.f}},
         Shape::Death},
        {"death, restart loops, restarted and rewound",
         0.2f,
         0.4f,
         0.1f,
         0.5f,
         0.1f,
         2,
         LoopType::Restart,
         Ease::InQuad,
         InCallback::Nothing,
         {{6, Op::Restart}, {12, Op::Rewind}, {14, Op::Play}, {30, Op::Complete}},
         Shape::Death},
        {"death, the object pooled while it sinks",
         0.3f,
         0.8f,
         0.2f,
         -1.f,
         0.3f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::Nothing,
         {{14, Op::PoolTarget}},
         Shape::Death},
        {"death, the owner destroyed while it falls",
         0.5f,
         0.6f,
         0.2f,
         -1.f,
         0.3f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::Nothing,
         {{3, Op::DestroyOwner}},
         Shape::Death},
        {"death, a call-back pools the target while it falls",
         0.5f,
         0.6f,
         0.2f,
         0.2f,
         0.3f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::PoolsTarget,
         {},
         Shape::Death},
        {"death, a call-back kills its line while it sinks",
         0.2f,
         0.8f,
         0.1f,
         0.9f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::KillsItsLine,
         {},
         Shape::Death},
        {"hit flash", 0.f, 0.05f, 0.05f, -1.f, -1.f, 1, LoopType::Restart, Ease::Unset, InCallback::Nothing, {},
         Shape::Flash},
        {"flash with no time", 0.f, 0.f, 0.f, 0.f, -1.f, 1, LoopType::Restart, Ease::Unset, InCallback::Nothing,
         {}, Shape::Flash},
        {"flash, yoyo loops and time scales",
         0.1f,
         0.3f,
         0.2f,
         0.25f,
         0.1f,
         3,
         LoopType::Yoyo,
         Ease::OutBack,
         InCallback::Nothing,
         {{3, Op::TimeScale, 1.7f}, {10, Op::ManagerTimeScale, 0.5f}, {16, Op::ManagerTimeScale, 1.f}},
         Shape::Flash},
        {"flash, restart loops, restarted, rewound and completed",
         0.f,
         0.2f,
         0.3f,
         0.1f,
         0.1f,
         -1,
         LoopType::Incremental,
         Ease::InSine,
         InCallback::Nothing,
         {{6, Op::Restart}, {12, Op::Rewind}, {14, Op::Play}, {30, Op::Complete}},
         Shape::Flash},
        {"flash, the renderer's object pooled midway",
         0.f,
         0.3f,
         0.3f,
         -1.f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::Nothing,
         {{2, Op::PoolTarget}},
         Shape::Flash},
        {"flash, the renderer's object destroyed in the second change",
         0.f,
         0.1f,
         0.4f,
         -1.f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::Nothing,
         {{6, Op::DestroyTarget}},
         Shape::Flash},
        {"flash, the owner pooled, then killed by it",
         0.f,
         0.3f,
         0.3f,
         -1.f,
         -1.f,
         1,
         LoopType::Restart,
         Ease::Unset,
         InCallback::Nothing,
         {{2, Op::PoolOwner}, {4, Op::KillByOwner}},
         Shape::Flash},
        {"flash killed midway", 0.f, 0.3f, 0.3f, -1.f, -1.f, 1, LoopType::Restart, Ease::Unset, InCallback::Nothing,
         {{3, Op::Kill}}, Shape::Flash},
        {"flash, a call-back pools the renderer's object",
         0.f,
         0.2f,
         0.3f,
         0.1f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InQuad,
         InCallback::PoolsTarget,
         {},
         Shape::Flash},
        {"flash, a call-back kills its line",
         0.f,
         0.2f,
         0.3f,
         0.3f,
         0.2f,
         1,
         LoopType::Restart,
         Ease::InQuad,
         InCallback::KillsItsLine,
         {},
         Shape::Flash},
    };
    const float steps[] = {1.f / 60.f, 0.0213f, 0.f, 0.05f, 0.0167f, 0.1f, 0.013f, 0.34f};
    const glm::vec3 from(1.5f, 0.25f, -2.f), to(-3.25f, 0.25f, 4.5f), look(-3.25f, 0.25f, 4.f);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side sides[2];
        std::vector<tween::Tween> markers;
        for (int k = 0; k < 2; ++k) {
            Side& s = sides[k];
            s.owner = engine::GameObject::Create("Owner");
            s.link = &s.owner->AddComponent<Counter>();
            s.target = engine::GameObject::Create("Target");
            s.target->transform().SetPosition(from);
            s.target->transform().SetRotation(engine::EulerToQuat({0.f, 30.f, 0.f}));
            s.renderer = &s.target->AddComponent<engine::Renderer>();
            s.renderer->color = glm::vec4(0.7f, 0.31f, 0.2f, 1.f);
            auto mark = [&s](const char* name) {
                auto m = tween::Sequence::Create();
                m.AppendInterval(0.02f).AppendCallback([&s, name] { s.log.push_back(name); }).SetLoops(-1);
                return tween::Tween(m);
            };
            markers.push_back(mark("before"));
            auto note = [&s](std::string what) { return [&s, what] { s.log.push_back(what); }; };
            auto atInsert = [&s, &c, note] {
                note("insert")();
                switch (c.atInsert) {
                case InCallback::Nothing:
                    break;
                case InCallback::KillsItsLine:
                    s.line.Kill();
                    break;
                case InCallback::PoolsTarget:
                    s.target->InvalidateHandles();
                    break;
                case InCallback::CompletesItsLine:
                    s.line.Complete();
                    break;
                case InCallback::RestartsItsLineOnce:
                    if (!s.restarted) s.line.Restart();
                    s.restarted = true;
                    break;
                }
            };
            auto& t = s.target->transform();
            const float fallTo = -0.5f, hiddenAt = -2.25f;
            // The death's two builds differ only in how a move along y is placed.
            auto death = [&](auto line, auto appendMoveY) {
                line.SetLink(*s.link);
                if (c.delay > 0.f) appendMoveY(line, fallTo, c.delay, Ease::InQuad);
                line.AppendInterval(c.look).AppendCallback(note("begin"));
                line.AppendInterval(std::max(0.f, c.after)).AppendCallback(note("end"));
                appendMoveY(line, hiddenAt, c.move, c.ease);
                line.AppendCallback(note("after"));
                if (c.insertAt >= 0.f) line.InsertCallback(c.insertAt, atInsert);
                line.SetLoops(c.loops, c.loopType);
                return tween::Tween(line);
            };
            // A flash's two builds differ only in how a colour change is placed.
            const glm::vec4 flashBack(0.9f, 0.13f, 0.55f, 0.8f);
            auto flash = [&](auto line, auto appendColor) {
                line.SetLink(*s.link);
                if (c.delay > 0.f) line.AppendInterval(c.delay);
                appendColor(line, glm::vec4(1.f), c.move, c.ease);
                line.AppendCallback(note("begin"));
                appendColor(line, flashBack, c.look, Ease::Unset);
                if (c.after >= 0.f) line.AppendInterval(c.after).AppendCallback(note("after"));
                if (c.insertAt >= 0.f) line.InsertCallback(c.insertAt, atInsert);
                line.SetLoops(c.loops, c.loopType);
                return tween::Tween(line);
            };
            engine::Renderer* r = s.renderer;
            if (c.shape == Shape::Flash && k == 0) {
                s.line = flash(tween::Sequence::Create(), [r](auto& line, glm::vec4 to, float seconds, Ease e) {
                    line.Append(tween::To<glm::vec4>(
                                    *r, [r] { return r->color; }, [r](const glm::vec4& v) { r->color = v; }, to,
                                    seconds)
                                    .SetEase(e));
                });
            } else if (c.shape == Shape::Flash) {
                s.line = flash(tween::MoveAndLook::Create(*r, r->color),
                               [](auto& line, glm::vec4 to, float seconds, Ease e) {
                                   line.AppendColor(to, seconds, e);
                               });
            } else if (c.shape == Shape::Death && k == 0) {
                s.line = death(tween::Sequence::Create(), [&t](auto& line, float to, float seconds, Ease e) {
                    line.Append(tween::MoveY(t, to, seconds).SetEase(e));
                });
            } else if (c.shape == Shape::Death) {
                s.line =
                    death(tween::MoveAndLook::Create(t), [](auto& line, float to, float seconds, Ease e) {
                        line.AppendMoveY(to, seconds, e);
                    });
            } else if (k == 0) {
                auto seq = tween::Sequence::Create();
                seq.SetLink(*s.link);
                if (c.delay > 0.f) seq.AppendInterval(c.delay);
                seq.AppendCallback(note("begin"));
                seq.Append(tween::Move(t, to, c.move).SetEase(c.ease));
                seq.Join(tween::LookAt(t, look, c.look).SetEase(c.ease));
                seq.AppendCallback(note("end"));
                if (c.after >= 0.f) seq.AppendInterval(c.after).AppendCallback(note("after"));
                if (c.insertAt >= 0.f) seq.InsertCallback(c.insertAt, atInsert);
                seq.SetLoops(c.loops, c.loopType).SetAutoKill(c.autoKill).Play();
                s.line = seq;
            } else {
                auto run = tween::MoveAndLook::Create(t);
                run.SetLink(*s.link);
                if (c.delay > 0.f) run.AppendInterval(c.delay);
                run.AppendCallback(note("begin"));
                run.AppendMoveAndLook(to, c.move, look, c.look, c.ease);
                run.AppendCallback(note("end"));
                if (c.after >= 0.f) run.AppendInterval(c.after).AppendCallback(note("after"));
                if (c.insertAt >= 0.f) run.InsertCallback(c.insertAt, atInsert);
                run.SetLoops(c.loops, c.loopType).SetAutoKill(c.autoKill).Play();
                s.line = run;
            }
            markers.push_back(mark("after-marker"));
        }
        EXPECT_EQ(sides[0].line.Duration(), sides[1].line.Duration());
        for (int frame = 0; frame < 90; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            for (const Action& a : c.actions) {
                if (a.frame != frame) continue;
                if (a.op == Op::ManagerTimeScale) tween::TweenManager::Current().timeScale = a.value;
                for (Side& s : sides) {
                    switch (a.op) {
                    case Op::Kill:
                        s.line.Kill();
                        break;
                    case Op::KillComplete:
                        s.line.Kill(true);
                        break;
                    case Op::Complete:
                        s.line.Complete();
                        break;
                    case Op::Pause:
                        s.line.Pause();
                        break;
                    case Op::Play:
                        s.line.Play();
                        break;
                    case Op::TimeScale:
                        s.line.SetTimeScale(a.value);
                        break;
                    case Op::ManagerTimeScale:
                        break;
                    case Op::Restart:
                        s.line.Restart();
                        break;
                    case Op::Rewind:
                        s.line.Rewind();
                        break;
                    case Op::DestroyTarget:
                        engine::Destroy(s.target);
                        s.targetDestroyed = true;
                        break;
                    case Op::PoolTarget:
                        s.target->InvalidateHandles();
                        break;
                    case Op::DestroyOwner:
                        engine::Destroy(s.owner);
                        s.ownerDestroyed = true;
                        break;
                    case Op::PoolOwner:
                        s.owner->InvalidateHandles();
                        break;
                    case Op::KillByOwner:
                        tween::Kill(s.link);
                        break;
                    }
                }
            }
            engine.Frame(steps[frame % std::size(steps)]);
            ASSERT_EQ(sides[0].log, sides[1].log);
            ASSERT_EQ(sides[0].line.IsActive(), sides[1].line.IsActive());
            ASSERT_EQ(sides[0].line.IsPlaying(), sides[1].line.IsPlaying());
            ASSERT_EQ(sides[0].line.IsComplete(), sides[1].line.IsComplete());
            ASSERT_EQ(sides[0].line.CompletedLoops(), sides[1].line.CompletedLoops());
            const float e0 = sides[0].line.Elapsed(), e1 = sides[1].line.Elapsed();
            ASSERT_EQ(std::memcmp(&e0, &e1, sizeof e0), 0) << e0 << " " << e1;
            if (!sides[0].targetDestroyed) {
                const glm::vec3 p0 = sides[0].target->transform().position();
                const glm::vec3 p1 = sides[1].target->transform().position();
                const glm::quat q0 = sides[0].target->transform().rotation();
                const glm::quat q1 = sides[1].target->transform().rotation();
                ASSERT_EQ(std::memcmp(&p0, &p1, sizeof p0), 0) << p0.x << " " << p1.x;
                ASSERT_EQ(std::memcmp(&q0, &q1, sizeof q0), 0) << q0.w << " " << q1.w;
                const glm::vec4 c0 = sides[0].renderer->color, c1 = sides[1].renderer->color;
                ASSERT_EQ(std::memcmp(&c0, &c1, sizeof c0), 0) << c0.r << " " << c1.r;
            }
        }
        EXPECT_FALSE(sides[0].log.empty());
        tween::TweenManager::Current().timeScale = 1.f;
        for (auto& m : markers)
            m.Kill();
        for (Side& s : sides) {
            s.line.Kill();
            if (!s.targetDestroyed) engine::Destroy(s.target);
            if (!s.ownerDestroyed) engine::Destroy(s.owner);
        }
        Run(1);
    }
}
