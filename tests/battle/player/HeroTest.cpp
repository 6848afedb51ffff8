/*
 * Drives the hero through touch input, signals and engine steps, and checks how he moves, fires,
 * takes damage, dies and comes back. Input reaches the mediator, which decides whether he is
 * moving; the hero then turns, speeds up or fires at enemies listed in his attack range. Test
 * enemies are put into that list by hand and count the orders they receive, while fired shots and
 * played sounds are recorded by the harness. Most state hangs on the fixture, so tests that loop
 * over cases keep one hero and must undo their input, enemies and debugger before the next pass.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

#include <cmath>

#include "battle/player/PlayerCharacterAnimator.h"
#include "battle/weapons/BaseWeapon.h"
#include "core/debug/Debugger.h"
#include "engine/Screen.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "support/HeroHarness.h"
#include "support/TestEnemy.h"

namespace {

class HeroTest : public HeroHarness {
protected:
    engine::Rigidbody& Body() { return *hero->gameObject().GetComponent<engine::Rigidbody>(); }
    // A finger put down at the screen centre and moved by `shift` pixels.
    void Drag(glm::vec2 shift) {
        const glm::vec2 start{540.f, 960.f};
        engine::InputFeed::TouchDown(0, start.x, start.y);
        // A frame passes between the touch and the move, so the start point is registered before
        // the shift is measured from it. The finger stays down, and callers that need it up lift
        // it themselves.
        engine.StepFrames(1);
        engine::InputFeed::TouchMove(0, start.x + shift.x, start.y + shift.y);
        engine.StepFrames(1);
    }
};

TEST_F(HeroTest, ShortDragTurnsTheWayButOnlyALongOneStartsHim) {
    StartHero();
    EXPECT_FLOAT_EQ(mediator->MovingTouchShift(), 0.02f * static_cast<float>(engine::Screen::width));
    // The threshold is 2% of the screen width: 0.02 * 1080 = 21.6.
    Drag({15.f, 0.f}); // below the 21.6-pixel threshold
    StepSeconds(0.5f);
    EXPECT_FALSE(mediator->IsMoving());
    EXPECT_FLOAT_EQ(hero->CurrentSpeed(), 0.f);
    EXPECT_GT(hero->TargetMovingDirection().x, 0.f);
    // At least 0.9 of the direction's length lies along x, so he has turned to within about 26
    // degrees of the drag.
    EXPECT_GT(hero->CurrentMovingDirection().x, 0.9f * glm::length(hero->CurrentMovingDirection()));

    // 200 pixels from where the finger went down, well past the threshold. The same touch goes on,
    // without being lifted.
    engine::InputFeed::TouchMove(0, 540.f, 960.f + 200.f); // far up the screen: world +z
    StepSeconds(1.f);
    EXPECT_TRUE(mediator->IsMoving());
    EXPECT_FLOAT_EQ(hero->CurrentSpeed(), hero->MaxMovingSpeed());
    EXPECT_GT(hero->transform().position().z, 1.f);

    engine::InputFeed::TouchUp(0, 540.f, 1160.f);
    StepSeconds(1.f);
    EXPECT_FALSE(mediator->IsMoving());
    EXPECT_FLOAT_EQ(hero->CurrentSpeed(), 0.f);
}

TEST_F(HeroTest, SpeedFollowsTheGameSpeedOnlyWithItsFlag) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        remote->SetUseTimeIncreasingOnPlayerSpeed(flag);
        // The hero is created in the first pass only, so the second shows that a change of the
        // flag reaches a hero already running.
        if (!hero) StartHero();
        SetGameSpeed(2.f);
        Drag({0.f, 300.f});
        StepSeconds(1.f);
        const float expected = hero->MaxMovingSpeed() * (flag ? 2.f : 1.f);
        EXPECT_NEAR(glm::length(Body().velocity), expected, 1e-3f);
        // Lifted at 960 + 300, then a second to stop, so the next pass starts from rest.
        engine::InputFeed::TouchUp(0, 540.f, 1260.f);
        StepSeconds(1.f);
    }
}

TEST_F(HeroTest, FiresAtAnEnemyInRangeUnlessADebuggerSwitchedShootingOff) {
    struct Case {
        const char* name;
        bool debugger;
        bool enableShooting;
        bool fires;
    };
    for (const Case c : {Case{"no debugger", false, false, true}, Case{"debugger off", true, false, false},
                         Case{"debugger on", true, true, true}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* debuggerObject = nullptr;
        if (c.debugger) {
            debuggerObject = engine::GameObject::Create("Debugger");
            debuggerObject->AddComponent<Debugger>().EnableShooting = c.enableShooting;
        }
        // Started in the pass without a debugger, so he must notice a debugger that appears later.
        if (!hero) StartHero();
        shots.clear();
        auto& enemy = MakeTestEnemy({3, 0, 3});
        hero->EnemiesInAttackRange().emplace_back(&enemy);
        StepSeconds(2.f);
        EXPECT_EQ(!shots.empty(), c.fires);
        if (c.fires) {
            EXPECT_EQ(shots.front().TargetEnemy.Get(), &enemy);
        }
        // The list is emptied before the enemy is destroyed, so he does not go on aiming at it.
        // The frame at the end lets both removals take effect before the next case.
        hero->EnemiesInAttackRange().clear();
        engine::Destroy(&enemy.gameObject());
        if (debuggerObject) engine::Destroy(debuggerObject);
        engine.StepFrames(1);
    }
}

TEST_F(HeroTest, ReloadFollowsTheGameSpeedOnlyWithItsFlag) {
    StartHero(); // pistol: two shots a second
    auto& enemy = MakeTestEnemy({0, 0, 4});
    hero->EnemiesInAttackRange().emplace_back(&enemy);
    StepSeconds(1.f); // aimed and firing
    // Forgets earlier shots and counts those fired in the given time. The window can open anywhere
    // within a reload, hence the tolerance of one.
    auto shotsIn = [&](float seconds) {
        shots.clear();
        StepSeconds(seconds);
        return static_cast<int>(shots.size());
    };
    // Two shots a second for 3 s is 6. At double game speed it stays 6 without the flag and
    // becomes 12 with it.
    EXPECT_NEAR(shotsIn(3.f), 6, 1);
    SetGameSpeed(2.f);
    remote->SetUseTimeIncreasingOnPlayerReload(false);
    EXPECT_NEAR(shotsIn(3.f), 6, 1);
    remote->SetUseTimeIncreasingOnPlayerReload(true);
    EXPECT_NEAR(shotsIn(3.f), 12, 1);
    // A game speed that is not above 0 is named once and taken as 1: no shot every step, no stall.
    for (float bad : {0.f, -1.f}) {
        engine::Log::ClearBuffer();
        SetGameSpeed(bad);
        // The flag is still on here, so a speed taken as 1 gives the normal 6 shots.
        EXPECT_NEAR(shotsIn(3.f), 6, 1) << bad;
        EXPECT_EQ(engine::Log::CountErrors("game speed must be above 0"), 1u) << bad;
    }
}

TEST_F(HeroTest, NoShotWhileTheAnimatorStillPlaysTheMovingTree) {
    StartHero();
    auto& enemy = MakeTestEnemy({0, 0, 4});
    hero->EnemiesInAttackRange().emplace_back(&enemy);
    // Kept in the moving tree every frame: the firing state never plays.
    for (int i = 0; i < 120; ++i) {
        hero->animator->SetAlive();
        // FixedUpdate is called directly, without an engine step, so the hero gets 120 chances to
        // fire while the animator is held back.
        hero->FixedUpdate();
    }
    EXPECT_TRUE(shots.empty());
    StepSeconds(1.f);
    EXPECT_FALSE(shots.empty());
}

TEST_F(HeroTest, ImmortalHeroIsNotAttackedNorFollowedByNearEnemies) {
    StartHero();
    auto& near = MakeTestEnemy({0.5f, 0, 0});
    auto& mid = MakeTestEnemy({1.5f, 0, 0});
    // One enemy stands at 0.5 and one at 1.5. While he is immortal the near one gets no order at
    // all and the farther one is told to follow; once he is mortal the near one attacks instead of
    // following.
    hero->EnemiesInAttackRange() = {&near, &mid};
    hero->IsImmortal = true;
    hero->CheckAroundEnemies();
    EXPECT_EQ(near.attackPlayerOrders + near.followOrders, 0);
    EXPECT_EQ(mid.followOrders, 1);
    hero->IsImmortal = false;
    hero->CheckAroundEnemies();
    EXPECT_EQ(near.attackPlayerOrders, 1);
    EXPECT_EQ(near.followOrders, 0);
}

TEST_F(HeroTest, DeadHeroStopsWhereHeFell) {
    StartHero();
    Drag({0.f, 300.f});
    StepSeconds(1.f);
    // He has to be running, or the standstill checked below would prove nothing.
    ASSERT_GT(glm::length(Body().velocity), 1.f);
    auto& attacker = MakeTestEnemy({0, 0, 0});
    int deaths = 0;
    auto c = in().Get<OnPlayerDeadSignal>().AddListener([&] { ++deaths; });
    in().Get<OnPlayerAttackedSignal>().Dispatch(1000.f, attacker);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_EQ(deaths, 1);
    const glm::vec3 fell = hero->transform().position();
    // The finger is still down from the drag, so a living hero would keep running during this
    // second.
    StepSeconds(1.f);
    EXPECT_EQ(Body().velocity, glm::vec3(0.f));
    EXPECT_NEAR(glm::distance(hero->transform().position(), fell), 0.f, 1e-4f);
}

TEST_F(HeroTest, StepSoundsPlayWhileHeWalksAndPauseOnAnyEnemyDeath) {
    StartHero();
    Drag({0.f, 300.f});
    StepSeconds(1.f);
    // 1 s / 0.2 s = 5 steps, give or take one for where the first falls.
    EXPECT_NEAR(plays["PlayerWalk"], 5, 1); // one step every 0.2 s
    // Far from the hero, to show that the distance to the dead enemy does not matter.
    auto& somewhere = MakeTestEnemy({30, 0, 30});
    in().Get<EnemyDeadSignal>().Dispatch(somewhere);
    EXPECT_FALSE(mediator->IsMoving());
    engine.StepFrames(1); // the held finger reports a move again
    EXPECT_TRUE(mediator->IsMoving());

    engine::InputFeed::TouchUp(0, 540.f, 1260.f);
    engine.StepFrames(1);
    // Read one frame after the lift, so that the input has been handled before the count is
    // compared.
    const int atLift = plays["PlayerWalk"];
    StepSeconds(1.f);
    EXPECT_EQ(plays["PlayerWalk"], atLift);
}

TEST_F(HeroTest, SavedWeaponMissingFromTheListFallsBackToTheFirst) {
    StartHero("laser");
    ASSERT_NE(hero->CurrentWeaponInfo(), nullptr);
    EXPECT_EQ(hero->CurrentWeaponInfo()->Id, "pistol");
    EXPECT_NE(hero->CurrentWeapon(), nullptr);
    EXPECT_EQ(engine::Log::CountErrors("No weapon with id: laser"), 1u);

    // The selected weapon is read again when the stats signal arrives, so the save has to change
    // before the dispatch.
    in().Get<DataManager>().GetSaveInfo().SelectedWeaponId = "rifle";
    in().Get<PlayerStatsUpdatedSignal>().Dispatch();
    EXPECT_EQ(hero->CurrentWeaponInfo()->Id, "rifle");
    EXPECT_FLOAT_EQ(hero->CurrentWeapon()->ReloadTime, 0.25f);
}

TEST_F(HeroTest, StatsKeepTheMissingHitPointsAndStagesShowTheirGear) {
    StartHero();
    float hp = 100.f;
    // No recovery, so that the missing amount stays put.
    hero->GetPlayerStatValue = [&](PlayerStatsType t) {
        return t == PlayerStatsType::HP ? hp : t == PlayerStatsType::Speed ? 5.f : 0.f;
    };
    hero->UpdateStats();
    hero->ResetHitpoints();
    auto& attacker = MakeTestEnemy({0, 0, 0});
    hero->ApplyDamage(30.f, attacker);
    hp = 120.f;
    in().Get<DataManager>().GetSaveInfo().PlayerUpgradingStage = 2;
    in().Get<PlayerStatsUpdatedSignal>().Dispatch();
    EXPECT_FLOAT_EQ(hero->MaxHitPoints(), 120.f);
    // The loss of 30 is carried over: 70 of 100 becomes 120 - 30 = 90, not 70 and not the same
    // share, 84.
    EXPECT_FLOAT_EQ(hero->CurrentHitPoints(), 90.f);
    auto* gear = hero->levelObjectsContainer;
    ASSERT_EQ(gear->childCount(), 3);
    // Stage 2 shows the first two gear objects and leaves the third hidden.
    EXPECT_TRUE(gear->GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(gear->GetChild(1)->gameObject().activeSelf());
    EXPECT_FALSE(gear->GetChild(2)->gameObject().activeSelf());
}

TEST_F(HeroTest, ReviveLeavesHimWhereHeFellRespawnBlinksHimBackAtTheRespawnPoint) {
    auto* point = engine::GameObject::Create("RespawnPoint");
    point->transform().SetPosition({-5, 0, -5});
    // Assigned before the hero starts.
    player->RespawnPoint = &point->transform();
    StartHero();
    hero->transform().SetPosition({3, 0, 4});
    auto& attacker = MakeTestEnemy({0, 0, 0});
    in().Get<OnPlayerAttackedSignal>().Dispatch(1000.f, attacker);
    ASSERT_TRUE(hero->IsDead());
    // Revive restores full hit points and leaves the position alone. The respawn below also moves
    // him and makes him immortal for a while.
    in().Get<ReviveBaseSignal>().Dispatch();
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FLOAT_EQ(hero->CurrentHitPoints(), hero->MaxHitPoints());
    EXPECT_EQ(hero->transform().position(), glm::vec3(3, 0, 4));

    in().Get<OnPlayerAttackedSignal>().Dispatch(1000.f, attacker);
    in().Get<RespawnPlayerSignal>().Dispatch();
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(hero->transform().position(), glm::vec3(-5, 0, -5));
    EXPECT_TRUE(hero->IsImmortal);
    // Blinking lasts two fading times per count, one out and one in. With 3 fadings of 0.1 s that
    // would be 0.6 s, and 0.2 s is added to be past the end.
    StepSeconds(2.f * static_cast<float>(hero->fadingsCount) * hero->fadingTime + 0.2f);
    EXPECT_FALSE(hero->IsImmortal);
    EXPECT_TRUE(hero->playerRenderer->visible);
}

} // namespace
