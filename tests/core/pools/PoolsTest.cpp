#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/options/OptimizationOptions.h"
#include "core/pools/BulletsPool.h"
#include "core/pools/CurrenciesPool.h"
#include "core/pools/EnemiesPool.h"
#include "core/pools/FxPool.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/OptimizationManager.h"
#include "di/Injector.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "support/StubEnemy.h"

namespace {

// A bullet that does nothing but record what the pool does to it: Reset counts its calls, and the
// balance record is stored as given. Its id is the key under which the pool looks for a balance
// record.
struct TestBullet : engine::Component, IBullet {
    std::string id = "bullet_1";
    int resets = 0;
    // Set by the balance assigner of the surplus test, to show that the assigner ran on a bullet
    // taken from the pool.
    bool balanced = false;
    BalanceBulletInfo info;
    const std::string& BalanceId() const override { return id; }
    const BalanceBulletInfo& BalanceInfo() const override { return info; }
    void SetBalanceInfo(const BalanceBulletInfo& value) override { info = value; }
    engine::Transform& Transform() const override { return transform(); }
    DamageSourceType SourceType() const override { return DamageSourceType{}; }
    void SetSourceType(DamageSourceType) override {}
    DamageEffectType DamageEffect() const override { return DamageEffectType{}; }
    float EffectAmount() const override { return 0.f; }
    float EffectDuration() const override { return 0.f; }
    float AppliedDamage() const override { return 0.f; }
    int TargetsInSequence() const override { return 0; }
    void ShootToDirection(const glm::vec3&) override {}
    void ShootToTarget(IEnemy&, bool) override {}
    void SetCustomDamage(float) override {}
    void Reset() override { ++resets; }
};

// The tests set inited and dead by hand to steer the pool: the first decides whether a take resets
// the enemy, the second whether a return is reported.
struct TestEnemy : StubEnemy {
    bool inited = false;
    bool dead = false;
    int resets = 0;
    bool IsInited() const override { return inited; }
    bool IsDead() const override { return dead; }
    void Reset() override { ++resets; }
};

struct TestFx : StubFx {
    int resets = 0;
    void Reset() override { ++resets; }
};

// An empty component for the object that the fixture hands to the CoroutineExecutor as its context
// view.
struct Host : engine::Component {};

// Builds made by the registered templates. It is a global because the template functions outlive
// the call that registers them. PoolsTest sets it to zero before each test.
int built = 0;

// With C = void the template builds a bare object, which serves both the pickups and the case of a
// missing component. The path also becomes the object's name, and the pickup test relies on that
// to tell which template was used.
template <class C> void RegisterWith(const std::string& path) {
    // The path is captured by value, since the function is stored and runs long after the argument
    // is gone.
    engine::Resources::RegisterTemplate(path, [path](engine::GameObject* parent) {
        ++built;
        auto* object = engine::GameObject::Create(path, parent);
        // The branch must be decided at compile time: AddComponent<void> would not compile even if
        // it were never reached.
        if constexpr (!std::is_same_v<C, void>) object->AddComponent<C>();
        return object;
    });
}

class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose and count them in the log buffer, so echoing is
        // off until TearDown. The buffer and the templates are static state and are cleared here
        // as well.
        engine::Log::SetEcho(false);
        engine::Log::ClearBuffer();
        engine::Resources::ClearTemplates();
        built = 0;
        RegisterWith<TestBullet>("Prefabs/Bullets/DefaultBullet");
        RegisterWith<void>("Prefabs/Bullets/TeslaBullet_0"); // a template without its component
        RegisterWith<TestEnemy>("Prefabs/Enemies/DefaultEnemy");
        RegisterWith<TestFx>("Prefabs/Fx/ShootFx/PlayerShoot");
        RegisterWith<TestFx>("Prefabs/Fx/FreezeCloud");
        RegisterWith<void>("Prefabs/CurrencyGold");
        RegisterWith<void>("Prefabs/CurrencyMoney");
        container = engine::GameObject::Create("Container");
        contextView = engine::GameObject::Create("Context");
        contextView->AddComponent<Host>();
        in.BindSingleton<PrefabsManager>();
        in.BindSingleton<CoroutineExecutor>();
        in.BindSingleton<BulletsPool>();
        in.BindSingleton<EnemiesPool>();
        in.BindSingleton<FxPool>();
        in.BindSingleton<CurrenciesPool>();
        // The executor gets its context view before any test initializes a pool, so it is ready
        // when the currency pool lets a surplus pickup go over time.
        in.Get<CoroutineExecutor>().SetContextView(contextView);
    }
    void TearDown() override {
        engine::Resources::ClearTemplates();
        engine::Log::SetEcho(true);
    }
    engine::Transform* Container() { return &container->transform(); }

    // The engine is declared first and so destroyed last: the injector with its pools goes while
    // the engine still exists.
    engine::Engine engine;
    di::Injector in;
    engine::GameObject* container = nullptr;
    engine::GameObject* contextView = nullptr;
};

