// The program's command line: every run (a person, a test, a script) drives the same game with it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ironcamp {

struct ProgramOptions {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::optional<std::uint64_t> seed; // the random source's seed, for repeatable runs
    std::string remoteConfig;
    double sdkInitDelay = 0;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot; // PNG of the last frame (window backend)
    std::string script;     // timed input
    std::string dumpState;  // JSON summary at exit
    double screenshotEvery = 0; // seconds between screenshots into screenshotDir (0: none)
    std::string screenshotDir = "screenshots";
};

enum class ParseOutcome { Run, Help, Version, Error };

// Fills `options`; on Error, `error` names the offending argument.
ParseOutcome ParseArguments(const std::vector<std::string>& args, ProgramOptions& options, std::string& error);
std::string UsageText();

} // namespace ironcamp
