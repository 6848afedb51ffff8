// What a frame of battle costs without drawing, on the real main scene: enemies walking to the camp in a
// spread layout (a wide field) or a crowd on one road, homing bullets (4/3 as many) that wound them, the
// dead replaced from the pool. The field stays alive for the whole run: a fixed number of frames, short
// enough that no enemy reaches the camp ("camp_hits" says if one did). Beside each frame, in the same
// run, the physics library alone steps exactly the collision objects the game's world holds then.
// Counters: heap allocations per frame, the library's time per frame and the ratio of the two, the cost
// per enemy, the set-up time of the field and the resident memory after it.
// Also: how many seconds of game time a headless run plays per second of wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unistd.h>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>

#include <btBulletCollisionCommon.h>

#include "app/GameContent.h"
#include "core/pools/BulletsPool.h"
#include "core/services/RandomService.h"
#include "core/prefabs/EnumHelper.h"
#include "core/prefabs/TowerType.h"
#include "core/signals/Signals.h"
#include "battle/currency/CurrencyContainerView.h"
#include "battle/enemy/BaseEnemyView.h"
#include "core/options/CommonOptions.h"
#include "core/options/PlayerOptions.h"
#include "battle/spawn/SpawnBulletModel.h"
#include "battle/spawn/SpawnEnemyModel.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "di/Context.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "engine/physics/PhysicsWorld.h"

// ---- counting heap allocations (every malloc of the main thread, the physics library's included; other
// threads, such as the save writer, are counted apart) ----
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}
namespace {
std::atomic<std::size_t> allocationCount{0}, otherThreadAllocations{0};
thread_local bool mainThread = false; // set by main() before anything runs
// IRONCAMP_BENCH_TRACE_ALLOCS=FILE: the call stack of every main-thread allocation of a battle's warm-up
// and timed frames is kept (in room taken up front, untouched until used) with its frame's number, and
// written to FILE after the run: "-- frame" then one "module offset" line per caller, for addr2line.
struct TraceRecord {
    int frame;
    int depth;
    void* pc[40];
};
constexpr int kMaxTraces = 100000;
int traceFrame = 0;
TraceRecord traces[kMaxTraces];
int traceCount = 0;
bool tracing = false;
thread_local bool inTrace = false;
inline void CountAllocation() {
    if (inTrace) return;
    (mainThread ? allocationCount : otherThreadAllocations).fetch_add(1, std::memory_order_relaxed);
    if (tracing && mainThread && traceCount < kMaxTraces) {
        inTrace = true;
        TraceRecord& r = traces[traceCount++];
        r.frame = traceFrame;
        r.depth = backtrace(r.pc, 40);
        inTrace = false;
    }
}
} // namespace
extern "C" {
void* malloc(std::size_t n) {
    CountAllocation();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    CountAllocation();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    CountAllocation();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
    CountAllocation();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    void* p = memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}
#define IRONCAMP_COUNTS_ALLOCATIONS 1
#else
namespace {
std::atomic<std::size_t> allocationCount{0}, otherThreadAllocations{0};
thread_local bool mainThread = false;
bool tracing = false;
int traceFrame = 0, traceCount = 0;
} // namespace
#define IRONCAMP_COUNTS_ALLOCATIONS 0
#endif

namespace {
void WriteTraces(const char* path, int warmUpFrames) {
#if !defined(__SANITIZE_ADDRESS__)
    FILE* f = std::fopen(path, "w");
    if (!f) return;
    std::fprintf(f, "# warm-up frames %d\n", warmUpFrames);
    for (int i = 0; i < traceCount; ++i) {
        std::fprintf(f, "-- %d\n", traces[i].frame);
        for (int d = 1; d < traces[i].depth; ++d) {
            Dl_info info{};
            void* pc = traces[i].pc[d];
            if (dladdr(pc, &info) && info.dli_fname)
                std::fprintf(f, "%s 0x%lx\n", info.dli_fname,
                             static_cast<unsigned long>(static_cast<char*>(pc) -
                                                        static_cast<char*>(info.dli_fbase) - 1));
            else
                std::fprintf(f, "? %p\n", pc);
        }
    }
    std::fclose(f);
#else
    (void)path;
    (void)warmUpFrames;
#endif
}
} // namespace

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ResidentMegabytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    double kb = 0.0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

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

// The physics library by itself on a copy of the game world's collision objects: the same shapes, poses,
// flags and broad-phase filters, with the library's own pair handling. Poses are copied in before each step.
struct LibraryReference {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    struct Copy {
        std::unique_ptr<btCollisionObject> object;
        std::uint64_t seen = 0;
    };
    std::unordered_map<const btCollisionObject*, Copy> copies;
    std::uint64_t round = 0;

    ~LibraryReference() {
        for (auto& [source, copy] : copies) world.removeCollisionObject(copy.object.get());
    }

    // Brings the copy in line with the game's objects: new ones added, gone ones removed, shapes and
    // poses as they are now.
    void Follow(const btCollisionWorld& game) {
        ++round;
        const btCollisionObjectArray& objects = game.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* o = objects[i];
            Copy& copy = copies[o];
            copy.seen = round;
            if (copy.object && copy.object->getCollisionShape() != o->getCollisionShape()) {
                world.removeCollisionObject(copy.object.get());
                copy.object.reset();
            }
            if (!copy.object) {
                copy.object = std::make_unique<btCollisionObject>();
                copy.object->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
                copy.object->setCollisionFlags(o->getCollisionFlags());
                copy.object->setWorldTransform(o->getWorldTransform());
                const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
                world.addCollisionObject(copy.object.get(), proxy ? proxy->m_collisionFilterGroup : 1,
                                         proxy ? proxy->m_collisionFilterMask : -1);
            }
            copy.object->setWorldTransform(o->getWorldTransform());
        }
        for (auto it = copies.begin(); it != copies.end();) {
            if (it->second.seen == round) {
                ++it;
                continue;
            }
            if (it->second.object) world.removeCollisionObject(it->second.object.get());
            it = copies.erase(it);
        }
    }

    void Step() {
        world.performDiscreteCollisionDetection();
        benchmark::DoNotOptimize(dispatcher.getNumManifolds());
    }
};