// Pools hand out either game objects or interfaces such as IBullet. An interface is not a
// Component itself, so dynamic_cast crosses over within the concrete object, which has to derive
// from both.
template <class T> engine::GameObject* ObjectOf(T* item) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return item;
    else
        return &dynamic_cast<engine::Component*>(item)->gameObject();
}

// The rules every pool keeps: an empty take creates, a returned object sleeps under the container and
// is reused, a return to a full pool destroys, a double return is logged and changes nothing.
template <class T>
void CheckPoolRules(engine::Engine& engine, engine::ObjectPool<T*>& pool, engine::Transform* container,
                    std::size_t maxSize) {
    // The count is taken relative to this moment because one test runs these checks on several
    // pools in a row. The first take must build, so the pool has to arrive here with nothing idle.
    const int before = built;
    T* first = pool.Take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(built, before + 1);
    engine::GameObject* object = ObjectOf(first);
    EXPECT_TRUE(object->activeSelf());
    // Made while the object is in use. The object itself survives the return, so the handle
    // reading empty later shows that it is tied to this one period of use.
    engine::Handle<engine::GameObject> held(object);

    pool.Return(first);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->parent(), &container->gameObject());
    EXPECT_FALSE(held) << "a handle taken in use reads empty once the object is back in the pool";
    // The same pointer with an unchanged build count proves reuse, and the object has to be awake
    // again.
    EXPECT_EQ(pool.Take(), first);
    EXPECT_EQ(built, before + 1);
    EXPECT_TRUE(object->activeSelf());

    // Fill the idle stack, then one more.
    std::vector<T*> taken{first};
    // One more than the pool can keep idle: with a limit of 60, 61 objects are out at once. The
    // first 60 returned fill the pool and the last is the surplus.
    while (taken.size() < maxSize + 1)
        taken.push_back(pool.Take());
    for (T* item : taken)
        pool.Return(item);
    EXPECT_EQ(pool.CountIdle(), maxSize);
    // The surplus object is looked at before any frame is stepped. After the frames only the
    // handle may be asked, as the object is gone.
    engine::GameObject* surplus = ObjectOf(taken.back());
    engine::Handle<engine::GameObject> surplusHandle(surplus);
    EXPECT_FALSE(surplus->activeSelf());
    engine.StepFrames(61); // the currency pool lets a surplus pickup go within a second
    EXPECT_FALSE(surplusHandle) << "the surplus object is destroyed";

    // Clearing the log makes the count below refer to the double return alone. Were the object
    // stored twice, two later takes could receive the same one.
    engine::Log::ClearBuffer();
    EXPECT_FALSE(pool.Return(taken.front()));
    EXPECT_EQ(engine::Log::CountErrors("already in the pool"), 1u);
    EXPECT_EQ(pool.CountIdle(), maxSize);
}

