// Headless play: scripted drags walk the hero up the map, his range trigger finds a real enemy, he turns,
// fires pistol bullets through the spawn command and kills it, then stops where the finger lifts.
#include <gtest/gtest.h>

#include "app/script/GameScriptHost.h"
#include "app/script/Script.h"

#include "battle/enemy/EnemyTemplates.h"
#include "battle/enemy/EnemyView.h"
#include "battle/spawn/SpawnBulletCommand.h"
#include "battle/weapons/BaseWeapon.h"
#include "core/pools/EnemiesPool.h"
#include "core/pools/FxPool.h"
#include "engine/backends/null/NullBackend.h"
#include "engine/input/InputFeed.h"
#include "support/HeroHarness.h"

namespace {

class HeroPlaysTest : public HeroHarness {};

TEST_F(HeroPlaysTest, DragWalksTheHeroIntoRangeAndHeKillsTheEnemy) {
    RegisterEnemyTemplates();
    StartHero("pistol", [](di::Context& c) {
        c.injectionBinder().BindSignal<KillAllEnemiesSignal>();
        c.injectionBinder().BindSignal<AddPlayerXpSignal>();
        c.injectionBinder().BindSignal<SpawnCurrencySignal>();
        c.injectionBinder().BindSignal<TimeSpeedChangedSignal>();
        c.injectionBinder().BindSignal<DefenceEnemyAttackedSignal>();
        c.injectionBinder().BindSignal<ShowLuckyShotSignal>();
        c.injectionBinder().BindSingleton<FxPool>();
        c.mediationBinder().Bind<EnemyView, EnemyMediator>();
        c.commandBinder().Bind<SpawnBulletSignal, SpawnBulletCommand>();
    });

    auto* enemyObject = engine::Resources::Instantiate("Prefabs/Enemies/DefaultEnemy");
    ASSERT_NE(enemyObject, nullptr);
    auto* enemy = enemyObject->GetComponent<EnemyView>();
    ASSERT_NE(enemy, nullptr);
    enemyObject->transform().SetPosition({0.f, 0.f, 12.f});
    enemy->StartProtectFlag({0.f, 0.f, 12.f}); // a flag defender standing at its post
    int deaths = 0;
    auto heard = in().Get<EnemyDeadSignal>().AddListener([&](IEnemy& e) {
        if (&e == enemy) ++deaths;
    });

    const float range = hero->CurrentWeapon()->GetAttackRange(0);
    ASSERT_GT(range, 0.f);
    // Finger down at the centre, dragged up the screen: the hero walks along +z.
    engine::InputFeed::TouchDown(0, 540.f, 700.f);
    engine.StepFrames(1);
    engine::InputFeed::TouchMove(0, 540.f, 1000.f);
    const float stopAt = 12.f - range + 1.f; // a point well inside the enemy's range
    for (int i = 0; i < 600 && hero->transform().position().z < stopAt; ++i)
        engine.StepFrames(1);
    engine::InputFeed::TouchUp(0, 540.f, 1000.f);
    engine.StepFrames(1);
    EXPECT_GE(hero->transform().position().z, stopAt);
    EXPECT_FALSE(hero->EnemiesInAttackRange().empty()) << "the range trigger found the enemy";

    // The dead enemy leaves the scene after its death sequence: it is watched through a handle.
    engine::Handle<IEnemy> watched(enemy);
    for (int i = 0; i < 600 && deaths == 0; ++i)
        engine.StepFrames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(!watched || watched->IsDead());
    EXPECT_FALSE(shots.empty());
    engine.StepFrames(60);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(hero->CurrentSpeed(), 0.f);
    EXPECT_LT(hero->transform().position().z, 12.f - 2.f) << "he stopped short of the enemy";
    EXPECT_LT(std::abs(hero->transform().position().x), 0.5f);
}

TEST_F(HeroPlaysTest, ScriptWalksTheHeroToANamedPoint) {
    StartHero();
    auto* marker = engine::GameObject::Create("Marker");
    marker->transform().SetPosition({4.f, 0.f, 6.f});
    std::string error;
    auto steps = ironcamp::ParseScript("walk-to Marker within 0.75 timeout 10\n", error);
    ASSERT_TRUE(steps) << error;
    engine::NullBackend backend;
    ironcamp::GameScriptHost host(backend);
    ironcamp::ScriptRunner runner(std::move(*steps), host);
    for (int i = 0; i < 900 && !runner.Done(); ++i) {
        runner.Update(1.f / 60.f);
        engine.StepFrames(1);
    }
    EXPECT_TRUE(runner.Done());
    EXPECT_EQ(runner.Failures(), 0);
    StepSeconds(1.f); // he slows down and stops after the finger lifts
    const glm::vec3 at = hero->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(4.f, 6.f)), 1.5f);
    EXPECT_FLOAT_EQ(hero->CurrentSpeed(), 0.f);
}

} // namespace
