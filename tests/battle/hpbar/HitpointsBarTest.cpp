/*
 * Covers the bar's fill, colour and visibility, the colour gradient behind it, and its turn
 * towards the camera. A progress value is clamped to 0..1, drives both the slider and the
 * gradient, and hides the bar when full. The camera test disturbs the bar's rotation in one way
 * after another on the same objects, stepping a frame each time so the bar can correct itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/hpbar/HitpointsBar.h"
#include "battle/hpbar/HitpointsBarTemplate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace {

TEST(HitpointsBar, ShowsTheShareLeftAndHidesWhenFull) {
    engine::Engine engine;
    auto* owner = engine::GameObject::Create("Enemy");
    HitpointsBar& bar = BuildHitpointsBar(*owner, 2.f);
    EXPECT_FALSE(bar.gameObject().activeSelf()) << "full when made";

    struct Case {
        float progress;
        float shown;
        bool visible;
    };
    // Values outside the range are clamped before use: -3 shows an empty bar, while 2 counts as
    // full and hides it.
    const Case cases[] = {
        {0.5f, 0.5f, true}, {1.f, 1.f, false}, {-3.f, 0.f, true}, {0.f, 0.f, true}, {2.f, 1.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        bar.SetProgress(c.progress);
        EXPECT_FLOAT_EQ(bar.progressBar->value(), c.shown);
        EXPECT_EQ(bar.progressImage->color, bar.stagesGradient.Evaluate(c.shown));
        EXPECT_EQ(bar.gameObject().activeSelf(), c.visible);
    }
    EXPECT_EQ(bar.stagesGradient.Evaluate(0.f), bar.stagesGradient.keys.front().color);

    bar.SetProgress(0.25f);
    bar.IgnoreProgress = true;
    // This value is kept but not shown. RefreshProgress below applies it although IgnoreProgress
    // is still set.
    bar.SetProgress(1.f);
    EXPECT_TRUE(bar.gameObject().activeSelf()) << "an ignoring bar never hides or shows itself";
    bar.RefreshProgress();
    EXPECT_FLOAT_EQ(bar.progressBar->value(), 1.f);
}

// Between two keys the colour is mixed by distance: at 0.25 from black to white, each colour
// channel is 0 + 0.25 * 1 = 0.25. Outside the keys the nearest end key holds, and a gradient
// without keys gives opaque white.
TEST(HitpointsBar, GradientBlendsBetweenKeys) {
    ColorGradient g;
    g.keys = {{0.f, {0, 0, 0, 1}}, {1.f, {1, 1, 1, 1}}};
    EXPECT_EQ(g.Evaluate(0.25f), glm::vec4(0.25f, 0.25f, 0.25f, 1.f));
    EXPECT_EQ(g.Evaluate(-1.f), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(5.f), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), glm::vec4(1.f));
}

// The bar faces the camera's way whatever its owner does: a turn is worked out again when the camera,
// the owner or the bar itself was turned since the last one.
TEST(HitpointsBar, KeepsFacingTheCameraAsTheCameraTheOwnerOrTheBarTurns) {
    engine::Engine engine;
    auto* eye = engine::GameObject::Create("Camera");
    eye->AddComponent<engine::Camera>();
    eye->transform().SetRotation(engine::EulerToQuat({50.f, 0.f, 0.f}));
    auto* owner = engine::GameObject::Create("Enemy");
    HitpointsBar& bar = BuildHitpointsBar(*owner, 2.f);
    bar.SetProgress(0.5f); // shown, so it is turned every frame
    const auto facesCamera = [&](const char* what) {
        SCOPED_TRACE(what);
        const glm::quat want = eye->transform().rotation(), got = bar.transform().rotation();
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // ignored. A size of 1 means equal.
        EXPECT_GT(std::abs(glm::dot(want, got)), 1.f - 1e-5f);
    };
    engine.StepFrames(1);
    facesCamera("at first");
    owner->transform().SetRotation(engine::EulerToQuat({0.f, 120.f, 0.f}));
    engine.StepFrames(1);
    facesCamera("the owner turned");
    eye->transform().SetRotation(engine::EulerToQuat({30.f, 45.f, 0.f}));
    engine.StepFrames(1);
    facesCamera("the camera turned");
    // Neither the camera nor the owner moves here, so watching those two alone would miss this
    // turn.
    bar.transform().SetLocalRotation(engine::EulerToQuat({0.f, 0.f, 90.f}));
    engine.StepFrames(1);
    facesCamera("the bar turned by something else");
    auto* other = engine::GameObject::Create("Other");
    other->transform().SetRotation(engine::EulerToQuat({0.f, -70.f, 10.f}));
    // The new owner has a rotation of its own, which the bar must cancel out.
    bar.transform().SetParent(&other->transform(), false);
    engine.StepFrames(1);
    facesCamera("moved to another owner");
    // Without a parent there is no owner rotation to undo, and the bar must still face the camera.
    bar.transform().SetParent(nullptr, false);
    engine.StepFrames(1);
    facesCamera("moved to the scene's root");
}

} // namespace