TEST_F(PoolsTest, EveryPoolKeepsThePoolRules) {
    auto& bullets = in.Get<BulletsPool>();
    // This assigner accepts every bullet, so the rules are tested without balance records and
    // without errors about them.
    bullets.SetBalanceAssigner([](IBullet&) { return true; });
    bullets.Init(Container());
    auto& enemies = in.Get<EnemiesPool>();
    enemies.Init(Container());
    auto& fx = in.Get<FxPool>();
    fx.Init(Container());
    auto& currencies = in.Get<CurrenciesPool>();
    currencies.Init(Container());

    // There are more pools than registered templates, so Init has to create a pool for a kind
    // whose template is absent. The absence shows only when something is taken.
    EXPECT_EQ(bullets.Pools.size(), 18u);
    EXPECT_EQ(enemies.Pools.size(), 12u);
    EXPECT_EQ(fx.ShootFxPools.size(), 6u);
    EXPECT_EQ(fx.DefaultFxPools.size(), 7u);
    EXPECT_EQ(currencies.Pools.size(), 3u);

    {
        SCOPED_TRACE("bullets");
        // The last argument must equal the idle limit of that pool. The checks compare the idle
        // count with it and expect the very next object to be destroyed.
        CheckPoolRules(engine, bullets.Pools.at(BulletType::DefaultBullet), Container(), 60);
    }
    {
        SCOPED_TRACE("enemies");
        CheckPoolRules(engine, enemies.Pools.at(EnemyType::Default), Container(), 15);
    }
    {
        SCOPED_TRACE("shot effects");
        CheckPoolRules(engine, fx.ShootFxPools.at(ShootFxType::PlayerShootFx), Container(), 30);
    }
    {
        SCOPED_TRACE("other effects");
        CheckPoolRules(engine, fx.DefaultFxPools.at(PooledFxType::EnemySlowingFx), Container(), 15);
    }
    {
        SCOPED_TRACE("soft pickups");
        CheckPoolRules(engine, currencies.Pools.at(CurrencyType::Soft), Container(), 50);
    }
}

TEST_F(PoolsTest, SurplusBulletIsResetAndDeactivatedBeforeItIsDestroyed) {
    auto& bullets = in.Get<BulletsPool>();
    // The assignment is also the return value, so the bullet is marked and reported as balanced in
    // one step. The cast holds because the registered template builds TestBullet.
    bullets.SetBalanceAssigner([](IBullet& b) { return static_cast<TestBullet&>(b).balanced = true; });
    bullets.Init(Container());
    auto& pool = bullets.Pools.at(BulletType::DefaultBullet);
    std::vector<IBullet*> taken;
    for (int i = 0; i < 61; ++i)
        taken.push_back(pool.Take());
    EXPECT_TRUE(static_cast<TestBullet*>(taken[0])->balanced);
    for (auto* b : taken)
        pool.Return(b);
    auto* last = static_cast<TestBullet*>(taken.back());
    // Each bullet is returned once, so one reset shows that the surplus bullet gets the same
    // treatment as a kept one before it is marked as destroyed.
    EXPECT_EQ(last->resets, 1);
    EXPECT_FALSE(last->gameObject().activeSelf());
    EXPECT_TRUE(last->gameObject().IsDestroyed());
    // Index 59 is the sixtieth bullet returned and the last to fit. It guards against a limit that
    // is off by one.
    EXPECT_FALSE(static_cast<TestBullet*>(taken[59])->gameObject().IsDestroyed());
}

TEST_F(PoolsTest, MissingBalanceTemplateOrComponentIsLogged) {
    auto& bullets = in.Get<BulletsPool>();
    bullets.Init(Container()); // no balance records at all
    IBullet* bullet = bullets.Pools.at(BulletType::DefaultBullet).Take();
    ASSERT_NE(bullet, nullptr); // still handed out
    EXPECT_EQ(engine::Log::CountErrors("BulletsPool -> CreatePooledItem -> No balance info for id: bullet_1"),
              1u);

    // No template is registered for this kind, while TeslaBullet_0 below has one that lacks the
    // component. Both takes give null, but each has its own message.
    EXPECT_EQ(bullets.Pools.at(BulletType::PlaneBomb_0).Take(), nullptr);
    EXPECT_EQ(engine::Log::CountErrors("No template at path: Prefabs/Bullets/PlaneBomb_0"), 1u);
    EXPECT_EQ(bullets.Pools.at(BulletType::TeslaBullet_0).Take(), nullptr);
    EXPECT_EQ(engine::Log::CountErrors("Template has no pooled component: Prefabs/Bullets/TeslaBullet_0"),
              1u);
}

