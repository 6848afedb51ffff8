/*
 * Dispatches the battle's spawn signals through the injection container and checks what appears in
 * the scene, in the pools and in the model's list of attackers. A dispatch takes its object from a
 * pool or creates it at once, while joining the attackers waits for a frame step, so the tests
 * look at the state both before and after stepping. Other cases damage enemies to see how effects
 * are released and how nearby defenders react. BattleFixture supplies the container, the engine,
 * the hero and the helpers that take enemies and run time.
 */
#include <cfloat>

#include "battle/BattleFixture.h"
#include "battle/fx/BaseFx.h"
#include "battle/spawn/SpawnDamageFxModel.h"
#include "battle/spawn/SpawnEnemyModel.h"
#include "battle/spawn/SpawnExplosionFxModel.h"
#include "spline/PathFollower.h"

namespace {

// The lowest finite float, written as a double. An offspring reports exactly this spline position
// until it joins the road, so the test can compare with equality.
constexpr double kOffPath = -3.4028234663852886e38;

class SpawnCommandsTest : public BattleFixture {
protected:
    // The reference is to the live pool, so its counts can be read again after time has run.
    engine::ObjectPool<IFx*>& FxPoolOf(PooledFxType type) {
        return In().Get<FxPool>().DefaultFxPools.at(type);
    }
};

TEST_F(SpawnCommandsTest, AnOffspringAttacksFromWhereItAppearsAtTheEndOfTheFrame) {
    In().Get<SpawnEnemySignal>().Dispatch(
        SpawnEnemyModel(EnemyType::Spider_Lvl_1, {3.f, 0.f, 10.f}, SpawnFxType::SpawnFx));
    // The spider already counts as active in its pool here, although the model lists no attacker
    // until the frame is stepped.
    auto& pool = In().Get<EnemiesPool>().Pools.at(EnemyType::Spider_Lvl_1);
    ASSERT_EQ(pool.CountActive(), 1u);
    EXPECT_TRUE(Model().AttackingEnemies().empty()) << "not before the end of the frame";
    engine.StepFrames(1);
    ASSERT_EQ(Model().AttackingEnemies().size(), 1u);
    IEnemy& spider = *Model().AttackingEnemies()[0];
    EXPECT_TRUE(spider.IsAttackingCamp());
    EXPECT_TRUE(spider.IsInvisible());
    EXPECT_EQ(spider.SplinePosition(), kOffPath);
    Seconds(0.15f);
    EXPECT_EQ(spider.EnemyTransform().localScale(), glm::vec3(1.f)) << "grown in";
    EXPECT_NEAR(spider.SplinePosition(), 0.25, 0.02) << "joined the road beside its spawn point";
    EXPECT_NEAR(spider.EnemyTransform().position().x, 3.f, 0.05f);
    Seconds(0.5f);
    EXPECT_FALSE(spider.IsInvisible());
}

TEST_F(SpawnCommandsTest, AnOffspringKilledBeforeTheEndOfTheFrameIsNotAnAttacker) {
    // An offspring of a kind that leaves none of its own when it dies.
    In().Get<SpawnEnemySignal>().Dispatch(SpawnEnemyModel(EnemyType::Lvl_2, {3.f, 0.f, 10.f}, SpawnFxType::None));
    // The signal returns nothing, so the offspring is looked up among the container's children.
    // Inactive children are passed over because pooled enemies may be parked there too.
    BaseEnemyView* spider = nullptr;
    for (int i = 0; i < enemiesContainer->childCount(); ++i) {
        auto& object = enemiesContainer->GetChild(i)->gameObject();
        auto* view = object.GetComponent<BaseEnemyView>();
        if (object.activeSelf() && view && view->Type() == EnemyType::Lvl_2) spider = view;
    }
    ASSERT_NE(spider, nullptr);
    // FLT_MAX exceeds any health the enemy can have, so one hit kills it in the same frame it
    // appeared.
    spider->ApplyDamage(FLT_MAX, hero->transform(), DamageSourceType::Player);
    // Stepping past the end of the spawning frame gives the delayed joining its chance to run. A
    // dead offspring must not be added then.
    engine.StepFrames(2);
    EXPECT_TRUE(Model().AttackingEnemies().empty());
    EXPECT_FALSE(spider->IsAttacking());
}

TEST_F(SpawnCommandsTest, AnUnknownEnemyKindIsLoggedAndSkipped) {
    auto& pools = In().Get<EnemiesPool>().Pools;
    // The count is kept to show that looking up an unknown kind does not insert an empty pool for
    // it.
    const std::size_t kinds = pools.size();
    In().Get<SpawnEnemySignal>().Dispatch(
        SpawnEnemyModel(static_cast<EnemyType>(99), {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, true));
    engine.StepFrames(1);
    EXPECT_EQ(pools.size(), kinds);
    EXPECT_EQ(engine::Log::CountErrors("Unknown enemy type 99"), 1u);
}

TEST_F(SpawnCommandsTest, AHitEffectSitsOnTheDamagedObjectAndGoesHomeOnTime) {
    auto& target = TakeEnemy(EnemyType::Default, {5.f, 0.f, 5.f});
    auto* muzzle = engine::GameObject::Create("Muzzle");
    // The hit travels along +x, so an effect pushed back towards the shooter gets an x offset from
    // -0.5 to 0, with 0.5 being the last argument of the model below.
    muzzle->transform().SetForward({1.f, 0.f, 0.f});
    auto& pool = FxPoolOf(PooledFxType::EnemyDamageFx);
    In().Get<SpawnDamageFxSignal>().Dispatch(SpawnDamageFxModel(
        PooledFxType::EnemyDamageFx, &muzzle->transform(), target.damageEffectContainer, 0.5f));
    ASSERT_EQ(target.damageEffectContainer->childCount(), 1);
    auto& fx = target.damageEffectContainer->GetChild(0)->gameObject();
    const glm::vec3 centre = target.damageEffectContainer->position();
    const glm::vec3 offset = fx.transform().position() - centre;
    EXPECT_LE(offset.x, 0.f) << "back along the hit direction";
    EXPECT_GE(offset.x, -0.5f);
    EXPECT_NEAR(offset.y, 0.f, 1e-5f);
    EXPECT_EQ(fx.transform().localScale(), glm::vec3(1.f));

    target.gameObject().SetActive(false); // the effect's parent goes inactive
    Seconds(0.35f);
    // One idle effect together with an empty container shows that it was really detached, even
    // though its inactive parent could have stopped its own updates.
    EXPECT_EQ(pool.CountIdle(), 1u);
    EXPECT_EQ(target.damageEffectContainer->childCount(), 0);
}

TEST_F(SpawnCommandsTest, EffectsLeftOnAPooledEnemyGoBackToTheirPool) {
    auto& pool = FxPoolOf(PooledFxType::EnemyBurnFx);
    auto& enemy = TakeEnemy();
    enemy.StartProtectFlag({0.f, 0.f, 0.f});
    auto* fx = pool.Take();
    fx->Transform().SetParent(enemy.damageEffectContainer);
    dynamic_cast<BaseFx*>(fx)->playTime = 30.f; // would outlast the enemy's death
    fx->ReleaseToPoolOnFinish(pool);
    enemy.ApplyDamage(FLT_MAX, hero->transform(), DamageSourceType::Player);
    Seconds(1.f);
    ASSERT_FALSE(enemy.gameObject().activeSelf());
    // The checks below still read the first enemy's container, so they depend on this take handing
    // out the same object again.
    TakeEnemy(); // reset on take clears the effect container
    EXPECT_EQ(enemy.damageEffectContainer->childCount(), 0);
    EXPECT_EQ(pool.CountIdle(), 1u);
    EXPECT_EQ(fx->Transform().parent(), fxContainer);
}

TEST_F(SpawnCommandsTest, HittingADefenderSetsTheDefendersAroundItOnTheHero) {
    // Distances from the hit enemy are 3 for near, 20 for far and 2 for camper. The camper is the
    // closest of them, so only its camp order can explain why it does not turn on the hero.
    auto& hit = TakeEnemy(EnemyType::Default, {0.f, 0.f, 0.f});
    auto& near = TakeEnemy(EnemyType::Default, {3.f, 0.f, 0.f});
    auto& far = TakeEnemy(EnemyType::Default, {20.f, 0.f, 0.f});
    auto& camper = TakeEnemy(EnemyType::Default, {-2.f, 0.f, 0.f});
    hit.StartProtectFlag({0.f, 0.f, 0.f});
    near.StartProtectFlag({3.f, 0.f, 0.f});
    far.StartProtectFlag({20.f, 0.f, 0.f});
    camper.StartAttackCamp({-2.f, 0.f, 0.f}, 0.f, 0.f, false);
    engine.StepFrames(2); // colliders in the physics world
    // One point of damage leaves the enemy alive, so it can react and pass the alarm on.
    hit.ApplyDamage(1.f, hero->transform(), DamageSourceType::Player);
    EXPECT_TRUE(hit.IsFollowingPlayer());
    EXPECT_TRUE(near.IsFollowingPlayer());
    EXPECT_FALSE(far.IsFollowingPlayer());
    EXPECT_FALSE(camper.IsFollowingPlayer());
}

TEST_F(SpawnCommandsTest, TheLuckyShotAndExplosionEffectsShowAndGo) {
    In().Get<ShowLuckyShotSignal>().Dispatch();
    ASSERT_EQ(hero->transform().childCount(), 1);
    // A handle turns false once its object is destroyed, whereas a plain pointer could not be
    // tested after that.
    engine::Handle<engine::GameObject> lucky(&hero->transform().GetChild(0)->gameObject());
    auto* holder = engine::GameObject::Create("Holder");
    In().Get<SpawnExplosionFxSignal>().Dispatch(SpawnExplosionFxModel({1.f, 2.f, 3.f}, &holder->transform()));
    ASSERT_EQ(holder->transform().childCount(), 1);
    EXPECT_EQ(holder->transform().GetChild(0)->position(), glm::vec3(1.f, 2.f, 3.f));
    Seconds(1.1f);
    EXPECT_FALSE(lucky);
}

} // namespace
