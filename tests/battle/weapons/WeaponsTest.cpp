/*
 * Builds each weapon from its registered template, fires it and examines the SpawnBulletModel
 * values it sends. SetUp registers the templates and connects a listener that copies every model
 * into shots; Make then instantiates the template named by the enum description and applies the
 * first level. Templates have to be registered before Make or Instantiate is called. The
 * Firethrower case is judged by the hits and effects recorded on test enemies instead, with shots
 * staying empty.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <set>
#include <vector>

#include "battle/weapons/BaseWeapon.h"
#include "battle/weapons/WeaponTemplates.h"
#include "battle/weapons/Weapons.h"
#include "core/services/RandomService.h"
#include "core/signals/Signals.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TestEnemy.h"
#include "support/TestWeaponInfo.h"

namespace {

class WeaponsTest : public ::testing::Test {
protected:
    // The log, templates and random service are reached through static calls and outlive a
    // fixture, so each test resets them here. The fixed seed makes the random pellet counts
    // repeatable.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearBuffer();
        engine::Resources::ClearTemplates();
        RegisterWeaponTemplates();
        RandomService::Shared().Seed(7);
        body = engine::GameObject::Create("Body");
        conn = signal.AddListener([this](const SpawnBulletModel& m) { shots.push_back(m); });
    }

    // Each call replaces info and so destroys the WeaponInfo of the previous call; within a test,
    // work with the latest weapon. The default level reads as damage 4, two shots per second,
    // range 6 and lucky chance 0.
    template <class W>
    W& Make(WeaponType type, std::vector<TestWeaponLevel> levels = {{4.f, 2.f, 6.f, 0.f}}) {
        info = MakeWeaponInfo("gun", type, std::move(levels));
        auto* object = engine::Resources::Instantiate(EnumHelper::ToDescription(type), body);
        auto* weapon = object ? object->GetComponent<W>() : nullptr;
        EXPECT_NE(weapon, nullptr);
        weapon->Init(*info, signal, body->transform());
        weapon->UpdateStats(0);
        return *weapon;
    }

    engine::Engine engine;
    engine::GameObject* body = nullptr;
    std::unique_ptr<WeaponInfo> info;
    SpawnBulletSignal signal;
    engine::ScopedConnection conn;
    std::vector<SpawnBulletModel> shots;
};

TEST_F(WeaponsTest, EveryKindHasATemplateWithItsClass) {
    for (const auto& member : EnumMembers<WeaponType>::All()) {
        SCOPED_TRACE(member.name);
        auto* object = engine::Resources::Instantiate(member.description, body);
        ASSERT_NE(object, nullptr);
        auto* weapon = object->GetComponent<BaseWeapon>();
        ASSERT_NE(weapon, nullptr);
        EXPECT_NE(weapon->firePoint, nullptr);
        // Comparing two booleans checks both directions: a Shotgun kind without the class fails,
        // and so does any other kind that has it.
        EXPECT_EQ(member.value == WeaponType::Shotgun, dynamic_cast<Shotgun*>(weapon) != nullptr);
        EXPECT_EQ(member.value == WeaponType::Firethrower, dynamic_cast<Firethrower*>(weapon) != nullptr);
    }
}

TEST_F(WeaponsTest, StatsOfALevelGiveReloadDamageAndRange) {
    auto& gun = Make<BaseWeapon>(WeaponType::Pistol, {{4.f, 2.f, 6.f}, {9.f, 4.f, 8.f}});
    // Reload time is the inverse of the level's second value: 1 / 2 = 0.5 here, and 1 / 4 = 0.25
    // after UpdateStats(1).
    EXPECT_FLOAT_EQ(gun.ReloadTime, 0.5f);
    EXPECT_FLOAT_EQ(gun.BulletModel().CustomDamage, 4.f);
    EXPECT_TRUE(gun.BulletModel().IgnoreTargetY);
    EXPECT_EQ(gun.BulletModel().SourceType, DamageSourceType::Player);
    EXPECT_EQ(gun.BulletModel().FirePosition, gun.firePoint);
    gun.UpdateStats(1);
    EXPECT_FLOAT_EQ(gun.ReloadTime, 0.25f);
    EXPECT_FLOAT_EQ(gun.GetAttackRange(1), 8.f);

    // Levels count from zero, so 5 lies beyond the two given; the range falls back to 0 and one
    // error is logged.
    EXPECT_FLOAT_EQ(gun.GetAttackRange(5), 0.f);
    EXPECT_EQ(engine::Log::CountErrors("No level 5"), 1u);

    auto& enemy = MakeTestEnemy({0, 0, 5});
    gun.Shoot(&enemy, {});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].TargetEnemy.Get(), &enemy);
}

TEST_F(WeaponsTest, LuckyShotsFollowTheChance) {
    // The two ends of the chance make every shot predictable, whatever the seed.
    for (float chance : {0.f, 1.f}) {
        SCOPED_TRACE(chance);
        shots.clear();
        auto& gun = Make<BMG>(WeaponType::BMG, {{4.f, 2.f, 6.f, chance}});
        // The model keeps -1 as its damage; the real value, 4 or FLT_MAX, appears only in the
        // fired shots.
        EXPECT_FLOAT_EQ(gun.BulletModel().CustomDamage, -1.f);
        auto& enemy = MakeTestEnemy({0, 0, 5});
        for (int i = 0; i < 50; ++i)
            gun.Shoot(&enemy, {});
        for (const auto& shot : shots)
            EXPECT_FLOAT_EQ(shot.CustomDamage, chance >= 1.f ? FLT_MAX : 4.f);
    }
}

TEST_F(WeaponsTest, ShotgunFiresDistinctPelletsNeverMoreThanItsBarrels) {
    auto& gun = Make<Shotgun>(WeaponType::Shotgun);
    std::set<std::size_t> counts;
    for (int i = 0; i < 40; ++i) {
        shots.clear();
        gun.Shoot(nullptr, {});
        counts.insert(shots.size());
        // A set drops repeated fire positions, so equal sizes mean that no barrel was used twice
        // in one shot.
        std::set<engine::Transform*> barrels;
        for (const auto& s : shots) {
            EXPECT_FALSE(s.TargetEnemy);
            barrels.insert(s.FirePosition);
        }
        EXPECT_EQ(barrels.size(), shots.size()) << "each pellet leaves by a different barrel";
    }
    // Both counts have to turn up within the 40 shots, and no other count may.
    EXPECT_EQ(counts, (std::set<std::size_t>{3, 4}));

    gun.minMaxFractions = {8, 12}; // more than its five barrels
    shots.clear();
    gun.Shoot(nullptr, {});
    EXPECT_EQ(shots.size(), 5u);
}

TEST_F(WeaponsTest, MinigunFiresOneStraightBulletAlongTheBodyFacing) {
    auto& gun = Make<Minigun>(WeaponType::Minigun);
    body->transform().SetForward({1, 0, 0});
    gun.Shoot(nullptr, {});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FALSE(shots[0].TargetEnemy);
    ASSERT_NE(shots[0].FirePosition, nullptr);
    // For a unit vector, 0.95 leaves room for a spread of about 18 degrees around the x axis.
    EXPECT_GT(shots[0].FirePosition->forward().x, 0.95f);
}

TEST_F(WeaponsTest, FlameConeFollowsTheTargetNotTheBody) {
    auto& gun = Make<Firethrower>(WeaponType::Firethrower);
    gun.damageRangeAngles = 30.f;
    body->transform().SetForward({0, 0, 1}); // the body looks along z
    auto& target = MakeTestEnemy({5, 0, 0});
    auto& beside = MakeTestEnemy({5, 2, 1}); // height ignored; about 11 degrees off
    auto& ahead = MakeTestEnemy({0, 0, 5});  // where the body looks, 90 degrees off the target
    // All three enemies are handed over as in range, so only the angle can leave one out. With the
    // target along x, 11 degrees fits a 30 degree cone even if that is its full width, and 90 does
    // not.
    std::vector<engine::Handle<IEnemy>> inRange{&target, &beside, &ahead};
    gun.Shoot(&target, inRange);
    EXPECT_TRUE(shots.empty()) << "no bullets";
    for (auto* e : {&target, &beside}) {
        ASSERT_EQ(e->hits.size(), 1u);
        EXPECT_FLOAT_EQ(e->hits[0].amount, gun.flameDamage);
        EXPECT_EQ(e->effects, std::vector<DamageEffectType>{DamageEffectType::Burning});
    }
    EXPECT_TRUE(ahead.hits.empty());
}

} // namespace
