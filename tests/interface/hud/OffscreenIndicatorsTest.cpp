// The off-screen markers of the real HUD: where a marker stands for a target off the screen, when it
// hides, which enemy the enemy marker follows, and a camp hit that must not show a hidden camp marker.
#include <gtest/gtest.h>

#include <cfloat>

#include "core/model/IGameModel.h"
#include "core/signals/Signals.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInput.h"
#include "interface/hud/OffscreenIndicators.h"
#include "support/MainSceneFixture.h"
#include "support/StubEnemy.h"

namespace {

struct RankedEnemy : StubEnemy {
    bool IsDead() const override { return dead; }
    double SplinePosition() const override { return position; }
    bool dead = false;
    double position = 0.0;
};

class OffscreenIndicatorsTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        engine::Screen::SetSize(1000, 2000);
        LoadMainScene();
        StartPlay();
        camp = engine.FindObjectOfType<CampOffscreenIndicatorView>();
        ASSERT_NE(camp, nullptr);
        target = engine::GameObject::Create("Target");
    }
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        MainSceneFixture::TearDown();
    }
    // Puts the target where the marker's projection of it lands on this screen point.
    void PlaceAtScreen(glm::vec2 at) {
        auto* cam = engine::Camera::main();
        glm::vec3 world = cam->ScreenToWorldPoint({at.x, at.y, 20.f});
        world.z -= camp->targetZOffset;
        target->transform().SetPosition(world);
    }
    glm::vec2 Marker() const {
        const glm::vec3 p = camp->indicator->transform().position();
        return {p.x, p.y};
    }
    RankedEnemy& Enemy(double position, bool dead = false) {
        auto& e = engine::GameObject::Create("Enemy")->AddComponent<RankedEnemy>();
        e.position = position;
        e.dead = dead;
        Get<IGameModel>().AttackingEnemies().emplace_back(&e);
        return e;
    }
    CampOffscreenIndicatorView* camp = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(OffscreenIndicatorsTest, TheMarkerStaysInsideTheMarginsAndShowsOnlyForATargetOutOfView) {
    EXPECT_FLOAT_EQ(camp->leftPixelLimit, 65.f);
    EXPECT_FLOAT_EQ(camp->rightPixelLimit, 935.f);
    EXPECT_FLOAT_EQ(camp->bottomPixelLimit, 200.f) << "the bottom margin keeps the banner's height free";
    EXPECT_FLOAT_EQ(camp->topPixelLimit, 1936.f);
    camp->SetTarget(&target->transform());
    struct Case {
        glm::vec2 screen;
        bool shown;
        glm::vec2 at;
    };
    const Case cases[] = {
        {{500.f, 1000.f}, false, {}},
        {{-300.f, 1000.f}, true, {65.f, 1000.f}},
        {{5000.f, -500.f}, true, {935.f, 200.f}},
        {{500.f, 5000.f}, true, {500.f, 1936.f}},
        {{300.f, 150.f}, false, {}}, // over the banner, yet in view
        {{30.f, 1990.f}, false, {}}, // in the corner's margins, yet in view
        {{1000.f, 0.f}, false, {}},  // on the screen's edge
        {{-1.f, 1990.f}, true, {65.f, 1936.f}},
        {{300.f, -1.f}, true, {300.f, 200.f}},
        {{700.f, 1500.f}, false, {}},
    };
    for (const Case& c : cases) {
        PlaceAtScreen(c.screen);
        engine.StepFrames(40);
        EXPECT_EQ(camp->showing, c.shown) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(camp->indicator->activeSelf(), c.shown)
            << "hidden markers are switched off after their scale-out";
        if (!c.shown) continue;
        EXPECT_NEAR(Marker().x, c.at.x, 0.5f);
        EXPECT_NEAR(Marker().y, c.at.y, 0.5f);
    }
}

