// A small battle context for tests: the model, the speed, template, pool and haptics services, the battle
// signals, the common options, and the bullet and hero view-mediator pairs; bullets come from the real
// pool with one balance record for every kind.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/bullets/BulletMediator.h"
#include "battle/bullets/BulletTemplates.h"
#include "battle/bullets/BulletView.h"
#include "core/balance/BalanceRecords.h"
#include "core/model/GameModel.h"
#include "core/options/CommonOptions.h"
#include "core/pools/BulletsPool.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/HapticManager.h"
#include "core/services/RandomService.h"
#include "core/services/TimeManager.h"
#include "core/signals/Signals.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

// Takes its bindings as a function, so a test needs no subclass of its own. `bind` has to be set
// between construction and Start(); left empty, it maps nothing.
struct BattleTestContext : di::Context {
    using di::Context::Context;
    std::function<void(di::Context&)> bind;
    void MapBindings() override {
        if (bind) bind(*this);
    }
};

struct HarnessHost : engine::Component {};

class BattleHarness : public ::testing::Test {
protected:
    // Builds the scene objects and the default record but starts no context. A test can still
    // adjust `record` or `common` here, and must call StartContext before in(), model(), Pool() or
    // TakeBullet, which all go through `context`.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearBuffer();
        // Clearing comes before registering; the other way round would drop the bullet templates
        // just added.
        engine::Resources::ClearTemplates();
        RegisterBulletTemplates();
        root = engine::GameObject::Create("ContextRoot");
        root->AddComponent<HarnessHost>();
        auto* optionsObject = engine::GameObject::Create("Options");
        common = &optionsObject->AddComponent<CommonOptions>();
        bulletsContainer = engine::GameObject::Create("Bullets");
        common->BulletsContainer = &bulletsContainer->transform();
        record.Id = "any";
        record.MovingSpeed = 10.f;
        record.AppliedDamage = 7.f;
        record.LifeTimeDistance = 10.f;
    }

    // Extra bindings (options, more mediators) go in `more`, before the context starts.
    void StartContext(std::function<void(di::Context&)> more = {}) {
        context = std::make_unique<BattleTestContext>(root);
        // `more` is captured by copy because the lambda is stored in the context and outlives this
        // call's parameter. It runs last, on top of the common bindings.
        context->bind = [this, more](di::Context& c) {
            auto& in = c.injectionBinder();
            in.BindValue<CommonOptions>(*common);
            in.BindSingleton<IGameModel, GameModel>();
            in.BindSingleton<CoroutineExecutor>();
            in.BindSingleton<PrefabsManager>();
            in.BindSingleton<HapticManager>();
            in.BindSingleton<TimeManager>();
            in.BindSingleton<BulletsPool>();
            in.BindValue<RandomService>(RandomService::Shared());
            in.BindSignal<OnTouchBeganSignal>();
            in.BindSignal<OnTouchMovedSignal>();
            in.BindSignal<OnTouchEndSignal>();
            in.BindSignal<EnemyDeadSignal>();
            in.BindSignal<OnPlayerCampAttackedSignal>();
            in.BindSignal<SpawnDamageFxSignal>();
            in.BindSignal<SpawnBulletSignal>();
            c.mediationBinder().Bind<BulletView, BulletMediator>();
            if (more) more(c);
        };
        context->Start();
        // Passes the address of the member, which lets SetGameSpeed change the list later without
        // handing it over again.
        in().Get<TimeManager>().SetTimeIncreasingValues(&speeds);
        auto& pool = in().Get<BulletsPool>();
        // Reads `record` through `this` at the time of each call, so a bullet assigned earlier may
        // carry older values than the test has now.
        pool.SetBalanceAssigner([this](IBullet& b) {
            b.SetBalanceInfo(record);
            return true;
        });
        pool.Init(&bulletsContainer->transform());
    }

    di::Injector& in() { return context->injectionBinder(); }
    IGameModel& model() { return in().Get<IGameModel>(); }
    engine::ObjectPool<IBullet*>& Pool(BulletType type = BulletType::DefaultBullet) {
        return in().Get<BulletsPool>().Pools.at(type);
    }
    // Draws straight from the pool instead of dispatching SpawnBulletSignal, so the test picks the
    // position and gets the concrete view rather than the IBullet the pool holds.
    BulletView& TakeBullet(glm::vec3 at, BulletType type = BulletType::DefaultBullet) {
        auto* bullet = dynamic_cast<BulletView*>(Pool(type).Take());
        EXPECT_NE(bullet, nullptr);
        bullet->SetBalanceInfo(record); // the record as the test has it now
        bullet->transform().SetPosition(at);
        return *bullet;
    }
    // Game speed: index into `speeds`, -1 for 1.
    void SetGameSpeed(float value) {
        // With a single entry, stage 0 is the requested speed: SetGameSpeed(2) leaves {2} and
        // selects 2. The list is filled first so that the stage finds the new value.
        speeds = {value};
        in().Get<TimeManager>().SetTimeIncreasingStage(0);
    }
    template <class E> void AddAttacker(E& enemy) { model().AttackingEnemies().emplace_back(&enemy); }

    // Members are destroyed in reverse order: `context`, declared last, goes first, while
    // `speeds`, `record` and the engine it was wired to still exist. The raw pointers between them
    // own nothing.
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    engine::GameObject* bulletsContainer = nullptr;
    CommonOptions* common = nullptr;
    BalanceBulletInfo record;
    std::vector<float> speeds{1.f};
    std::unique_ptr<BattleTestContext> context;
};
