/*
 * Drives enemies through damage, timed effects, walks, chases and death by calling them directly
 * and stepping simulated time, then checks both their state and the signals they send. The fixture
 * records every experience and currency signal, so a test can tell what a death paid as well as
 * that it happened. Many tests kill an enemy and then wait a second, because the corpse needs that
 * time to return to the pool before it can be taken again. Waits are not scaled by the game speed,
 * so expected walking times are divided by it while effect durations are not.
 */
#include <cfloat>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/common/BattleSounds.h"
#include "battle/hpbar/HitpointsBar.h"
#include "battle/spawn/SpawnCurrencyModel.h"
#include "battle/spawn/SpawnDamageFxModel.h"
#include "battle/states/FakeEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "spline/PathFollower.h"

namespace {

// The lowest float widened to double, which SplinePosition() gives while an enemy is not on the
// road. The widening is exact, so the tests can compare with == and need no tolerance.
constexpr double kOffPath = -3.4028234663852886e38;

class EnemyTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        xpConnection = In().Get<AddPlayerXpSignal>().AddListener([this](float xp) { xpPaid.push_back(xp); });
        // The model is copied into drops, so a test can still read it after the dispatch has
        // ended.
        currencyConnection = In().Get<SpawnCurrencySignal>().AddListener(
            [this](const SpawnCurrencyModel& m) { drops.push_back(m); });
    }

    // A defender of the flag, so that damage and deaths take the usual roads.
    BaseEnemyView& Defender(glm::vec3 at = {0.f, 0.f, 0.f}) {
        // Its post is the point where it already stands, so it has no walk to finish before a test
        // can hit it.
        auto& enemy = TakeEnemy(EnemyType::Default, at);
        enemy.StartProtectFlag(at);
        return enemy;
    }

    std::vector<float> xpPaid;
    std::vector<SpawnCurrencyModel> drops;
    // Declared after the vectors the listeners write to, so the connections are destroyed before
    // them and no signal can reach a dead vector.
    engine::ScopedConnection xpConnection, currencyConnection;
};

