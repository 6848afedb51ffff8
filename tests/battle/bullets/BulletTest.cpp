#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/spawn/SpawnDamageFxModel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/BattleHarness.h"
#include "support/TestEnemy.h"

namespace {

class BulletTest : public BattleHarness {
protected:
    void SetUp() override {
        BattleHarness::SetUp();
        StartContext();
    }
    // Runs frames until the bullet is back in its pool (or the frame budget is spent).
    void FlyUntilPooled(BulletView& bullet, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && bullet.gameObject().activeSelf(); ++i)
            engine.StepFrames(1);
        EXPECT_FALSE(bullet.gameObject().activeSelf()) << "the bullet went back to its pool";
    }
};

TEST_F(BulletTest, NewBulletHomesAndDealsTheRecordDamageOnItsFirstFlight) {
    record.DamageEffect = DamageEffectType::Slowing;
    record.EffectAmount = 0.5f;
    auto& enemy = MakeTestEnemy({5, 0, 0});
    AddAttacker(enemy);
    BulletView& bullet = TakeBullet({0, 1, 0});
    bullet.ShootToTarget(enemy, true);
    FlyUntilPooled(bullet);
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemy.hits[0].amount, 7.f);
    EXPECT_EQ(enemy.hits[0].source, DamageSourceType::Player);
    EXPECT_EQ(enemy.effects, std::vector<DamageEffectType>{DamageEffectType::Slowing});
    EXPECT_EQ(Pool().CountIdle(), 1u);
}

TEST_F(BulletTest, PoolMadeBulletCarriesTheRecordDamageBeforeAnyReturn) {
    auto* bullet = dynamic_cast<BulletView*>(Pool(BulletType::TeslaBullet_0).Take());
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->CurrentDamage(), record.AppliedDamage);
}

TEST_F(BulletTest, ChainHitsAtMostTargetsInSequencePlusOneWithoutRevisits) {
    struct Case {
        int targetsInSequence;
        int enemies;
        std::vector<int> expectedHits; // per enemy, in order of distance from the first target
    };
    const std::vector<Case> cases = {
        {0, 3, {1, 0, 0}},
        {2, 4, {1, 1, 1, 0}},
        {2, 2, {1, 1}}, // no third enemy: the chain ends rather than going back to the first
        {5, 3, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetsInSequence);
        record.TargetsInSequence = c.targetsInSequence;
        record.SequenceTargetsRadius = 3.f;
        model().AttackingEnemies().clear();
        std::vector<TestEnemy*> enemies;
        for (int i = 0; i < c.enemies; ++i) {
            auto& e = MakeTestEnemy({4.f + 2.f * static_cast<float>(i), 0, 0});
            enemies.push_back(&e);
            AddAttacker(e);
        }
        BulletView& bullet = TakeBullet({0, 0, 0});
        bullet.ShootToTarget(*enemies[0], true);
        FlyUntilPooled(bullet);
        for (std::size_t i = 0; i < enemies.size(); ++i)
            EXPECT_EQ(static_cast<int>(enemies[i]->hits.size()), c.expectedHits[i]) << "enemy " << i;
        for (auto* e : enemies)
            engine::Destroy(&e->gameObject());
        engine.StepFrames(1);
    }
}

TEST_F(BulletTest, ChainSkipsDeadEnemiesAndEnemiesOutOfItsRadius) {
    record.TargetsInSequence = 3;
    record.SequenceTargetsRadius = 3.f;
    auto& first = MakeTestEnemy({4, 0, 0});
    auto& dead = MakeTestEnemy({5, 0, 0});
    dead.dead = true;
    auto& far = MakeTestEnemy({20, 0, 0});
    for (auto* e : {&first, &dead, &far})
        AddAttacker(*e);
    BulletView& bullet = TakeBullet({0, 0, 0});
    bullet.ShootToTarget(first, true);
    FlyUntilPooled(bullet);
    EXPECT_EQ(first.hits.size(), 1u);
    EXPECT_TRUE(dead.hits.empty());
    EXPECT_TRUE(far.hits.empty());
}

