// Runs the real program as a player or a script would, and collects its exit status and output; a
// headless run is described by its options and, read back, the state summary it dumped.
#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/ProgramLogs.h"

struct AppRun {
    int status;
    std::string output;
};

// Runs a whole shell command line (with its own environment settings).
inline AppRun RunShell(const std::string& command) {
    AppRun r{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe))
        r.output += buf.data();
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline AppRun RunApp(const std::string& args) {
    return RunShell(std::string(IRONCAMP_TEST_APP) + " " + args);
}

// A fresh, empty folder name under the temporary directory, unique to this process.
inline std::string TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("ironcamp-test-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

// One headless run of the program: each option is given when it is set.
struct Headless {
    std::string dataDir{};      // --data-dir
    double seconds = 0;         // --seconds, when above 0
    int frames = 0;             // --frames, when above 0
    std::optional<int> seed{};  // --seed
    std::string remoteConfig{}; // --remote-config
    std::string script{};       // --script
    std::string scriptText{};   // when set, written into `script` before the run
    std::string dumpState{};    // --dump-state
    std::string assets{};       // IRONCAMP_ASSETS: an installation other than the built one

    std::string Arguments() const {
        std::ostringstream args;
        args << "--headless";
        if (seed) args << " --seed " << *seed;
        if (seconds > 0) args << " --seconds " << seconds;
        if (frames > 0) args << " --frames " << frames;
        if (!dataDir.empty()) args << " --data-dir " << dataDir;
        if (!remoteConfig.empty()) args << " --remote-config " << remoteConfig;
        if (!script.empty()) args << " --script " << script;
        if (!dumpState.empty()) args << " --dump-state " << dumpState;
        return args.str();
    }
};

inline AppRun RunHeadless(const Headless& run) {
    if (!run.scriptText.empty()) std::ofstream(run.script) << run.scriptText;
    const std::string app = std::string(IRONCAMP_TEST_APP) + " " + run.Arguments();
    return RunShell(run.assets.empty() ? app : "IRONCAMP_ASSETS=" + run.assets + " " + app);
}

// A run and the state summary it dumped (discarded when it wrote none).
struct Played {
    AppRun run;
    nlohmann::json state;
};

inline Played PlayHeadless(const Headless& run) {
    AppRun r = RunHeadless(run);
    return {std::move(r), ReadJson(run.dumpState)};
}

// A seeded run (seed 7) of `seconds` on the folder `dir` that plays `script`, written to <dir>/<name>.txt,
// and dumps its state into <dir>/<name>.json.
inline Headless ScriptRun(const std::string& dir, const std::string& name, const std::string& script,
                          double seconds) {
    return {.dataDir = dir,
            .seconds = seconds,
            .seed = 7,
            .script = dir + "/" + name + ".txt",
            .scriptText = script,
            .dumpState = dir + "/" + name + ".json"};
}

// The built assets under <dir>/assets with the scene data changed by `edit`: links to everything else,
// and an edited copy of MainScene.json. Handed to a run as its `assets`.
inline std::string EditedSceneAssets(const std::string& dir,
                                     const std::function<void(nlohmann::json&)>& edit) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(dir) / "assets";
    fs::create_directories(assets / "scenes");
    for (const auto& entry : fs::directory_iterator(IRONCAMP_TEST_ASSETS))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(IRONCAMP_TEST_ASSETS) / "scenes"))
        if (entry.path().filename() != "MainScene.json")
            fs::create_symlink(entry.path(), assets / "scenes" / entry.path().filename());
    nlohmann::json scene = ReadJson(std::string(IRONCAMP_TEST_ASSETS) + "/scenes/MainScene.json");
    edit(scene);
    std::ofstream(assets / "scenes" / "MainScene.json") << scene.dump();
    return assets.string();
}