enum Layout { Spread = 0, Crowd = 1 };

// Where the i-th enemy of the field stands. Spread: a wide field of 21 columns 1.5 apart beside the road;
// crowd: on the road itself, 9 abreast 0.5 apart. Both start 60 units up the road and grow away from
// the camp, so a larger field is longer, not denser.
glm::vec3 FieldPosition(Layout layout, int i) {
    if (layout == Spread)
        return {static_cast<float>(i % 21) * 1.5f - 15.f, 0.f, 60.f + static_cast<float>(i / 21) * 1.5f};
    return {static_cast<float>(i % 9) * 0.5f - 2.f, 0.f, 60.f + static_cast<float>(i / 9) * 0.5f};
}

struct Battle {
    Game game;
    Layout layout;
    int enemyCount;
    int bulletCount;
    std::vector<engine::Handle<IEnemy>> field; // one slot per place of the field
    engine::GameObject* muzzle = nullptr;
    engine::ObjectPool<IBullet*>* bullets = nullptr;
    engine::Connection campHitsListener;
    int campHits = 0;
    int replaced = 0;
    int collected = 0;
    int towersBuilt = 0;
    int popupsClosed = 0;
    std::vector<engine::GameObject*> towerPoints;
    bool playing = false;
    std::uint64_t nextTarget = 1;
    double setUpSeconds = 0.0;

    Battle(int enemies, int bulletsInFlight, Layout layout, int towers = 0)
        : layout(layout), enemyCount(enemies), bulletCount(bulletsInFlight) {
        BuildTowers(towers);
        campHitsListener = game.Get<OnPlayerCampAttackedSignal>().AddListener([this](float) { ++campHits; });
        // Play pressed, as a player starts a battle: the game is going (coins fly, the hero may fire).
        playing = engine::ui::UiInput::TapButton("PlayButton");
        game.engine.StepFrames(1);
        auto& pools = game.Get<BulletsPool>().Pools;
        if (auto it = pools.find(BulletType::DefaultBullet); it != pools.end()) bullets = &it->second;
        muzzle = engine::GameObject::Create("Muzzle");
        field.resize(static_cast<std::size_t>(enemies));
        const double start = CpuSeconds();
        for (int i = 0; i < enemies; ++i) Spawn(static_cast<std::size_t>(i));
        game.engine.StepFrames(2);
        setUpSeconds = CpuSeconds() - start;
        TopUpBullets();
    }