TEST_F(PoolsTest, EnemyIsResetOnTakeAndALiveOneIsReportedUngated) {
    auto* debugObject = engine::GameObject::Create("Debugger");
    auto& debugger = debugObject->AddComponent<Debugger>();
    // The report of a living enemy is expected even with this switch off.
    debugger.EnableErrors = false;

    auto& enemies = in.Get<EnemiesPool>();
    enemies.Init(Container());
    auto& pool = enemies.Pools.at(EnemyType::Default);
    auto* enemy = static_cast<TestEnemy*>(pool.Take());
    EXPECT_EQ(enemy->resets, 0); // never inited: nothing to reset
    enemy->inited = true;
    pool.Return(enemy); // still alive
    EXPECT_EQ(engine::Log::CountErrors("Not dead enemy to pool"), 1u);
    EXPECT_FALSE(enemy->gameObject().activeSelf()); // pooled all the same
    EXPECT_EQ(pool.Take(), enemy);
    // The reset belongs to the next take, not to the return: the enemy was inited by hand after
    // its first take, so this is its first reset.
    EXPECT_EQ(enemy->resets, 1);
    enemy->dead = true;
    pool.Return(enemy);
    // The count stays at 1, so the return of a dead enemy adds no report.
    EXPECT_EQ(engine::Log::CountErrors("Not dead enemy to pool"), 1u);
}

TEST_F(PoolsTest, PickupsJoinAndLeaveTheirSpinningListAndSurplusVanishesWithinASecond) {
    // The pool is given the addresses of these lists and edits them on each take and return, so
    // they have to outlive that use.
    CurrenciesPool::SpinningList coins, moneys;
    auto& currencies = in.Get<CurrenciesPool>();
    currencies.SetSpinningLists(&coins, &moneys);
    currencies.Init(Container());

    auto* ticket = currencies.Pools.at(CurrencyType::Ticket).Take();
    // Tickets are built from the money template and join the money list, not the coin list.
    EXPECT_EQ(ticket->name(), "Prefabs/CurrencyMoney");
    EXPECT_EQ(moneys, (CurrenciesPool::SpinningList{engine::Handle<engine::GameObject>(ticket)}));
    currencies.Pools.at(CurrencyType::Ticket).Return(ticket);
    EXPECT_TRUE(moneys.empty());

    auto& soft = currencies.Pools.at(CurrencyType::Soft);
    std::vector<engine::GameObject*> taken;
    // The pool keeps 50 idle pickups, so the 51st returned is the surplus one.
    for (int i = 0; i < 51; ++i)
        taken.push_back(soft.Take());
    EXPECT_EQ(taken[0]->name(), "Prefabs/CurrencyGold");
    EXPECT_EQ(coins.size(), 51u);
    for (auto* c : taken)
        soft.Return(c);
    EXPECT_TRUE(coins.empty()); // the surplus one left at once, too
    engine::Handle<engine::GameObject> surplus(taken.back());
    // Unlike a surplus bullet, which is marked as destroyed at once, a surplus pickup still exists
    // after its return. It is only inactive until the frames have passed.
    ASSERT_TRUE(surplus);
    EXPECT_FALSE(surplus->activeSelf());
    engine.StepFrames(61);
    EXPECT_FALSE(surplus);
    EXPECT_EQ(engine::GameObject::Find("Prefabs/CurrencyGold"), nullptr); // the idle ones sleep
    EXPECT_EQ(soft.CountIdle(), 50u);
}