TEST_F(OffscreenIndicatorsTest, ACampHitPunchesAShownMarkerAndLeavesAHiddenOneHidden) {
    camp->SetTarget(&target->transform());
    PlaceAtScreen({500.f, 1000.f});
    engine.StepFrames(40);
    ASSERT_FALSE(camp->showing);
    Get<OnPlayerCampAttackedSignal>().Dispatch(5.f);
    engine.StepFrames(10);
    EXPECT_FALSE(camp->indicator->activeSelf()) << "the camp is in view";
    EXPECT_EQ(camp->indicator->transform().localScale(), glm::vec3(0.f));

    PlaceAtScreen({-300.f, 1000.f});
    engine.StepFrames(40);
    ASSERT_TRUE(camp->showing);
    Get<OnPlayerCampAttackedSignal>().Dispatch(5.f);
    engine.StepFrames(3);
    EXPECT_NE(camp->indicator->transform().localScale(), camp->originalScale) << "punched";
    engine.StepFrames(40);
    EXPECT_TRUE(camp->indicator->activeSelf());
    EXPECT_NEAR(camp->indicator->transform().localScale().x, camp->originalScale.x, 1e-3f);

    Get<OnPlayerCampHealthChangeSignal>().Dispatch(25.f, 100.f);
    EXPECT_FLOAT_EQ(camp->healthIndicator->fillAmount(), 0.25f);
}

TEST_F(OffscreenIndicatorsTest, TheEnemyMarkerFollowsTheLivingLeaderAndTheEarlierOnATie) {
    auto& model = Get<IGameModel>();
    model.AttackingEnemies().clear();
    EXPECT_EQ(EnemyOffscreenIndicatorMediator::LeadingEnemy(model), nullptr);
    auto& early = Enemy(0.4);
    auto& tied = Enemy(0.4);
    EXPECT_EQ(EnemyOffscreenIndicatorMediator::LeadingEnemy(model), &early) << "the earlier of two equals";
    auto& dead = Enemy(0.9, true);
    EXPECT_EQ(EnemyOffscreenIndicatorMediator::LeadingEnemy(model), &early) << "the dead never lead";
    (void)dead;
    auto& off = Enemy(-static_cast<double>(FLT_MAX));
    (void)off;
    auto& leader = Enemy(0.7);
    auto* marker = engine.FindObjectOfType<EnemyOffscreenIndicatorView>();
    ASSERT_NE(marker, nullptr);
    engine.StepFrames(1);
    EXPECT_EQ(marker->targetTrans, &leader.EnemyTransform());
    leader.dead = true;
    engine.StepFrames(1);
    EXPECT_EQ(marker->targetTrans, &early.EnemyTransform()) << "the next leader once it dies";
    early.dead = tied.dead = true;
    engine.StepFrames(1);
    EXPECT_EQ(marker->targetTrans, &off.EnemyTransform()) << "an enemy off the path still counts";
    off.dead = true;
    engine.StepFrames(1);
    EXPECT_EQ(marker->targetTrans, nullptr);
    model.AttackingEnemies().clear();
}

// The pause popup's backdrop dims a shown marker with the rest of the game.
TEST_F(OffscreenIndicatorsTest, AShownMarkerIsDrawnUnderAnOpenPopup) {
    camp->SetTarget(&target->transform());
    PlaceAtScreen({-300.f, 1000.f});
    engine.StepFrames(40);
    ASSERT_TRUE(camp->showing);
    ASSERT_TRUE(engine::ui::UiInput::TapButton("PauseButton"));
    engine.StepFrames(60);
    const auto items = engine::ui::CollectDrawList();
    int lastMarker = -1, firstBackdrop = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const engine::GameObject& o = items[i].graphic->gameObject();
        for (const engine::GameObject* g = &o; g; g = g->parent())
            if (g == camp->indicator) lastMarker = i;
        if (o.name() == "Backdrop" && firstBackdrop < 0) firstBackdrop = i;
    }
    ASSERT_GE(firstBackdrop, 0) << "the pause popup is open";
    ASSERT_GE(lastMarker, 0) << "the marker is drawn";
    EXPECT_LT(lastMarker, firstBackdrop);
}

} // namespace