    // The towers go while the context they release their sounds to is still there.
    ~Battle() {
        for (auto* point : towerPoints) engine::Destroy(point);
        game.engine.StepFrames(1);
    }

    // Towers of every kind in two rows beside the field, each made as a tower point makes it (its
    // template instantiated under a container at the point).
    void BuildTowers(int count) {
        std::vector<std::string> kinds;
        for (const auto& member : EnumMembers<TowerType>::All()) kinds.push_back(EnumHelper::ToDescription(member.value));
        for (const char* path : {"Prefabs/Towers/MachineGun_1", "Prefabs/Towers/Shotgun_1", "Prefabs/Towers/Flame_1",
                                 "Prefabs/Towers/Freeze_1", "Prefabs/Towers/Acid_1"})
            kinds.emplace_back(path);
        for (int i = 0; i < count; ++i) {
            auto* point = engine::GameObject::Create("TowersContainer");
            towerPoints.push_back(point);
            const float side = i % 2 == 0 ? -24.f : 24.f;
            point->transform().SetPosition({side, 0.f, 60.f + static_cast<float>(i / 2) * 1.5f});
            if (engine::Resources::Instantiate(kinds[static_cast<std::size_t>(i) % kinds.size()], point)) ++towersBuilt;
        }
    }

    // Bullets of every kind in flight (the hero's and the towers').
    int BulletsInFlight() {
        int n = 0;
        for (auto& [type, pool] : game.Get<BulletsPool>().Pools) n += static_cast<int>(pool.CountActive());
        return n;
    }

    int PilesOnTheField() {
        engine::Transform* piles = game.Get<CommonOptions>().CurrenciesContainer;
        return piles ? piles->childCount() : 0;
    }

    void Spawn(std::size_t slot) {
        const glm::vec3 at = FieldPosition(layout, static_cast<int>(slot));
        game.Get<SpawnEnemySignal>().Dispatch(SpawnEnemyModel(EnemyType::Default, at, at - glm::vec3(0, 0, 3), true));
        // The spawn command puts the enemy it took last under the region's attackers.
        IEnemyState* region = game.Get<StatesManager>().CurrentEnemyState();
        engine::Transform* attackers = region ? &region->AttackingEnemies() : nullptr;
        engine::Transform* last = attackers && attackers->childCount() > 0 ? attackers->GetChild(attackers->childCount() - 1) : nullptr;
        field[slot].Reset(last ? last->gameObject().GetComponent<BaseEnemyView>() : nullptr);
    }

    // Enemies that died are replaced at their place; bullets that landed are fired again; coin piles are
    // collected as soon as they can be, as if the hero touched each (their coins fly to him).
    void TopUp() {
        ClosePopups();
        CollectPiles();
        for (std::size_t slot = 0; slot < field.size(); ++slot) {
            IEnemy* e = field[slot].Get();
            if (e && !e->IsDead()) continue;
            Spawn(slot);
            ++replaced;
        }
        TopUpBullets();
    }

    // A popup that pauses the game (a level reached: the new weapon on offer) is closed, as a player who
    // declines it would.
    void ClosePopups() {
        if (engine::Time::timeScale > 0.f) return;
        // Looked for first: the popup may not have built its buttons yet, and a tap at nothing logs a warning.
        for (const char* button : {"CloseButton", "NoThanksButton"})
            if (auto* b = engine::ui::UiInput::FindButton(button); b && b->Press()) {
                ++popupsClosed;
                return;
            }
    }