TEST_F(EnemyTest, DamageTable) {
    struct Case {
        const char* name;
        float amount;
        bool dies;
        bool lucky;
        bool barShown;
    };
    // Each row hits an enemy of 10 hit points once. A hit of 3 leaves 7 and shows the bar; 0
    // leaves 10 and hides it; 10 leaves exactly 0, which already counts as dead. Against FLT_MAX
    // the 10 is lost in rounding, so the result is -FLT_MAX, and only that amount raises the lucky
    // shot signal.
    const Case cases[] = {
        {"a scratch", 3.f, false, false, true},
        {"no damage hides the bar again", 0.f, false, false, false},
        {"exactly zero hit points", 10.f, true, false, false},
        {"overkill", 25.f, true, false, false},
        {"lucky shot", FLT_MAX, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& enemy = Defender();
        ASSERT_FLOAT_EQ(enemy.MaxHitPoints(), 10.f);
        int lucky = 0;
        // Lives for one row only and is declared after the counter it captures by reference, so it
        // disconnects before that counter goes.
        engine::ScopedConnection luckyConnection =
            In().Get<ShowLuckyShotSignal>().AddListener([&] { ++lucky; });
        enemy.ApplyDamage(c.amount, hero->transform(), DamageSourceType::Player);
        EXPECT_EQ(enemy.IsDead(), c.dies);
        // Hit points are not clamped at zero: the overkill row ends at 10 - 25 = -15.
        EXPECT_FLOAT_EQ(enemy.CurrentHitPoints(), 10.f - c.amount);
        EXPECT_EQ(lucky, c.lucky ? 1 : 0);
        EXPECT_EQ(enemy.hitpointsBar->gameObject().activeSelf(), c.barShown);
        if (c.lucky) {
            EXPECT_LT(enemy.CurrentHitPoints(), -1e38f);
        }

        // A dead enemy ignores further blows.
        const float left = enemy.CurrentHitPoints();
        // Survivors are struck too, but only the dead rows are checked, where the hit points must
        // stay exactly as the first blow left them.
        enemy.ApplyDamage(1.f, hero->transform(), DamageSourceType::Player);
        if (c.dies) {
            EXPECT_FLOAT_EQ(enemy.CurrentHitPoints(), left);
        }
        // Gives the dying enemy time to leave the scene before the next row takes one.
        Seconds(1.f);
    }
}

TEST_F(EnemyTest, RewardsFollowTheDamageSource) {
    const DamageSourceType sources[] = {DamageSourceType::Player, DamageSourceType::Tower,
                                        DamageSourceType::Enemy, DamageSourceType::Camp};
    for (DamageSourceType source : sources) {
        SCOPED_TRACE(static_cast<int>(source));
        xpPaid.clear();
        drops.clear();
        auto& enemy = Defender();
        // Rules out the random hard drop, so that a paid death gives exactly one entry, the soft
        // one.
        enemy.hardDropChances = 0.f;
        enemy.ApplyDamage(100.f, hero->transform(), source);
        if (source == DamageSourceType::Camp) {
            EXPECT_TRUE(xpPaid.empty());
            EXPECT_TRUE(drops.empty());
        } else {
            EXPECT_EQ(xpPaid, std::vector<float>{enemy.XpPoints()}) << "its own experience";
            ASSERT_EQ(drops.size(), 1u);
            EXPECT_EQ(drops[0].Type, CurrencyType::Soft);
            EXPECT_EQ(drops[0].Amount, 2);
            EXPECT_FALSE(drops[0].IsTutorial);
        }
        // The dead enemy leaves the list of attackers within the damage call itself, whichever
        // source killed it and whether or not it paid.
        EXPECT_TRUE(Model().AttackingEnemies().empty());
        Seconds(1.f);
    }
}

TEST_F(EnemyTest, HardDropsDrawFromTheSeededSource) {
    // Without a chance no number is drawn: the seeded sequence is untouched.
    auto& plain = Defender();
    plain.hardDropChances = 0.f;
    RandomService::Shared().Seed(42);
    const float first = RandomService::Shared().Value();
    // Seeding again rewinds the sequence. If the death drew even one number, the next Value()
    // would be the second of the sequence and would differ from first.
    RandomService::Shared().Seed(42);
    plain.ProcessDeath(DamageSourceType::Tower); // a death with no hit, so no hit effect draws either
    EXPECT_FLOAT_EQ(RandomService::Shared().Value(), first);
    Seconds(1.f);

    // A certain drop with the default range pays 0, 1 or 2, the same ones for the same seed.
    std::vector<int> amounts[2];
    for (auto& run : amounts) {
        // Both runs start from the same seed and make the same calls in the same order. That
        // matters because hits draw from this source too, so an extra hit in one run would shift
        // its later amounts.
        RandomService::Shared().Seed(5);
        for (int i = 0; i < 12; ++i) {
            drops.clear();
            auto& enemy = Defender();
            enemy.hardDropChances = 1.f;
            enemy.ApplyDamage(100.f, hero->transform(), DamageSourceType::Player);
            // The soft drop is sent first and the hard one second, and the hard one is sent even
            // when its amount is 0.
            ASSERT_EQ(drops.size(), 2u);
            EXPECT_EQ(drops[1].Type, CurrencyType::Hard);
            EXPECT_GE(drops[1].Amount, 0);
            EXPECT_LT(drops[1].Amount, 3);
            run.push_back(drops[1].Amount);
            Seconds(1.f);
        }
    }
    EXPECT_EQ(amounts[0], amounts[1]);
}

TEST_F(EnemyTest, FirstEffectWinsAndEndsOnTimeAtDoubleSpeed) {
    auto& enemy = TakeEnemy(EnemyType::Default, {3.f, 0.f, 5.f});
    enemy.StartAttackCamp({3.f, 0.f, 6.f}, 0.f, 0.f, false);
    // Long enough to walk the one unit to the gates point and join the road, where the follower
    // takes over the movement.
    Seconds(1.f);
    ASSERT_TRUE(enemy.follower->enabled());
    SetGameSpeed(2.f);
    const float base = enemy.FollowingSpeed();
    EXPECT_FLOAT_EQ(enemy.follower->followSpeed, base * 2.f);

    enemy.ApplyEffect(DamageEffectType::Slowing, 0.5f, 1.f);
    enemy.ApplyEffect(DamageEffectType::Burning, 1.f, 5.f); // ignored: the first effect runs to its end
    engine.StepFrames(1);
    EXPECT_EQ(enemy.CurrentEffect(), DamageEffectType::Slowing);
    // The slowing multiplies the game speed instead of replacing it: 2 * 0.5 brings the follower
    // back to its base speed.
    EXPECT_FLOAT_EQ(enemy.follower->followSpeed, base * 2.f * 0.5f);
    EXPECT_GT(enemy.damageEffectContainer->childCount(), 0) << "the slowing cloud shows";

    // A change of game speed keeps the slowing.
    SetGameSpeed(3.f);
    EXPECT_FLOAT_EQ(enemy.follower->followSpeed, base * 3.f * 0.5f);
    SetGameSpeed(2.f);

    // The slowing lasts 1 second. If it ran at game speed 2 it would be over after 0.5, so still
    // being slowed at 0.6 shows that it keeps its own time; the next wait passes 1.1 seconds, when
    // it must have ended.
    Seconds(0.6f); // past half the effect: it does not follow the game speed
    EXPECT_EQ(enemy.CurrentEffect(), DamageEffectType::Slowing);
    Seconds(0.5f);
    EXPECT_EQ(enemy.CurrentEffect(), DamageEffectType::None);
    EXPECT_FLOAT_EQ(enemy.follower->followSpeed, base * 2.f);
    EXPECT_FLOAT_EQ(enemy.CurrentHitPoints(), enemy.MaxHitPoints()) << "the burn never started";
}

// The enemy's Update only shows its effect's cloud again when the last one went (the frame passes the
// enemy by while it neither chases the hero nor has an effect on): a cloud that goes mid-effect comes back
// on the next frame, and none after the effect.
TEST_F(EnemyTest, AnEffectsCloudThatWentComesBackWhileTheEffectLasts) {
    auto& enemy = TakeEnemy(EnemyType::Default, {3.f, 0.f, 5.f});
    enemy.StartAttackCamp({3.f, 0.f, 6.f}, 0.f, 0.f, false);
    Seconds(0.5f);
    enemy.ApplyEffect(DamageEffectType::Slowing, 0.5f, 6.f);
    engine.StepFrames(1);
    int went = 0, goneTwoFrames = 0;
    bool goneBefore = false;
    for (int frame = 0; frame < 300; ++frame) { // 5 of the effect's 6 seconds
        engine.StepFrames(1);
        const bool gone = enemy.damageEffectContainer->childCount() == 0;
        // Counts each change from showing to gone, while the next line counts a second empty frame
        // in a row. One empty frame is allowed, since the cloud is put back on the following one.
        went += gone && !goneBefore;
        goneTwoFrames += gone && goneBefore;
        goneBefore = gone;
    }
    EXPECT_GT(went, 0) << "the clouds do not last the effect";
    EXPECT_EQ(goneTwoFrames, 0);
    Seconds(2.f);
    EXPECT_EQ(enemy.CurrentEffect(), DamageEffectType::None);
    // Time for a cloud that was still showing when the effect ended to run out by itself.
    Seconds(3.f);
    EXPECT_EQ(enemy.damageEffectContainer->childCount(), 0) << "no cloud after the effect";
}

TEST_F(EnemyTest, BurningTicksAtOnceAndEveryDelay) {
    auto& enemy = Defender();
    enemy.hitPoints = 100.f;
    // Makes the raised maximum the current hit points as well, so that the first tick leaves 99.
    enemy.Reset();
    enemy.StartProtectFlag({0.f, 0.f, 0.f});
    SetGameSpeed(2.f); // the ticks keep their own pace
    enemy.ApplyEffect(DamageEffectType::Burning, 0.f, 1.f);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(enemy.CurrentHitPoints(), 99.f);
    // Ticks come at 0 and 0.5 seconds. The checks fall just before and just after the second one;
    // at doubled pace it would have come at 0.25 and this first check would read 98. The burn ends
    // at 1 second, before a third tick.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(enemy.CurrentHitPoints(), 99.f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(enemy.CurrentHitPoints(), 98.f);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(enemy.CurrentHitPoints(), 98.f) << "two ticks in one second of burning";
}

TEST_F(EnemyTest, EffectsEndAtDeathAndAReusedEnemyTakesThemAgain) {
    auto& pool = In().Get<EnemiesPool>().Pools.at(EnemyType::Default);
    auto& enemy = Defender();
    // Thirty seconds outlasts the whole test, so only the death can end this burn.
    enemy.ApplyEffect(DamageEffectType::Burning, 0.f, 30.f);
    Seconds(0.1f);
    enemy.ApplyDamage(100.f, hero->transform(), DamageSourceType::Player);
    EXPECT_EQ(enemy.CurrentEffect(), DamageEffectType::None);
    Seconds(1.f);
    // With a single idle enemy in the pool, the next one taken must be this same object.
    ASSERT_EQ(pool.CountIdle(), 1u);

    auto& again = Defender();
    EXPECT_EQ(&again, &enemy);
    EXPECT_FALSE(again.IsDead());
    // An effect is ignored while another runs, so the slowing being accepted shows that the burn
    // was cleared.
    again.ApplyEffect(DamageEffectType::Slowing, 0.5f, 1.f);
    engine.StepFrames(1);
    EXPECT_EQ(again.CurrentEffect(), DamageEffectType::Slowing);
    // A burn left over from the last life would have ticked within this half second.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(again.CurrentHitPoints(), again.MaxHitPoints()) << "the old burn is over";
}

TEST_F(EnemyTest, DeathSequenceSinksTheCorpseAndReturnsItToThePool) {
    auto& pool = In().Get<EnemiesPool>().Pools.at(EnemyType::Default);
    auto& enemy = Defender({2.f, 0.f, 2.f});
    // Pooling only deactivates the object, so the handle has to be emptied by the return to the
    // pool and not by destruction.
    engine::Handle<IEnemy> handle(static_cast<IEnemy*>(&enemy));
    auto* body = enemy.ragdollBodies.at(0);
    const glm::vec3 bodyAt = body->transform().localPosition();

    enemy.ApplyDamage(100.f, hero->transform(), DamageSourceType::Player);
    EXPECT_EQ(enemy.transform().parent(), enemiesContainer) << "out of the region's attackers at once";
    EXPECT_FALSE(body->isKinematic) << "the corpse takes the push and falls";
    EXPECT_FALSE(enemy.animator->enabled());
    EXPECT_EQ(enemy.meshRenderer->color, enemy.deadMaterial.color);
    // The stages after death, in seconds: by 0.25 the body is on the dead layer, by 0.45 it is
    // kinematic again, and by 0.95 the enemy is back in the pool.
    Seconds(0.25f);
    EXPECT_EQ(body->gameObject().layer, engine::LayerMask::NameToLayer("DeadEnemy"));
    Seconds(0.2f);
    EXPECT_TRUE(body->isKinematic) << "frozen before it sinks";
    Seconds(0.5f);
    EXPECT_EQ(pool.CountIdle(), 1u);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_FALSE(handle) << "handles read empty once pooled";
    EXPECT_EQ(engine::Log::Count("Not dead enemy to pool"), 0u);

    auto& again = TakeEnemy();
    EXPECT_EQ(&again, &enemy);
    // Compared exactly, because the body's starting position is put back as it was and not moved
    // there by physics.
    EXPECT_EQ(body->transform().localPosition(), bodyAt) << "the reused body is whole again";
    EXPECT_EQ(body->gameObject().layer, engine::LayerMask::NameToLayer("Enemy"));
    EXPECT_EQ(again.meshRenderer->color, glm::vec4(0.8f, 0.2f, 0.2f, 1.f));
}

TEST_F(EnemyTest, AnEnemyPlacedWithItsOwnValuesIsDestroyedAfterDeath) {
    auto* placed = engine::GameObject::Create("Placed");
    placed->transform().SetPosition({4.f, 0.f, 4.f});
    auto& fake = placed->AddComponent<FakeEnemy>();
    fake.OverrideValues = true;
    fake.HitPoints = 30.f;
    fake.XpPoints = 7.f;
    fake.RewardAmount = 4;
    fake.HardDropChances = 0.f;
    // Equal ends leave the random speed no room, so it can be checked as exactly 3.
    fake.MinMaxMovingSpeed = {3.f, 3.f};

    auto& pool = In().Get<EnemiesPool>().Pools.at(EnemyType::Default);
    auto& enemy = TakeEnemy();
    enemy.InitFromFakeEnemy(fake);
    EXPECT_EQ(enemy.transform().position(), glm::vec3(4.f, 0.f, 4.f));
    EXPECT_FLOAT_EQ(enemy.MaxHitPoints(), 30.f);
    EXPECT_FLOAT_EQ(enemy.FollowingSpeed(), 3.f);
    enemy.StartProtectFlag({4.f, 0.f, 4.f});
    engine::Handle<engine::GameObject> object(&enemy.gameObject());
    enemy.ApplyDamage(30.f, hero->transform(), DamageSourceType::Tower);
    EXPECT_EQ(xpPaid, std::vector<float>{7.f});
    ASSERT_EQ(drops.size(), 1u);
    // Twice the RewardAmount of 4.
    EXPECT_EQ(drops[0].Amount, 8);
    // After one second the object is only hidden; it is destroyed during the next.
    Seconds(1.f);
    EXPECT_TRUE(object);
    EXPECT_FALSE(object->activeSelf());
    Seconds(1.f);
    EXPECT_FALSE(object) << "destroyed, not pooled";
    EXPECT_EQ(pool.CountIdle(), 0u);
}

TEST_F(EnemyTest, SplinePositionBeforeAndAfterTheJoin) {
    // A road that bends: along +z, then round to run along +x.
    road->SetPoints({{0, 0, 0}, {0, 0, 10}, {5, 0, 15}, {15, 0, 15}, {25, 0, 15}});
    auto& enemy = TakeEnemy(EnemyType::Default, {12.f, 0.f, 25.f});
    const glm::vec3 gatesPoint{12.f, 0.f, 17.f}; // 2 to the left of the road where it runs along +x
    enemy.StartAttackCamp(gatesPoint, 0.f, 0.f, false);
    engine.StepFrames(2);
    EXPECT_EQ(enemy.SplinePosition(), kOffPath) << "walking to the gates, off the road";

    // It walks 8 units at about 2 per second, then joins.
    double joined = kOffPath;
    glm::vec3 atJoin{0.f};
    // At most 600 frames, about 10 seconds, for a walk of about 4, so an enemy that never joins
    // fails the test instead of hanging it.
    for (int i = 0; i < 600 && joined == kOffPath; ++i) {
        // Taken before the step, so atJoin ends up as the place held one frame before the join,
        // and any jump at the join shows as distance.
        const glm::vec3 before = enemy.transform().position();
        engine.StepFrames(1);
        joined = enemy.SplinePosition();
        atJoin = before;
    }
    ASSERT_NE(joined, kOffPath);
    const auto projected = road->Project({12.f, 0.f, 17.f});
    EXPECT_NEAR(joined, projected.percent, 0.02);
    // The road runs at z = 15 here and the enemy stands at z = 17. An offset with the wrong sign
    // would put it at z = 13, a jump of 4.
    EXPECT_LT(glm::distance(enemy.transform().position(), atJoin), 0.2f)
        << "it joins the road where it stands, two to the side, not mirrored";
    EXPECT_NEAR(std::abs(enemy.follower->motionOffset.x), glm::distance(gatesPoint, projected.position),
                0.05f);

    Seconds(1.f);
    EXPECT_GT(enemy.SplinePosition(), joined) << "and goes on towards the camp";
    EXPECT_NEAR(enemy.transform().position().z, 17.f, 0.2f) << "keeping its side of the road";
}

TEST_F(EnemyTest, RoleWalksRunAtTheGameSpeed) {
    for (float speed : {1.f, 2.f}) {
        SCOPED_TRACE(speed);
        SetGameSpeed(speed);
        auto& enemy = TakeEnemy(EnemyType::Default, {0.f, 0.f, 0.f});
        const glm::vec3 post{4.f, 0.f, 0.f};
        // FollowingSpeed() leaves the game speed out, so it is divided in here. The enemy must
        // still be on its way at 0.8 of this time and at its post by 1.05 of it plus 0.05 seconds.
        const float walk = 4.f / enemy.FollowingSpeed() / speed;
        enemy.StartProtectFlag(post);
        Seconds(walk * 0.8f);
        EXPECT_GT(glm::distance(enemy.transform().position(), post), 0.01f);
        Seconds(walk * 0.25f + 0.05f);
        EXPECT_LT(glm::distance(enemy.transform().position(), post), 1e-3f);
        // A death by the camp pays nothing and frees the enemy for the next round.
        enemy.ProcessDeath(DamageSourceType::Camp);
        Seconds(1.f);
    }
}

TEST_F(EnemyTest, DefenderChasesTheHeroGivesUpAndWalksBack) {
    auto& enemy = TakeEnemy(EnemyType::Default, {0.f, 0.f, 0.f});
    enemy.unfollowDistance = 6.f;
    const glm::vec3 post{1.f, 0.f, 1.f};
    enemy.StartProtectFlag(post);
    Seconds(1.5f);
    EXPECT_LT(glm::distance(enemy.transform().position(), post), 1e-3f);

    hero->transform().SetPosition({1.f, 0.f, 4.f});
    SetGameSpeed(2.f);
    enemy.StartFollowPlayer(hero->transform());
    EXPECT_TRUE(enemy.IsFollowingPlayer());
    const float before = glm::distance(enemy.transform().position(), hero->transform().position());
    Seconds(0.25f);
    const float moved = before - glm::distance(enemy.transform().position(), hero->transform().position());
    EXPECT_NEAR(moved, enemy.FollowingSpeed() * 2.f * 0.25f, 0.1f) << "chase speed doubles at speed 2";

    // Far beyond the unfollow distance of 6, so the chase is dropped on the very next frame.
    hero->transform().SetPosition({1.f, 0.f, 40.f}); // the hero runs off
    engine.StepFrames(1);
    EXPECT_FALSE(enemy.IsFollowingPlayer());
    Seconds(20.f);
    EXPECT_LT(glm::distance(enemy.transform().position(), post), 1e-3f) << "back at the same post";
    // Going back to the post takes up the old role without adding the enemy to the attackers a
    // second time.
    EXPECT_EQ(Model().AttackingEnemies().size(), 1u) << "counted once";
}

TEST_F(EnemyTest, BlowingUpOnTheHeroHitsOnceAndPaysNothing) {
    auto& enemy = TakeEnemy(EnemyType::Kami);
    enemy.StartProtectFlag({0.f, 0.f, 0.f});
    int hits = 0;
    float damage = 0.f;
    engine::ScopedConnection c = In().Get<OnPlayerAttackedSignal>().AddListener([&](float d, IEnemy& e) {
        ++hits;
        damage = d;
        EXPECT_EQ(&e, static_cast<IEnemy*>(&enemy));
    });
    enemy.AttackPlayer();
    enemy.AttackPlayer(); // the blow-up is already running
    Seconds(0.1f);
    // The first repeat comes during the blow-up and this one after the death; neither may send the
    // signal again.
    enemy.AttackPlayer();
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(damage, enemy.playerAttackDamage);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_TRUE(xpPaid.empty());
    EXPECT_TRUE(drops.empty());

    // An enemy without a blow-up damage never attacks the hero.
    auto& plain = Defender();
    plain.AttackPlayer();
    Seconds(0.1f);
    EXPECT_FALSE(plain.IsDead());
}

TEST_F(EnemyTest, ReachingTheCampHitsItAndKillsAll) {
    float campDamage = 0.f;
    // The damage is summed, so a second hit from the repeated call below would show as double the
    // amount.
    engine::ScopedConnection c =
        In().Get<OnPlayerCampAttackedSignal>().AddListener([&](float d) { campDamage += d; });
    auto& attacker = TakeEnemy(EnemyType::Default, {0.f, 0.f, 0.f});
    attacker.StartAttackCamp({0.f, 0.f, 1.f}, 0.f, 0.f, false);
    attacker.ProcessPlayerBaseReached();
    attacker.ProcessPlayerBaseReached(); // dead already
    EXPECT_FLOAT_EQ(campDamage, attacker.damageAmount);
    EXPECT_TRUE(xpPaid.empty());

    // Kill-all takes the attacking ones only, and pays for them.
    auto& defender = Defender({5.f, 0.f, 5.f});
    // Taken but given no role, so it is not among the attackers and kill-all passes it by.
    auto& idle = TakeEnemy(EnemyType::Default, {8.f, 0.f, 8.f});
    In().Get<KillAllEnemiesSignal>().Dispatch();
    EXPECT_TRUE(defender.IsDead());
    EXPECT_FALSE(idle.IsDead());
    // Only the defender's death paid: the attacker that reached the camp gave nothing and the idle
    // enemy is still alive.
    EXPECT_EQ(xpPaid.size(), 1u);
}

TEST_F(EnemyTest, TheLoopingSoundFollowsItsEnemyAndIsReleasedWithIt) {
    auto& sounds = In().Get<BattleSounds>();
    engine::Handle<engine::GameObject> target;
    std::vector<int> played, stopped, released;
    // Stands in for the sound system: it hands out the fixed id 17 and keeps the handle, so that
    // the later calls can be matched to this enemy.
    sounds.createUniqueSoundId = [&](std::string_view sound, engine::Handle<engine::GameObject> t) {
        EXPECT_EQ(sound, "EnemyTank");
        target = t;
        return 17;
    };
    sounds.playById = [&](int id) { played.push_back(id); };
    sounds.stopById = [&](int id) { stopped.push_back(id); };
    sounds.releaseById = [&](int id) { released.push_back(id); };

    auto& tank = TakeEnemy(EnemyType::Lvl_5);
    EXPECT_TRUE(target);
    tank.StartProtectFlag({0.f, 0.f, 0.f});
    EXPECT_EQ(played, std::vector<int>{17});
    tank.ApplyDamage(FLT_MAX, hero->transform(), DamageSourceType::Player);
    EXPECT_EQ(stopped, std::vector<int>{17});
    EXPECT_TRUE(released.empty()) << "a pooled enemy keeps its sound for its next life";

    // Destroying the object, unlike pooling it, ends its life for good, so the sound id must be
    // released.
    engine::Destroy(&tank.gameObject());
    engine.StepFrames(1);
    EXPECT_EQ(released, std::vector<int>{17});
    EXPECT_FALSE(target);
    // The hooks capture this test's local variables by reference, so they are dropped before those
    // variables go out of scope.
    sounds = BattleSounds{};
}

} // namespace