TEST_F(BulletTest, SplashDamagesNearbyAttackersWithoutTheEffect) {
    record.SplashRadius = 3.f;
    record.DamageEffect = DamageEffectType::Burning;
    auto& target = MakeTestEnemy({4, 0, 0});
    auto& near = MakeTestEnemy({5.5f, 0, 0});
    auto& outside = MakeTestEnemy({9, 0, 0});
    auto& notAttacking = MakeTestEnemy({4.5f, 0, 0}); // not in the attackers' list
    for (auto* e : {&target, &near, &outside})
        AddAttacker(*e);
    BulletView& bullet = TakeBullet({0, 0, 0});
    bullet.SetCustomDamage(20.f);
    bullet.ShootToTarget(target, true);
    FlyUntilPooled(bullet);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.effects.size(), 1u);
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_FLOAT_EQ(near.hits[0].amount, 20.f);
    EXPECT_TRUE(near.effects.empty());
    EXPECT_TRUE(outside.hits.empty());
    EXPECT_TRUE(notAttacking.hits.empty());
    EXPECT_EQ(engine::Log::Count("SpalshRadiusAttacked"), 1u);
}

TEST_F(BulletTest, PushReachesOnlyLooseBodiesOnTheEnemyLayer) {
    struct Body {
        glm::vec3 at;
        int layer;
        bool kinematic;
        float expectedPush;
    };
    // Radius 2, forces (3, 30): at the bullet a third of 30, at the edge 3.
    const std::vector<Body> bodies = {
        {{0, 0, 0}, 8, false, 10.f},
        {{0, 0, 2}, 8, false, 3.f},
        {{0, 0, 0}, 0, false, 0.f},
        {{0, 0, 0}, 8, true, 0.f},
    };
    std::vector<engine::Rigidbody*> made;
    for (const auto& b : bodies) {
        auto* object = engine::GameObject::Create("Ragdoll");
        object->layer = b.layer;
        object->transform().SetPosition(b.at);
        object->AddComponent<engine::SphereCollider>().radius = 0.1f;
        auto& body = object->AddComponent<engine::Rigidbody>();
        body.useGravity = false;
        body.isKinematic = b.kinematic;
        made.push_back(&body);
    }
    auto& target = MakeTestEnemy({0, 0, 0});
    engine.StepFrames(1); // the bodies join the physics world
    BulletView& bullet = TakeBullet({0, 0, 0});
    bullet.minMaxDamageRadius = {2.f, 2.f};
    bullet.minMaxDamageForce = {3.f, 30.f};
    bullet.ShootToTarget(target, true);
    bullet.Update(); // lands at once: the target is under it
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(made[i]->velocity.z, bodies[i].expectedPush, 1e-3f) << "body " << i;
}

TEST_F(BulletTest, TargetDestroyedOrReusedInFlightIsDroppedSafely) {
    for (bool reuse : {false, true}) {
        SCOPED_TRACE(reuse ? "reused" : "destroyed");
        auto& enemy = MakeTestEnemy({8, 0, 0});
        BulletView& bullet = TakeBullet({0, 0, 0});
        bullet.ShootToTarget(enemy, true);
        engine.StepFrames(3);
        if (reuse)
            enemy.gameObject().InvalidateHandles(); // taken back by its pool and handed out again
        else
            engine::Destroy(&enemy.gameObject());
        engine.StepFrames(2);
        EXPECT_FALSE(bullet.gameObject().activeSelf());
        if (reuse) {
            EXPECT_TRUE(enemy.hits.empty());
        }
    }
}

