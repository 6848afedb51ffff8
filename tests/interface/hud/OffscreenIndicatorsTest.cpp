// The off-screen markers of the real HUD: where a marker stands for a target off the screen, when it
// hides, which enemy the enemy marker follows, and a camp hit that must not show a hidden camp marker.
#include <gtest/gtest.h>

#include <cfloat>

#include "core/model/IGameModel.h"
#include "core/signals/Signals.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInput.h"
#include "interface/hud/OffscreenIndicators.h"
#include "spline/PathFollower.h"
#include "spline/SplinePath.h"
#include "support/MainSceneFixture.h"
#include "support/StubEnemy.h"

namespace {

struct RankedEnemy : StubEnemy {
    bool IsDead() const override { return dead; }
    double SplinePosition() const override { return position; }
    bool dead = false;
    double position = 0.0;
};

// An attacker placed as the game's enemies are: its place is its follower's percent while the follower is
// on and placed, and it touches the followers' front watch when it comes back to life or its follower is
// switched on, so the marker may keep it as the leader between frames.
struct WalkingEnemy : RankedEnemy {
    double SplinePosition() const override {
        return follower->enabled() && follower->HasResult() ? follower->Percent()
                                                            : -static_cast<double>(FLT_MAX);
    }
    bool StandingWatched() const override { return true; }
    const spline::PathFollower* StandingFollower() const override { return follower; }
    void Revive() {
        dead = false;
        spline::PathFollower::front.Touch();
    }
    void SwitchOn() {
        follower->SetEnabled(true);
        spline::PathFollower::front.Touch();
    }
    spline::PathFollower* follower = nullptr;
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
    // A walker on `road` at `at`, going `speed` units a second (not yet listed).
    WalkingEnemy& Walker(spline::SplinePath& road, double at, float speed) {
        auto* object = engine::GameObject::Create("Walker");
        auto& follower = object->AddComponent<spline::PathFollower>();
        follower.SetPath(&road);
        follower.followSpeed = speed;
        follower.SetPercent(at);
        auto& e = object->AddComponent<WalkingEnemy>();
        e.follower = &follower;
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

// The leader kept from frame to frame is, at every frame, the one a reading of every attacker finds: through
// overtakes, ties, a leader set back, switched off, killed and brought back, attackers joining ahead, behind
// or in the middle of the list, leaving it (the leader too, and joining again), put away, a paused game, an
// attacker the watch cannot see, and walkers piling up level at the end of the road.
TEST_F(OffscreenIndicatorsTest, AKeptLeaderIsTheOneEveryAttackerReadAgainFinds) {
    auto& model = Get<IGameModel>();
    auto& attackers = model.AttackingEnemies();
    attackers.clear();
    auto& road = engine::GameObject::Create("Road")->AddComponent<spline::SplinePath>();
    road.SetPoints({{0.f, 0.f, 0.f}, {0.f, 0.f, 15.f}, {0.f, 0.f, 30.f}});
    auto* marker = engine.FindObjectOfType<EnemyOffscreenIndicatorView>();
    ASSERT_NE(marker, nullptr);
    const float speeds[] = {3.f, 5.f, 4.f, 5.f, 2.f, 6.f, 4.5f};
    const double starts[] = {0.30, 0.10, 0.20, 0.10, 0.45, 0.0, 0.25};
    std::vector<WalkingEnemy*> walkers;
    for (int i = 0; i < 7; ++i) {
        walkers.push_back(&Walker(road, starts[i], speeds[i]));
        attackers.emplace_back(walkers.back());
    }
    WalkingEnemy* extra = &Walker(road, 0.95, 1.f);
    extra->follower->StopFollowing();
    RankedEnemy* blind = nullptr;
    auto leader = [&] { return EnemyOffscreenIndicatorMediator::LeadingEnemy(model); };
    int changes = 0;
    engine::Transform* shown = nullptr;
    for (int frame = 0; frame < 1400; ++frame) {
        WalkingEnemy* first = dynamic_cast<WalkingEnemy*>(leader());
        ASSERT_TRUE(first || (frame > 150 && frame <= 180)) << "frame " << frame;
        switch (frame) {
        case 20:
            first->follower->SetPercent(first->follower->Percent() - 0.2);
            break; // set back
        case 30:
            walkers[4]->follower->SetPercent(first->follower->Percent());
            break; // level
        case 40:
            first->follower->SetEnabled(false);
            break;
        case 45:
            walkers[0]->SwitchOn();
            walkers[1]->SwitchOn();
            walkers[2]->SwitchOn();
            break;
        case 50:
            first->dead = true;
            break;
        case 60:
            for (auto* w : walkers)
                if (w->dead) w->Revive();
            break;
        case 70:
            attackers.emplace_back(extra);
            break; // placed long ago, ahead of everyone: joins the list
        case 80:
            attackers.erase(attackers.begin() + 2);
            break; // one behind leaves
        case 85:
            attackers.Remove(walkers[3]);
            break; // one leaves as a dying enemy does
        case 90:
            attackers.erase_if([&](auto& h) { return h.Is(extra); });
            break; // the leader leaves
        case 95:
            attackers.Remove(first);
            attackers.AddOnce(first);
            break; // the leader leaves and joins again, now listed last
        case 100:
            attackers.AddOnce(walkers[3]);
            break;
        case 105:
            attackers.Remove(first);
            break; // the leader leaves as a dying enemy does
        case 110:
            attackers.AddOnce(first);
            break;
        case 120:
            engine::Time::timeScale = 0.f;
            break;
        case 125: // placed level with the leader while the game stands...
            walkers.push_back(&Walker(road, first->follower->Percent(), 1.f));
            walkers.back()->follower->StopFollowing();
            break;
        case 130:
            attackers.insert(attackers.begin(), engine::Handle<IEnemy>(walkers.back()));
            break; // ...listed first
        case 135:
            walkers.back()->follower->StartFollowing();
            break;
        case 140:
            engine::Time::timeScale = 1.f;
            break;
        case 150: // one the watch cannot see, ahead
            blind = &engine::GameObject::Create("Blind")->AddComponent<RankedEnemy>();
            blind->position = 0.99;
            attackers.emplace_back(blind);
            break;
        case 160:
            blind->position = -1.0;
            break;
        case 170:
            blind->position = 1.0;
            break;
        case 180:
            attackers.erase_if([&](auto& h) { return h.Is(blind); });
            break;
        case 200: // put away as a pool does: its handle reads empty
            first->gameObject().InvalidateHandles();
            break;
        case 260: // the list taken down and set up again, backwards
            attackers.clear();
            for (auto it = walkers.rbegin(); it != walkers.rend(); ++it)
                attackers.emplace_back(*it);
            break;
        default:
            break;
        }
        IEnemy* expected = leader();
        engine::Transform* wanted = expected ? &expected->EnemyTransform() : nullptr;
        engine.StepFrames(1);
        ASSERT_EQ(marker->targetTrans, wanted) << "frame " << frame;
        if (marker->targetTrans != shown) ++changes;
        shown = marker->targetTrans;
    }
    EXPECT_GT(changes, 10) << "the lead changed hands";
    attackers.clear();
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