// The spinner turns each pickup out of its pool once a pass. A pickup returned leaves its list at once
// (whatever its place), one destroyed while out of the pool at the next pass.
TEST_F(PoolsTest, TheSpinnerTurnsThePickupsOutOfTheirPoolAndDropsTheLostOnes) {
    auto& options = contextView->AddComponent<OptimizationOptions>();
    options.CoinsRotatingSpeed = 90.f;
    options.CoinsRotatingAxis = {0.f, 1.f, 0.f};
    in.BindValue(options);
    OptimizationManager spinner;
    // This test makes no SetSpinningLists call of its own. Inject connects the spinner's list with
    // the pool, so it has to come before the takes, and the options must be bound before it.
    spinner.Inject(in);
    auto& currencies = in.Get<CurrenciesPool>();
    currencies.Init(Container());
    auto& soft = currencies.Pools.at(CurrencyType::Soft);
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 4; ++i)
        taken.push_back(soft.Take());
    soft.Return(taken[1]);
    engine::Destroy(taken[2]);
    engine.StepFrames(1);
    // Of 4 pickups taken, the returned one has already left. The destroyed one is still listed,
    // because stepping a frame does not clean the list; the spin pass does, which brings it to 2.
    EXPECT_EQ(spinner.RotatingCoins.size(), 3u);
    spinner.SpinPickups(1.f);
    ASSERT_EQ(spinner.RotatingCoins.size(), 2u);
    for (auto* coin : {taken[0], taken[3]}) {
        EXPECT_TRUE(std::any_of(spinner.RotatingCoins.begin(), spinner.RotatingCoins.end(),
                                [coin](const auto& h) { return h.Is(coin); }));
        // One pass of 1 second at a speed of 90 turns a pickup by 90 degrees. A larger angle would
        // mean it was turned more than once.
        EXPECT_NEAR(glm::degrees(glm::angle(coin->transform().localRotation())), 90.f, 1e-3f);
    }
    EXPECT_EQ(taken[1]->transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)) << "asleep in the pool";
    // Returned in the reverse of the order taken, so removal must not depend on a pickup's place
    // in the list.
    soft.Return(taken[3]);
    soft.Return(taken[0]);
    EXPECT_TRUE(spinner.RotatingCoins.empty());
}

namespace {
// Comparing bits is stricter than comparing floats: 0.f == -0.f holds, yet their bits differ.
std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}
} // namespace

// Coin flights over frames with pauses between (passes by no time): each flight must reach every coin with
// the bits of a twin flight that never saw the pauses, and a coin moved during a pause is put back on the
// next pass, paused or not.
TEST_F(PoolsTest, PausedCoinFlightsKeepTheirCoinsWhereTheUnpausedFlightPutsThem) {
    auto& options = contextView->AddComponent<OptimizationOptions>();
    options.MovingEaseX = tween::Ease::InBack;
    options.MovingEaseZ = tween::Ease::InCubic;
    in.BindValue(options);
    // Both managers use the same options and get the same time steps. Only the first is also
    // called with zero time, so a difference between them comes from the pauses.
    OptimizationManager paused, twin;
    paused.Inject(in);
    twin.Inject(in);
    auto* holder = engine::GameObject::Create("Collector");
    constexpr int kCoins = 6;
    std::vector<engine::GameObject*> coins, twins;
    std::vector<bool> landed(kCoins, false);
    std::vector<int> order, twinsOrder;
    for (int i = 0; i < kCoins; ++i) {
        const float k = static_cast<float>(i);
        for (auto* list : {&coins, &twins}) {
            list->push_back(engine::GameObject::Create("Coin", holder));
            // Every coin starts elsewhere: coin 0 at (3, 0, 2), coin 5 at (-2, 1.25, 5.5). A
            // mix-up between coins would therefore show as a wrong position.
            list->back()->transform().SetLocalPosition({3.f - k, 0.25f * k, 2.f + 0.7f * k});
        }
        // The integer division pairs the coins: 0 and 1 take 0.3 seconds, 2 and 3 take 0.41, 4 and
        // 5 take 0.52. Landing in pairs tests removal of two flights in one pass and the order of
        // their callbacks.
        const float time = 0.3f + 0.11f * static_cast<float>(i / 2); // two land in each landing frame
        paused.AddCollectingCurrency(coins.back()->transform(), time, [&landed, &order, i] {
            landed[i] = true;
            order.push_back(i);
        });
        twin.AddCollectingCurrency(twins.back()->transform(), time,
                                   [&twinsOrder, i] { twinsOrder.push_back(i); });
    }
    const auto expectSame = [&](int frame) {
        for (int i = 0; i < kCoins; ++i) {
            const glm::vec3 a = coins[i]->transform().localPosition(),
                            b = twins[i]->transform().localPosition();
            EXPECT_TRUE(Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z))
                << "coin " << i << " at frame " << frame;
        }
    };
    for (int frame = 0; frame < 60; ++frame) {
        // The step cycles through three lengths, so the flights are not tested at one even rate
        // alone. The 60 frames add up to about 1.06 seconds, well past the last landing.
        const float dt = 1.f / 60.f + 0.001f * static_cast<float>(frame % 3);
        paused.MoveCollectingCurrencies(dt);
        twin.MoveCollectingCurrencies(dt);
        expectSame(frame);
        EXPECT_EQ(paused.CollectingCount(), twin.CollectingCount());
        // Odd frames pass negative zero, which has to count as a pause just like zero.
        paused.MoveCollectingCurrencies(frame % 2 ? -0.f : 0.f);
        expectSame(frame);
        if (frame % 4 == 1) // moved by someone else in the pause: the next pass puts the flying ones back
            for (int i = 0; i < kCoins; ++i) {
                // A landed coin is no longer steered by the manager, so nothing would put it back
                // and the comparison with its twin would fail.
                if (landed[i]) continue;
                auto& t = coins[i]->transform();
                // Frames 1, 9, 17 and so on displace x and z, while frames 5, 13 and so on
                // displace z alone. A manager that looked only at x to notice a moved coin would
                // fail on the latter.
                t.SetLocalPosition({frame % 8 == 1 ? 9.f : t.localPosition().x, t.localPosition().y, 9.f});
            }
        paused.MoveCollectingCurrencies(0.f);
        expectSame(frame);
    }
    // Coins that land in the same pass must report in the order they were added, and the pauses
    // must not change that order.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(order, twinsOrder);
    EXPECT_EQ(paused.CollectingCount(), 0u);
}