// A bullet flies to the enemy its target is now, however the target was changed in flight.
TEST_F(BulletTest, ATargetChangedInFlightIsTheOneFlownTo) {
    for (bool reaimed : {false, true}) {
        SCOPED_TRACE(reaimed ? "shot again" : "handle set");
        auto& first = MakeTestEnemy({6, 0, 0});
        auto& second = MakeTestEnemy({0, 0, -6});
        BulletView& bullet = TakeBullet({0, 0, 0});
        bullet.ShootToTarget(first, true);
        engine.StepFrames(2);
        if (reaimed)
            bullet.ShootToTarget(second, true);
        else
            bullet.Target.Reset(&second);
        FlyUntilPooled(bullet);
        EXPECT_TRUE(first.hits.empty());
        ASSERT_EQ(second.hits.size(), 1u);
        EXPECT_LT(glm::distance(second.hits[0].from, second.transform().position()), bullet.damagingDistance);
        engine::Destroy(&first.gameObject());
        engine::Destroy(&second.gameObject());
        engine.StepFrames(1);
    }
}

// A homing bullet goes on from where it stands: moved by hand, or carried by its parent, between frames.
TEST_F(BulletTest, AHomingBulletMovedOrCarriedInFlightGoesOnFromWhereItStands) {
    for (bool byParent : {false, true}) {
        SCOPED_TRACE(byParent ? "carried" : "moved");
        auto& enemy = MakeTestEnemy({0, 0, 20});
        BulletView& bullet = TakeBullet({0, 0, 0});
        engine::Transform* holder = bullet.transform().parent();
        ASSERT_NE(holder, nullptr);
        const glm::vec3 held = holder->position();
        bullet.ShootToTarget(enemy, true);
        engine.StepFrames(2);
        const glm::vec3 before = bullet.transform().position();
        const glm::vec3 shift(3.f, 0.f, 0.f);
        if (byParent)
            holder->SetPosition(held + shift);
        else
            bullet.transform().SetPosition(before + shift);
        engine.StepFrames(1);
        const glm::vec3 from = before + shift, aim(0.f, from.y, 20.f);
        const glm::vec3 expected = from + glm::normalize(aim - from) * (engine::Time::deltaTime * record.MovingSpeed);
        EXPECT_LT(glm::distance(bullet.transform().position(), expected), 1e-4f);
        holder->SetPosition(held);
        bullet.ReleaseToPool();
        engine::Destroy(&enemy.gameObject());
        engine.StepFrames(1);
    }
}

