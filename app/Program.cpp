/*
 * Runs the game from command line to exit code. Arguments, data folder, remote configuration,
 * script and scene data are checked before a backend is made, so bad input ends the run before a
 * window opens. Then the backend, engine, script host and game content are set up in that order,
 * and the loop runs frames until a limit, a quit request or the backend ends it. The state dump,
 * the last screenshot and the script's verdict follow while engine and backend are still alive.
 */
#include "app/Program.h"

#include <cstdio>
#include <memory>

#include "app/DumpState.h"
#include "app/GameContent.h"
#include "app/ProgramOptions.h"
#include "app/scenes/MainScene.h"
#include "app/script/GameScriptHost.h"
#include "app/script/Script.h"
#include "core/options/OptionsSceneData.h"
#include "core/services/RandomService.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPointerEvents.h"
#include "engine/backends/null/NullBackend.h"
#include "sdk/links/LinkOpener.h"
#include "sdk/remote/RemoteConfig.h"
#ifdef IRONCAMP_HAS_WINDOW
#include "engine/backends/sdl_gl/SdlGlBackend.h"
#endif

#ifndef IRONCAMP_VERSION
// A fallback: a version defined by the build takes precedence. It must be a string literal, as it
// is printed and assigned as text.
#define IRONCAMP_VERSION "0.1.0"
#endif