// This test stands outside the fixture to bind the options itself, so it also has to silence the
// log and clear the static templates at its start and end.
TEST(PoolsFromOptions, ContainersAndBalanceComeFromTheOptions) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine::Resources::ClearTemplates();
    RegisterWith<TestBullet>("Prefabs/Bullets/DefaultBullet");
    RegisterWith<TestEnemy>("Prefabs/Enemies/DefaultEnemy");
    auto* options = engine::GameObject::Create("Options");
    auto& common = options->AddComponent<CommonOptions>();
    auto& enemyOptions = options->AddComponent<EnemyOptions>();
    auto& remote = options->AddComponent<RemoteConfigOptions>();
    common.BulletsContainer = &engine::GameObject::Create("Bullets")->transform();
    enemyOptions.EnemiesPool = &engine::GameObject::Create("Enemies")->transform();
    BalanceBulletInfo record;
    record.Id = "bullet_1";
    record.MovingSpeed = 12.f;
    // The matching record comes second, behind a default one, so the lookup has to go by id and
    // not take the first entry.
    remote.defaultBalanceConfig.bulletInfos = {BalanceBulletInfo{}, record};

    di::Injector in;
    in.BindValue<CommonOptions>(common);
    in.BindValue<EnemyOptions>(enemyOptions);
    in.BindValue<RemoteConfigOptions>(remote);
    in.BindSingleton<PrefabsManager>();
    in.BindSingleton<BulletsPool>();
    in.BindSingleton<EnemiesPool>();
    // Init without an argument takes the container from the bound options, so containers and
    // bindings have to be set before it.
    in.Get<BulletsPool>().Init();
    in.Get<EnemiesPool>().Init();

    auto* bullet = in.Get<BulletsPool>().Pools.at(BulletType::DefaultBullet).Take();
    ASSERT_NE(bullet, nullptr);
    // No assigner was set, so this speed can only come from the record with the bullet's id in the
    // remote options.
    EXPECT_EQ(bullet->BalanceInfo().MovingSpeed, 12.f);
    // An object hangs under its pool's container while it is in use, not just after it has been
    // returned.
    EXPECT_EQ(ObjectOf(bullet)->transform().parent(), common.BulletsContainer);
    auto* enemy = in.Get<EnemiesPool>().Pools.at(EnemyType::Default).Take();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(ObjectOf(enemy)->transform().parent(), enemyOptions.EnemiesPool);
    engine::Resources::ClearTemplates();
    engine::Log::SetEcho(true);
}

} // namespace