// A homing bullet's flight gives the floats that the transform's own reads and writes give, to the bit,
// under its container as the map has it (at the origin) and under one moved, turned, scaled or put back
// in flight, for bullets with a coordinate at zero of either sign, a tiny one, or none: each is checked
// against a twin stepped through position() and SetPosition() under a twin container.
TEST_F(BulletTest, AHomingFlightGivesTheTransformsOwnFloatsUnderAnyContainerPose) {
    struct Pose {
        glm::vec3 position{0.f};
        float yaw = 0.f;
        float scale = 1.f;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, Pose>> poses; // the container's pose from a frame on
    };
    const std::vector<Case> cases = {
        {"at the origin", {{0, {}}}},
        {"zeros of either sign", {{0, {{-0.f, 0.f, -0.f}}}}},
        {"moved, then back", {{0, {}}, {3, {{0.25f, 0.f, -1.5f}}}, {6, {}}}},
        {"turned", {{0, {}}, {2, {{}, 30.f}}}},
        {"scaled, then back", {{0, {{}, 0.f, 2.f}}, {4, {}}}},
    };
    const std::vector<std::pair<glm::vec3, glm::vec3>> flights = {
        {{0.f, 1.f, 0.f}, {0.f, 1.f, 8.f}},    // x stays 0
        {{-0.f, 1.f, 3.f}, {0.f, 1.f, 9.f}},   // x stays -0
        {{2.f, 0.5f, -1.f}, {-3.f, 2.f, 6.f}}, // no zero
        {{1e-40f, 1.f, 1.f}, {4.f, 1.f, 5.f}}, // a subnormal x
        {{3.f, 1.f, -0.f}, {3.f, 1.f, -7.f}},  // z at -0 at the start
        {{2.f, 1.f, 1.f}, {-0.f, 1.f, 6.f}},   // lands on an x of -0
        {{-2.f, -0.f, -1.f}, {-5.f, 3.f, -4.f}}, // flies at a height of -0
        {{INFINITY, 1.f, 1.f}, {4.f, 1.f, 5.f}}, // lost at infinity: never lands
    };
    const auto apply = [](engine::Transform& t, const Pose& p) {
        t.SetLocalPosition(p.position);
        t.SetLocalRotation(glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0)));
        t.SetLocalScale(glm::vec3(p.scale));
    };
    const auto moveTowards = [](glm::vec3 from, glm::vec3 to, float maxStep) {
        const glm::vec3 delta = to - from;
        const float distance = glm::length(delta);
        if (distance <= maxStep || distance == 0.f) return to;
        return from + delta / distance * maxStep;
    };
    engine::Transform& container = bulletsContainer->transform();
    auto& twinContainer = engine::GameObject::Create("TwinContainer")->transform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        apply(container, c.poses[0].second);
        apply(twinContainer, c.poses[0].second);
        struct Flight {
            BulletView* bullet;
            TestEnemy* enemy;
            engine::Transform* twin;
            bool reached = false;
        };
        std::vector<Flight> flying;
        for (const auto& [from, target] : flights) {
            auto& enemy = MakeTestEnemy(target);
            // Placed by its local position: its coordinates stand as they are, a zero's sign included.
            BulletView& bullet = TakeBullet({});
            bullet.transform().SetLocalPosition(from);
            bullet.damagingDistance = 0.01f; // under a step: a bullet lands on its aim point itself
            bullet.ShootToTarget(enemy, true);
            auto& twin = engine::GameObject::Create("Twin", &twinContainer.gameObject())->transform();
            twin.SetLocalPosition(from);
            flying.push_back({&bullet, &enemy, &twin});
        }
        std::size_t next = 1;
        for (int frame = 0; frame < 200; ++frame) {
            if (next < c.poses.size() && c.poses[next].first == frame) {
                apply(container, c.poses[next].second);
                apply(twinContainer, c.poses[next].second);
                ++next;
            }
            engine.StepFrames(1);
            const float step = engine::Time::deltaTime * record.MovingSpeed;
            bool any = false;
            for (std::size_t i = 0; i < flying.size(); ++i) {
                Flight& f = flying[i];
                if (f.reached) continue;
                SCOPED_TRACE(testing::Message() << "bullet " << i << ", frame " << frame);
                const glm::vec3 from = f.twin->position();
                const glm::vec3 t = f.enemy->transform().position();
                const glm::vec3 aim(t.x, from.y, t.z);
                f.twin->SetPosition(moveTowards(from, aim, step));
                f.reached = glm::distance(f.twin->position(), aim) < f.bullet->damagingDistance;
                ASSERT_EQ(f.reached, !f.bullet->gameObject().activeSelf());
                // Also where a bullet stops as it lands (its pool leaves it there).
                const engine::Transform& own = f.bullet->transform();
                ASSERT_TRUE(engine::SameBits(own.localPosition(), f.twin->localPosition()));
                ASSERT_TRUE(engine::SameBits(own.position(), f.twin->position()));
                any = any || !f.reached;
            }
            if (!any) break;
        }
        for (std::size_t i = 0; i < flying.size(); ++i) {
            Flight& f = flying[i];
            EXPECT_EQ(f.reached, std::isfinite(flights[i].first.x)) << "bullet " << i;
            if (!f.reached) f.bullet->ReleaseToPool();
            engine::Destroy(&f.enemy->gameObject());
            engine::Destroy(&f.twin->gameObject());
        }
        engine.StepFrames(1);
    }
}

TEST_F(BulletTest, DeadTargetIsStillFollowedAndHit) {
    auto& enemy = MakeTestEnemy({4, 0, 0});
    enemy.dead = true;
    BulletView& bullet = TakeBullet({0, 0, 0});
    bullet.ShootToTarget(enemy, true);
    FlyUntilPooled(bullet);
    EXPECT_EQ(enemy.hits.size(), 1u);
}

