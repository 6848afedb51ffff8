// Boot and real-time speed of the headless game, each beside its reference in the same run:
// - the boot through "LoadingScene" to the first playable frame (the loading has ended, the main scene's
//   context runs), against building "MainScene" on its own;
// - game seconds per wall second of the real program in a real battle (Play, the hero walks to the attack
//   point and fights the region's waves; boot included), against the same program with the hero idle.
// Times are wall-clock (the player waits for the wall clock), one core, headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/GameContent.h"
#include "core/levels/SceneLoader.h"
#include "di/Context.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/remote/RemoteConfig.h"

namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Folder {
    std::filesystem::path path;
    explicit Folder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("ironcamp-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A fresh process state, as a new start of the program has it: nothing cached from an earlier load.
void FreshProcessState() {
    engine::Log::SetEcho(false);
    engine::Input::Reset();
    engine::Time::Reset();
    sdk::RemoteConfig::Reset();
    sdk::AdsSdk::Reset();
    SceneLoader::ResetProcessState();
    ironcamp::RegisterGameContent();
}

bool Playable(engine::Engine& engine) {
    return SceneLoader::LastLoadingFinished && !engine.Scenes().GetSceneByName("LoadingScene") &&
           di::Context::Current();
}

void BM_BootToFirstPlayableFrame(benchmark::State& state) {
    double frames = 0.0;
    for (auto _ : state) {
        Folder folder("boot");
        engine::Application::persistentDataPath = folder.path.string();
        FreshProcessState();
        const double start = WallSeconds();
        {
            engine::Engine engine;
            engine.Scenes().LoadSceneAsync("LoadingScene");
            int n = 0;
            while (!Playable(engine) && n < 60 * 15) {
                engine.Frame(1.f / 60.f);
                ++n;
            }
            state.SetIterationTime(WallSeconds() - start);
            frames += n;
            if (!Playable(engine)) state.SkipWithError("the loading did not end in 15 s of frames");
        }
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BootToFirstPlayableFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The reference: the main scene built directly, no loading scene, until its context runs.
void BM_MainSceneOnly(benchmark::State& state) {
    for (auto _ : state) {
        Folder folder("scene");
        engine::Application::persistentDataPath = folder.path.string();
        FreshProcessState();
        const double start = WallSeconds();
        {
            engine::Engine engine;
            engine.Scenes().LoadSceneAsync("MainScene");
            for (int n = 0; !di::Context::Current() && n < 60; ++n) engine.Frame(1.f / 60.f);
            state.SetIterationTime(WallSeconds() - start);
        }
    }
}
BENCHMARK(BM_MainSceneOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The real program, the built executable started anew for every run (nothing of this process's state
// goes with it, as with a player's start), with a script, for `seconds` of game time; the wall time of
// the whole run, process start and boot included.
double RunProgramSeconds(const std::string& script, int seconds, benchmark::State& state) {
    Folder folder("run");
    const std::string scriptPath = (folder.path / "script.txt").string();
    std::ofstream(scriptPath) << script;
    const std::string data = (folder.path / "data").string(), secondsText = std::to_string(seconds);
    std::vector<std::string> args = {IRONCAMP_BENCH_APP, "--headless", "--seed",   "7",
                                     "--data-dir",       data,         "--script", scriptPath,
                                     "--seconds",        secondsText};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const double start = WallSeconds();
    const pid_t child = fork();
    if (child == 0) {
        // The program's own output is not the benchmark's.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double wall = WallSeconds() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program did not end normally");
    return wall;
}

void RunHeadless(benchmark::State& state, const std::string& script) {
    constexpr int kSeconds = 90;
    double wall = 0.0;
    for (auto _ : state) {
        const double w = RunProgramSeconds(script, kSeconds, state);
        state.SetIterationTime(w);
        wall += w;
    }
    state.counters["game_seconds"] = kSeconds;
    state.counters["game_s_per_wall_s"] = kSeconds * static_cast<double>(state.iterations()) / wall;
}

// Play, walk to the first region's attack point and stand there: its waves come and the hero fights them.
void BM_HeadlessRealBattle(benchmark::State& state) {
    RunHeadless(state, "tap PlayButton\nwalk-to AttackPoint within 0.6 timeout 20\nwait 80\n");
}
BENCHMARK(BM_HeadlessRealBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the same program and time, the hero waiting at the camp.
void BM_HeadlessIdle(benchmark::State& state) { RunHeadless(state, "wait 89\n"); }
BENCHMARK(BM_HeadlessIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