    void CollectPiles() {
        engine::Transform* piles = game.Get<CommonOptions>().CurrenciesContainer;
        engine::Transform* hero = game.Get<PlayerOptions>().CoinsTargetPoint;
        if (!piles) return;
        for (int i = 0; i < piles->childCount(); ++i)
            if (auto* pile = piles->GetChild(i)->gameObject().GetComponent<CurrencyContainerView>())
                if (!pile->IsCollectingLocked() && !pile->IsCollected()) {
                    pile->ProcessCurrencyCollected(hero);
                    ++collected;
                }
    }

    void TopUpBullets() {
        if (!bullets) return;
        for (int flying = BulletsInFlight(); flying < bulletCount; ++flying) {
            IEnemy* target = nullptr;
            // Targets drawn at random (a fixed sequence), so that deaths spread over time instead of the
            // whole field dying in one wave.
            for (std::size_t tries = 0; !target && tries < field.size(); ++tries) {
                nextTarget = nextTarget * 6364136223846793005ull + 1442695040888963407ull;
                IEnemy* e = field[(nextTarget >> 33) % field.size()].Get();
                if (e && !e->IsDead()) target = e;
            }
            if (!target) return;
            muzzle->transform().SetLocalPosition({0.f, 1.f, static_cast<float>(flying % 40)});
            // A quarter of a default enemy's hit points: four hits kill.
            game.Get<SpawnBulletSignal>().Dispatch(SpawnBulletModel(BulletType::DefaultBullet, ShootFxType::PlayerShootFx,
                                                                    engine::Handle<IEnemy>(target), &muzzle->transform(),
                                                                    DamageSourceType::Player, 2.5f, false));
        }
    }
};

// Untimed frames before the measured ones: at least ten seconds of battle, and on until as many enemies
// have been replaced as the field holds, so that the first hits and deaths are behind and the pools,
// lists and coin piles have met the battle's peak. A field of 300 has turned over after about 530
// frames, one of 3,000 only after about 1,400 (its deaths come at a third of the rate per enemy), and
// until then its peak, and the lists that follow it, still rise.
// IRONCAMP_BENCH_WARMUP_FRAMES=N raises the least number of warm-up frames (the cap too, if above it): the
// field's peak of corpses, piles and flying coins at 300 still rises for a while after it has turned over.
constexpr int kWarmUpFrames = 600;
constexpr int kMaxWarmUpFrames = 3000;

int LeastWarmUpFrames() {
    const char* text = std::getenv("IRONCAMP_BENCH_WARMUP_FRAMES");
    const int asked = text ? std::atoi(text) : 0;
    return asked > kWarmUpFrames ? asked : kWarmUpFrames;
}