TEST_F(BulletTest, GameSpeedTwoCoversTwiceTheDistancePerFrame) {
    auto stepOf = [&](float speed) {
        SetGameSpeed(speed);
        BulletView& bullet = TakeBullet({0, 0, 0});
        bullet.ShootToDirection({0, 0, 1});
        engine.StepFrames(1);
        const float z = bullet.transform().position().z;
        bullet.ReleaseToPool();
        return z;
    };
    const float normal = stepOf(1.f);
    EXPECT_NEAR(normal, engine::Time::deltaTime * record.MovingSpeed, 1e-4f);
    EXPECT_NEAR(stepOf(2.f), 2.f * normal, 1e-4f);
}

// The flight reads its speed from a copy kept beside its other per-frame fields: a record given again
// (a pooled bullet re-armed after the remote lists changed) must move it too.
TEST_F(BulletTest, ABulletGivenAnotherRecordFliesAtThatRecordsSpeed) {
    BulletView& bullet = TakeBullet({0, 0, 0});
    BalanceBulletInfo faster = record;
    faster.MovingSpeed = record.MovingSpeed * 3.f;
    bullet.SetBalanceInfo(faster);
    bullet.ShootToDirection({0, 0, 1});
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(bullet.transform().position().z, engine::Time::deltaTime * faster.MovingSpeed);
}

TEST_F(BulletTest, StraightPlayerBulletHitsByHorizontalDistanceAndEndsAtItsRange) {
    auto& high = MakeTestEnemy({0, 3, 2});
    AddAttacker(high);
    BulletView& bullet = TakeBullet({0, 0, 0});
    bullet.ShootToDirection({0, 0, 1});
    FlyUntilPooled(bullet);
    EXPECT_EQ(high.hits.size(), 1u);

    model().AttackingEnemies().clear();
    BulletView& miss = TakeBullet({0, 0, 0});
    miss.ShootToDirection({1, 0, 0});
    engine.StepFrames(static_cast<int>(record.LifeTimeDistance / (record.MovingSpeed / 60.f)) + 3);
    EXPECT_FALSE(miss.gameObject().activeSelf());
    EXPECT_LE(miss.transform().position().x, record.LifeTimeDistance + 1.f);
}

// The stretch a straight bullet flies in a frame is tested whole: it hits an enemy at its muzzle, and a
// bullet a frame's step long does not jump over one between two frames' positions.
TEST_F(BulletTest, StraightBulletHitsWhatItsFrameStepCrosses) {
    record.MovingSpeed = 60.f; // one unit a frame, more than twice the hit distance
    for (float z : {0.f, 0.5f}) {
        SCOPED_TRACE(z);
        model().AttackingEnemies().clear();
        auto& enemy = MakeTestEnemy({0, 0, z});
        AddAttacker(enemy);
        BulletView& bullet = TakeBullet({0, 0, 0});
        bullet.ShootToDirection({0, 0, 1});
        engine.StepFrames(1);
        EXPECT_EQ(enemy.hits.size(), 1u);
        bullet.ReleaseToPool();
    }
}

TEST_F(BulletTest, EnemyBulletNearTheCampHitsItWithTheRecordDamage) {
    auto* camp = engine::GameObject::Create("CampBody");
    camp->transform().SetPosition({0, 0, 5});
    common->CampBody = &camp->transform();
    std::vector<float> hits;
    auto c = in().Get<OnPlayerCampAttackedSignal>().AddListener([&](float d) { hits.push_back(d); });
    int fx = 0;
    auto f = in().Get<SpawnDamageFxSignal>().AddListener([&](const SpawnDamageFxModel& m) {
        ++fx;
        EXPECT_EQ(m.DamagedObject, &camp->transform());
    });
    BulletView& bullet = TakeBullet({0, 0, 0});
    bullet.SetSourceType(DamageSourceType::Enemy);
    bullet.SetCustomDamage(99.f);
    bullet.ShootToDirection({0, 0, 1});
    engine.StepFrames(1);
    EXPECT_EQ(hits, std::vector<float>{7.f});
    EXPECT_EQ(fx, 1);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
}

} // namespace
