// A running game context with the enemy and effect templates, the pools set up, the battle options
// filled, a hero object and a road to the camp: the ground the enemy and spawn tests stand on.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "battle/enemy/BaseEnemyView.h"
#include "battle/enemy/EnemyTemplates.h"
#include "battle/fx/FxTemplates.h"
#include "core/model/IGameModel.h"
#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/options/OptionsRoot.h"
#include "core/pools/EnemiesPool.h"
#include "core/pools/FxPool.h"
#include "core/services/RandomService.h"
#include "core/services/TimeManager.h"
#include "core/signals/Signals.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "root/MainContext.h"
#include "root/MainContextRoot.h"
#include "spline/SplinePath.h"

// The hero as the battle sees him: only his transform matters here.
struct FixtureHero : engine::Component, IPlayer {
    // Fixed answers: the hero never dies and reports no speed, even when a test moves his
    // transform.
    bool IsDead() const override { return false; }
    float CurrentSpeed() const override { return 0.f; }
    engine::Transform& PayPoint() const override { return transform(); }
    engine::Transform& Transform() const override { return transform(); }
    // Hands out the member itself, so whatever a caller adds or removes stays in inRange for the
    // next reader.
    std::vector<engine::Handle<IEnemy>>& EnemiesInAttackRange() override { return inRange; }
    std::vector<engine::Handle<IEnemy>> inRange;
};

class BattleFixture : public ::testing::Test {
protected:
    // The order matters: templates first, then scene objects, then the options that point at them,
    // then the context that is given the options, and last the pools, which are fetched from that
    // context.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearBuffer();
        // Templates left by an earlier test are dropped, so registration starts from an empty set.
        engine::Resources::ClearTemplates();
        RegisterEnemyTemplates();
        RegisterFxTemplates();
        // A fixed seed makes the random draws repeat from run to run.
        RandomService::Shared().Seed(7);

        enemiesContainer = &engine::GameObject::Create("EnemiesPool")->transform();
        fxContainer = &engine::GameObject::Create("FxPool")->transform();
        hero = engine::GameObject::Create("Hero");
        hero->transform().SetPosition({0.f, 0.f, -30.f});
        auto& heroView = hero->AddComponent<FixtureHero>();
        road = &engine::GameObject::Create("EnemyPath")->AddComponent<spline::SplinePath>();
        // A straight road along +z, 40 units long. The hero stands 30 units behind its first
        // point, off the road.
        road->SetPoints({{0, 0, 0}, {0, 0, 20}, {0, 0, 40}});

        auto* optionsObject = engine::GameObject::Create("Options");
        auto& optionsRoot = optionsObject->AddComponent<OptionsRoot>();
        auto& enemyOptions =
            engine::GameObject::Create("EnemyOptions", optionsObject)->AddComponent<EnemyOptions>();
        auto& commonOptions =
            engine::GameObject::Create("CommonOptions", optionsObject)->AddComponent<CommonOptions>();
        optionsRoot.options = {&enemyOptions, &commonOptions};
        // The times are short to keep tests quick: a death delay of 0.2 s is 12 frames at the 60 a
        // second that Seconds steps.
        enemyOptions.EnemyPath = road;
        enemyOptions.EnemiesPool = enemiesContainer;
        enemyOptions.LookAtTime = 0.1f;
        enemyOptions.BurningDamage = 1.f;
        enemyOptions.BurningDelay = 0.5f;
        enemyOptions.DeathPhysicsReactingTime = 0.2f;
        enemyOptions.DeathDelay = 0.2f;
        enemyOptions.DeathHidingTime = 0.2f;
        enemyOptions.DeathHidingHeight = 1.f;
        enemyOptions.SpawnScalingTime = 0.1f;
        enemyOptions.AttackedHelpingRadius = 6.f;
        commonOptions.FxPoolContainer = fxContainer;
        commonOptions.Player = &heroView;

        // Created inactive, so that optionsRoot is already set when SetActive(true) brings the
        // root to life.
        auto* rootObject = engine::GameObject::Create("MainContextRoot", nullptr, false);
        root = &rootObject->AddComponent<MainContextRoot>();
        root->optionsRoot = &optionsRoot;
        rootObject->SetActive(true);

        In().Get<EnemiesPool>().Init(enemiesContainer);
        In().Get<FxPool>().Init(fxContainer);
        // The manager gets the address of the member, which is why SetGameSpeed refills this same
        // vector instead of passing a new one.
        In().Get<TimeManager>().SetTimeIncreasingValues(&speeds);
    }

    // Goes through the root's context, so it can be used only once SetUp has activated the root.
    di::Injector& In() { return root->context()->injectionBinder(); }
    IGameModel& Model() { return In().Get<IGameModel>(); }

    // A fresh enemy of the kind, taken from its pool, standing at `at`.
    BaseEnemyView& TakeEnemy(EnemyType type = EnemyType::Default, glm::vec3 at = {0.f, 0.f, 0.f}) {
        // The position is set after the take, so it replaces whatever place the pooled enemy had
        // before.
        IEnemy* enemy = In().Get<EnemiesPool>().Pools.at(type).Take();
        auto* view = dynamic_cast<BaseEnemyView*>(enemy);
        EXPECT_NE(view, nullptr);
        view->transform().SetPosition(at);
        return *view;
    }

    // Puts the value at index 1, behind the normal speed, and selects stage 1: SetGameSpeed(2)
    // gives {1, 2}. The signal goes out last, so its listeners run when the new stage is already
    // in place.
    void SetGameSpeed(float value) {
        speeds = {1.f, value};
        In().Get<TimeManager>().SetTimeIncreasingStage(1);
        In().Get<TimeSpeedChangedSignal>().Dispatch();
    }

    // Adding 0.5 before the cast rounds to the nearest frame: 1.5 s gives 90.5, cut to 90 frames.
    // Without it, a product just under a whole number would lose a frame.
    void Seconds(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60.f + 0.5f)); }

    // Declared first, so it is constructed before the other members and destroyed after them. The
    // pointers below are plain references to scene objects, and the fixture doesn't delete them.
    engine::Engine engine;
    MainContextRoot* root = nullptr;
    engine::Transform* enemiesContainer = nullptr;
    engine::Transform* fxContainer = nullptr;
    engine::GameObject* hero = nullptr;
    spline::SplinePath* road = nullptr;
    std::vector<float> speeds{1.f};
};