namespace ironcamp {

namespace {

// World-space canvases (hit-point bars) follow the main camera.
void ConnectCanvasesToCamera() {
    // The main camera is looked up on each call, so a change of camera needs no new hookup. An
    // empty result tells the canvas that the point has no place on the screen, either for lack of
    // a camera or because its depth is not positive.
    engine::ui::Canvas::SetWorldToScreen([](const glm::vec3& world) -> std::optional<glm::vec2> {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return std::nullopt;
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        if (p.z <= 0.f) return std::nullopt; // behind the camera
        return glm::vec2(p.x, p.y);
    });
}

// A null result means that error has been filled in. In a build with a window backend the
// parameter is never touched, hence maybe_unused.
std::unique_ptr<engine::Backend> MakeBackend(const ProgramOptions& options, [[maybe_unused]] std::string& error) {
    if (options.headless) return std::make_unique<engine::NullBackend>();
#ifdef IRONCAMP_HAS_WINDOW
    return std::make_unique<engine::SdlGlBackend>(options.windowWidth, options.windowHeight);
#else
    error = "this build has no window backend; run with --headless";
    return nullptr;
#endif
}

} // namespace

// Returns 0 for help, version or a run without failures, 2 when something prevents the loop from
// starting, and 1 when the loop ran but the dump, the last screenshot or a script step failed.
int RunProgram(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ProgramOptions options;
    std::string error;
    switch (ParseArguments(args, options, error)) {
    case ParseOutcome::Help: std::printf("%s", UsageText().c_str()); return 0;
    case ParseOutcome::Version: std::printf("ironcamp %s\n", IRONCAMP_VERSION); return 0;
    case ParseOutcome::Error: std::fprintf(stderr, "ironcamp: %s\n%s", error.c_str(), UsageText().c_str()); return 2;
    case ParseOutcome::Run: break;
    }
    // There is no window to close in a headless run, so it needs a limit. The test asks whether a
    // limit was given, not its size: --frames 0 is accepted.
    if (options.headless && !options.frames && !options.seconds) {
        std::fprintf(stderr, "ironcamp: a headless run needs --frames N or --seconds S\n");
        return 2;
    }

    engine::Application::version = IRONCAMP_VERSION;
    // Comes before any content is registered or a scene loaded, so numbers drawn from the shared
    // source there already follow the seed.
    if (options.seed) RandomService::Shared().Seed(*options.seed);
    engine::Application::persistentDataPath =
        options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
    if (!engine::FileSystem::CreateDirectory(engine::Application::persistentDataPath)) {
        std::fprintf(stderr, "ironcamp: cannot use data folder %s\n", engine::Application::persistentDataPath.c_str());
        return 2;
    }

    if (!options.remoteConfig.empty() && !sdk::RemoteConfig::LoadFile(options.remoteConfig)) {
        std::fprintf(stderr, "ironcamp: cannot use remote configuration %s\n", options.remoteConfig.c_str());
        return 2;
    }
    // Stays empty without --script. Reading and parsing happen here so that a mistake in the
    // script is reported before anything starts.
    std::optional<std::vector<ScriptStep>> script;
    if (!options.script.empty()) {
        std::string why;
        auto text = engine::FileSystem::ReadAllText(options.script, kMaxScriptBytes, &why);
        if (!text) {
            std::fprintf(stderr, "ironcamp: cannot read script %s: it %s\n", options.script.c_str(), why.c_str());
            return 2;
        }
        script = ParseScript(*text, error);
        if (!script) {
            std::fprintf(stderr, "ironcamp: %s: %s\n", options.script.c_str(), error.c_str());
            return 2;
        }
    }

    // The scene data is part of the installation, not the player's: a broken file is no game to start.
    if (!MainSceneDataUsable()) {
        const auto path = engine::Resources::AssetPath(kMainSceneDataPath);
        std::fprintf(stderr, "ironcamp: the installed scene data %s is broken or missing\n",
                     path ? path->c_str() : kMainSceneDataPath);
        return 2;
    }

    auto backend = MakeBackend(options, error);
    if (!backend) {
        std::fprintf(stderr, "ironcamp: %s\n", error.c_str());
        return 2;
    }
    // Declared after the backend and so destroyed before it, which keeps the backend alive for as
    // long as the engine. The script host and runner come later still and go first.
    engine::Engine engine;
    if (!backend->Init(engine)) {
        std::fprintf(stderr, "ironcamp: the backend could not start\n");
        return 2;
    }
    sdk::RemoteConfig::SetInitDelay(options.sdkInitDelay); // counted from the first frame of this engine
    // A person at a window gets pages opened; a headless run only records what it would open.
    sdk::LinkOpener::SetOpeningEnabled(!backend->IsHeadless());
    if (!backend->IsHeadless() && !engine::Audio::OpenSpeakers())
        engine::Log::Warning("ironcamp -> no sound device; playing silent");
    ConnectCanvasesToCamera();
    engine::ui::UiPointerEvents::Install();
    GameScriptHost scriptHost(*backend);
    std::optional<ScriptRunner> runner;
    // The steps are moved out, so later code asks the runner, not script, whether there is a
    // script.
    if (script) runner.emplace(std::move(*script), scriptHost);
    // Must precede the load below, which finds "LoadingScene" by the name registered here.
    RegisterGameContent();
    engine.Scenes().LoadSceneAsync("LoadingScene", engine::LoadSceneMode::Single);

    if (options.screenshotEvery > 0 && !engine::FileSystem::CreateDirectory(options.screenshotDir)) {
        std::fprintf(stderr, "ironcamp: cannot use screenshot folder %s\n", options.screenshotDir.c_str());
        return 2;
    }
    // The first picture is due after one full interval, not at the start: an interval of 2 gives
    // pictures at about 2, 4 and 6 seconds.
    double nextShot = options.screenshotEvery;
    int shotNumber = 0;
    // The flag is static, so it is cleared in case something set it before the loop.
    engine::Application::quitRequested = false;
    while (!engine::Application::quitRequested) {
        // Limits are tested before a frame is run, so one that is already reached runs no further
        // frame.
        if (options.frames && engine::Time::frameCount >= *options.frames) break;
        if (options.seconds && engine::Time::unscaledTime >= *options.seconds) break;
        if (!backend->PumpEvents()) break;
        const float seconds = backend->FrameSeconds();
        // The script goes ahead of the frame, so what it does is in place when that frame runs.
        if (runner) runner->Update(seconds);
        engine.Frame(seconds);
        backend->Present();
        if (options.screenshotEvery > 0 && engine::Time::unscaledTime >= nextShot) {
            // Advances by one interval and takes at most one picture a frame. After a 5-second
            // frame with an interval of 2, the due time goes from 2 to 4 and the next frame takes
            // the picture that is late. Unscaled time keeps pictures coming while the game's time
            // scale is 0.
            nextShot += options.screenshotEvery;
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%05d.png", shotNumber++);
            backend->Screenshot(options.screenshotDir + name);
        }
    }
    // Sent before the dump, so changes made in response to quitting show in the written state.
    engine.SendApplicationQuit();
    if (!options.dumpState.empty() && !WriteState(options.dumpState)) {
        std::fprintf(stderr, "ironcamp: cannot write %s\n", options.dumpState.c_str());
        return 1;
    }
    engine::Audio::UseNullDevice();
    if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot)) {
        std::fprintf(stderr, "ironcamp: no screenshot written to %s\n", options.screenshot.c_str());
        return 1;
    }
    // Checked last, so a run with failed steps still leaves its dump and screenshot for finding
    // out why.
    if (runner && runner->Failures() > 0) {
        std::fprintf(stderr, "ironcamp: %d script step(s) failed\n", runner->Failures());
        return 1;
    }
    engine::Log::Info("ironcamp -> stopped after " + std::to_string(engine::Time::frameCount) + " frames");
    return 0;
}

} // namespace ironcamp
