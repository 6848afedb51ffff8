#include <gtest/gtest.h>

#include "battle/hpbar/HitpointsBar.h"
#include "battle/hpbar/HitpointsBarTemplate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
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
    bar.SetProgress(1.f);
    EXPECT_TRUE(bar.gameObject().activeSelf()) << "an ignoring bar never hides or shows itself";
    bar.RefreshProgress();
    EXPECT_FLOAT_EQ(bar.progressBar->value(), 1.f);
}

TEST(HitpointsBar, GradientBlendsBetweenKeys) {
    ColorGradient g;
    g.keys = {{0.f, {0, 0, 0, 1}}, {1.f, {1, 1, 1, 1}}};
    EXPECT_EQ(g.Evaluate(0.25f), glm::vec4(0.25f, 0.25f, 0.25f, 1.f));
    EXPECT_EQ(g.Evaluate(-1.f), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(5.f), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), glm::vec4(1.f));
}

} // namespace