void RunBattle(benchmark::State& state, int enemies, Layout layout, int towers) {
    const int bullets = enemies * 4 / 3;
    // The game's random source is seeded, so that every run plays the same battle (its drops, spreads and
    // aims) and the figures of two builds are of one battle; IRONCAMP_BENCH_SEED=N plays another.
    const char* seedText = std::getenv("IRONCAMP_BENCH_SEED");
    RandomService::Shared().Seed(seedText ? std::strtoull(seedText, nullptr, 10) : 7);
    Battle battle(enemies, bullets, layout, towers);
    const double resident = ResidentMegabytes();
    const bool withReference = std::getenv("IRONCAMP_BENCH_GAME_ONLY") == nullptr;
    LibraryReference reference;
    const char* tracePath = std::getenv("IRONCAMP_BENCH_TRACE_ALLOCS");
    if (tracePath) {
        void* warm[4];
        backtrace(warm, 4); // loads the unwinder outside the traced frames
        traceCount = 0;
        tracing = true;
    }
    int warmUpFrames = 0;
    const int leastWarmUp = LeastWarmUpFrames(), mostWarmUp = std::max(leastWarmUp, kMaxWarmUpFrames);
    while (warmUpFrames < leastWarmUp || (battle.replaced < enemies && warmUpFrames < mostWarmUp)) {
        traceFrame = warmUpFrames;
        battle.game.engine.Frame(1.f / 60.f);
        battle.TopUp();
        ++warmUpFrames;
    }
    const int replacedBefore = battle.replaced, collectedBefore = battle.collected;
    double gameSeconds = 0.0, librarySeconds = 0.0, topUpSeconds = 0.0, piles = 0.0, flying = 0.0;
    std::size_t allocations = 0, otherAllocations = 0;
    long frames = 0;
    for (auto _ : state) {
        traceFrame = warmUpFrames + static_cast<int>(frames);
        // The frame is timed; the top-up (the dead replaced through the spawn signal, bullets fired again)
        // is timed apart. Both count their allocations: a pooled enemy's life and death are the game's.
        const std::size_t before = allocationCount.load(std::memory_order_relaxed);
        const std::size_t otherBefore = otherThreadAllocations.load(std::memory_order_relaxed);
        const double t0 = CpuSeconds();
        battle.game.engine.Frame(1.f / 60.f);
        const double t1 = CpuSeconds();
        battle.TopUp();
        const double t2 = CpuSeconds();
        allocations += allocationCount.load(std::memory_order_relaxed) - before;
        otherAllocations += otherThreadAllocations.load(std::memory_order_relaxed) - otherBefore;
        gameSeconds += t1 - t0;
        topUpSeconds += t2 - t1;
        state.SetIterationTime(t1 - t0);
        piles += battle.PilesOnTheField();
        flying += battle.BulletsInFlight();

        if (auto* w = withReference ? engine::PhysicsWorld::Current() : nullptr) {
            reference.Follow(w->BulletWorld());
            const double r0 = CpuSeconds();
            reference.Step();
            librarySeconds += CpuSeconds() - r0;
        }
        ++frames;
    }
    if (tracePath) {
        tracing = false;
        WriteTraces(tracePath, warmUpFrames);
    }
    const double n = static_cast<double>(frames);
    state.counters["enemies"] = enemies;
    state.counters["bullets"] = bullets;
    state.counters["us_per_enemy"] = gameSeconds / n * 1e6 / enemies;
    state.counters["library_ms"] = librarySeconds / n * 1e3;
    state.counters["x_library"] = librarySeconds > 0 ? gameSeconds / librarySeconds : 0.0;
    state.counters["allocs_per_frame"] = IRONCAMP_COUNTS_ALLOCATIONS ? static_cast<double>(allocations) / n : -1.0;
    // Meanwhile on other threads (the save writer turning saves into text): not the frame's.
    state.counters["other_thread_allocs_per_frame"] =
        IRONCAMP_COUNTS_ALLOCATIONS ? static_cast<double>(otherAllocations) / n : -1.0;
    state.counters["replaced_per_frame"] = (battle.replaced - replacedBefore) / n;
    state.counters["piles_collected_per_frame"] = (battle.collected - collectedBefore) / n;
    state.counters["topup_ms"] = topUpSeconds / n * 1e3;
    state.counters["camp_hits"] = battle.campHits;
    state.counters["setup_s"] = battle.setUpSeconds;
    state.counters["warmup_frames"] = warmUpFrames;
    state.counters["resident_MB"] = resident;
    state.counters["towers"] = battle.towersBuilt;
    state.counters["playing"] = battle.playing;
    state.counters["popups_closed"] = battle.popupsClosed;
    state.counters["piles_on_field"] = piles / n;
    state.counters["bullets_flying"] = flying / n;
}

void BM_BattleFrame(benchmark::State& state) {
    RunBattle(state, static_cast<int>(state.range(0)), static_cast<Layout>(state.range(1)), 0);
}

void BattleArgs(benchmark::internal::Benchmark* b) {
    for (int layout : {Spread, Crowd})
        for (int enemies : {100, 300, 1000, 3000}) b->Args({enemies, layout});
    // Ten seconds of battle: long enough to see deaths replaced, short enough that nobody reaches the camp.
    b->ArgNames({"enemies", "crowd"})->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_BattleFrame)->Apply(BattleArgs);

// The stress region: 300 enemies on the spread field, 40 towers of every kind firing into it, 400 bullets
// (the hero's topped up to 400 with the towers' own), the coin piles of the dead flying to the hero.
void BM_StressRegion(benchmark::State& state) { RunBattle(state, 300, Spread, 40); }
BENCHMARK(BM_StressRegion)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv) {
    mainThread = true;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
