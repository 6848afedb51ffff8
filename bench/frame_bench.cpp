// What a frame of battle costs without drawing: the real main scene with 300 enemies walking the enemy
// path and 400 homing bullets in flight; beside it the physics library alone stepping as many colliders;
// and how many seconds of game time a headless run plays per second of wall time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "app/GameContent.h"
#include "battle/bullets/BulletView.h"
#include "battle/enemy/BaseEnemyView.h"
#include "battle/spawn/SpawnBulletModel.h"
#include "battle/spawn/SpawnEnemyModel.h"
#include "core/signals/Signals.h"
#include "di/Context.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {

struct DataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ironcamp-bench-" + std::to_string(::getpid()));
    DataFolder() {
        std::filesystem::create_directories(path);
        engine::Application::persistentDataPath = path.string();
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct Game {
    DataFolder folder;
    engine::Engine engine;
    Game() {
        engine::Log::SetEcho(false);
        ironcamp::RegisterGameContent();
        engine.Scenes().LoadSceneAsync("MainScene");
        engine.StepFrames(3);
    }
    template <class T>
    T& Get() {
        return di::Context::Current()->injectionBinder().Get<T>();
    }
};

void BM_BattleFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const int bullets = static_cast<int>(state.range(1));
    Game game;
    for (int i = 0; i < enemies; ++i) {
        const float x = static_cast<float>(i % 20) - 10.f, z = 30.f + static_cast<float>(i / 20) * 6.f;
        game.Get<SpawnEnemySignal>().Dispatch(SpawnEnemyModel(EnemyType::Default, {x, 0.f, z}, {x, 0.f, z - 3.f}, true));
    }
    game.engine.StepFrames(2);
    std::vector<BaseEnemyView*> targets = game.engine.FindObjectsOfType<BaseEnemyView>();
    auto* muzzle = engine::GameObject::Create("Muzzle");
    // Bullets that deal no damage, so the field keeps its size; topped up as they land.
    auto topUp = [&] {
        int flying = static_cast<int>(game.engine.FindObjectsOfType<BulletView>().size());
        for (std::size_t k = 0; flying < bullets && !targets.empty(); ++flying, ++k) {
            muzzle->transform().SetPosition({0.f, 1.f, static_cast<float>(k % 40)});
            IEnemy* target = targets[k % targets.size()];
            game.Get<SpawnBulletSignal>().Dispatch(SpawnBulletModel(BulletType::DefaultBullet, ShootFxType::PlayerShootFx,
                                                                    engine::Handle<IEnemy>(target), &muzzle->transform(),
                                                                    DamageSourceType::Player, 0.f, false));
        }
    };
    topUp();
    for (auto _ : state) {
        game.engine.Frame(1.f / 60.f);
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
    }
    state.counters["enemies"] = static_cast<double>(game.engine.FindObjectsOfType<BaseEnemyView>().size());
    state.counters["bullets"] = static_cast<double>(game.engine.FindObjectsOfType<BulletView>().size());
}
BENCHMARK(BM_BattleFrame)->Args({300, 400})->Unit(benchmark::kMillisecond);

// The physics library by itself: the same number of colliders, moved every fixed step.
void BM_PhysicsLibraryAlone(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btCapsuleShape capsule(0.4f, 1.f);
    btSphereShape sphere(0.1f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < count; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(i < 300 ? static_cast<btCollisionShape*>(&capsule) : &sphere);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(static_cast<float>(i % 20), 1.f, static_cast<float>(i / 20)));
        o->setWorldTransform(t);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    float phase = 0.f;
    for (auto _ : state) {
        // A frame at 60 Hz holds about one fixed step of 0.02 s.
        phase += 0.02f;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            btTransform t = objects[i]->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(0.f, 0.f, std::sin(phase + static_cast<float>(i)) * 0.05f));
            objects[i]->setWorldTransform(t);
        }
        world.performDiscreteCollisionDetection();
        benchmark::DoNotOptimize(dispatcher.getNumManifolds());
    }
}
BENCHMARK(BM_PhysicsLibraryAlone)->Arg(700)->Unit(benchmark::kMillisecond);

// Game seconds played per wall second by a headless run of the main scene (idle field, hero waiting).
void BM_HeadlessGameTime(benchmark::State& state) {
    Game game;
    const float before = engine::Time::time;
    for (auto _ : state) game.engine.Frame(1.f / 60.f);
    state.counters["game_seconds"] =
        benchmark::Counter(static_cast<double>(engine::Time::time - before), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGameTime)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
