/*
 * Turns command-line words into a ProgramOptions and prints the usage text. One table holds each
 * option's name, value label, help and apply function; ParseArguments looks words up in it and
 * UsageText lists it, so a new entry is parsed and documented at once. Options take effect from
 * left to right, and the apply functions check a value before storing it. Help and version are
 * handled outside the table.
 */
#include "app/ProgramOptions.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace ironcamp {

namespace {

// One row of the table. With a value label the next word on the command line is consumed; without
// one apply receives an empty string.
struct OptionSpec {
    const char* name;
    const char* value; // null for a flag
    const char* help;
    // Returns false to refuse the value, which ParseArguments reports as a bad value for this
    // option.
    std::function<bool(ProgramOptions&, const std::string&)> apply;
};

// Seconds beyond this (over eleven days) are no run length, delay or interval of this program.
constexpr double kMaxSeconds = 1e6;

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars skips no leading space and takes no plus sign. Requiring it to stop at the end
    // refuses "12x", where it stops at the x. Empty text and numbers too large for T come back as
    // errors.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A finite number of seconds from 0 to kMaxSeconds (nan, inf and 1e30 are refused).
bool ParseSeconds(const std::string& text, double& out) {
    return ParseNumber(text, out) && std::isfinite(out) && out >= 0 && out <= kMaxSeconds;
}

// Built on the first call and shared after that. The order of the rows is the order in the usage
// text.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--headless", nullptr, "no window, no sound device: a simulated clock at the target frame rate",
         [](ProgramOptions& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](ProgramOptions& o, const std::string& v) {
             long n = 0;
             // Zero is allowed and means that no frame is run; "-1" parses but is refused here.
             if (!ParseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--seconds", "S", "stop after S seconds of simulated time",
         [](ProgramOptions& o, const std::string& v) {
             double s = 0;
             if (!ParseSeconds(v, s)) return false;
             o.seconds = s;
             return true;
         }},
        {"--data-dir", "DIR", "the persistent data folder (save file, preferences, analytics log)",
         [](ProgramOptions& o, const std::string& v) {
             if (v.empty()) return false;
             o.dataDir = v;
             return true;
         }},
        {"--seed", "N", "the seed of the random source, for repeatable runs",
         [](ProgramOptions& o, const std::string& v) {
             std::uint64_t n = 0;
             // The type is unsigned, for which from_chars accepts no minus sign, so negative seeds
             // are refused.
             if (!ParseNumber(v, n)) return false;
             o.seed = n;
             return true;
         }},
        {"--remote-config", "FILE", "remote variables for the SDK stand-in (a JSON object of name -> value)",
         [](ProgramOptions& o, const std::string& v) {
             if (v.empty()) return false;
             o.remoteConfig = v;
             return true;
         }},
        {"--sdk-init-delay", "S", "seconds of real time before the SDK reports remote configuration ready",
         [](ProgramOptions& o, const std::string& v) {
             double s = 0;
             if (!ParseSeconds(v, s)) return false;
             o.sdkInitDelay = s;
             return true;
         }},
        {"--window", "WxH", "the window size in pixels (default 540x960)",
         [](ProgramOptions& o, const std::string& v) {
             // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part
             // is "960x2", which does not parse. Both sides must be at least 64, and nothing is
             // stored until both have passed.
             auto x = v.find('x');
             if (x == std::string::npos) return false;
             int w = 0, h = 0;
             if (!ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64) return false;
             o.windowWidth = w;
             o.windowHeight = h;
             return true;
         }},
        {"--script", "FILE", "timed input: taps on named buttons, drags, walks to named objects",
         [](ProgramOptions& o, const std::string& v) {
             if (v.empty()) return false;
             o.script = v;
             return true;
         }},
        {"--screenshot-every", "S", "also write a PNG every S seconds into the screenshot folder",
         [](ProgramOptions& o, const std::string& v) {
             double s = 0;
             // Zero is a valid number of seconds elsewhere but no interval: RunProgram takes
             // pictures only for values above 0.
             if (!ParseSeconds(v, s) || s <= 0) return false;
             o.screenshotEvery = s;
             return true;
         }},
        {"--screenshot-dir", "DIR", "the folder of --screenshot-every (default: screenshots)",
         [](ProgramOptions& o, const std::string& v) {
             if (v.empty()) return false;
             o.screenshotDir = v;
             return true;
         }},
        {"--dump-state", "FILE", "at exit, a JSON summary: wallet, regions, hero, camp, enemies, popups",
         [](ProgramOptions& o, const std::string& v) {
             if (v.empty()) return false;
             o.dumpState = v;
             return true;
         }},
        {"--screenshot", "FILE", "write a PNG of the last frame (window backend)",
         [](ProgramOptions& o, const std::string& v) {
             if (v.empty()) return false;
             o.screenshot = v;
             return true;
         }},
    };
    return specs;
}

} // namespace

// Stops at the first word that decides the outcome, so --help wins over mistakes after it but not
// over those before it. On an error, options from earlier words have already been stored. A
// repeated option overwrites its earlier value.
ParseOutcome ParseArguments(const std::vector<std::string>& args, ProgramOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") return ParseOutcome::Help;
        if (arg == "--version") return ParseOutcome::Version;
        const OptionSpec* spec = nullptr;
        for (auto& s : Specs())
            if (arg == s.name) spec = &s;
        if (!spec) {
            error = "unknown option: " + arg;
            return ParseOutcome::Error;
        }
        std::string value;
        if (spec->value) {
            // The next word is taken as the value whatever it looks like: "--script --headless"
            // names a file "--headless" and sets no flag.
            if (i + 1 >= args.size()) {
                error = std::string("missing value for ") + spec->name;
                return ParseOutcome::Error;
            }
            value = args[++i];
        }
        if (!spec->apply(options, value)) {
            error = std::string("bad value for ") + spec->name + ": " + value;
            return ParseOutcome::Error;
        }
    }
    return ParseOutcome::Run;
}

std::string UsageText() {
    std::string text = "usage: ironcamp [options]\n\noptions:\n";
    for (auto& s : Specs()) {
        std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
        // Pads the left column to 26 characters, or to two spaces beyond a longer entry. "
        // --headless" has 12 characters and gets 14 spaces; an entry of 30 would be widened to 32.
        left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
        text += left + s.help + "\n";
    }
    // These two are not in the table because ParseArguments answers them directly, so their lines
    // are added by hand, spaced to the same column.
    text += "  --help                  this text\n  --version               the version\n";
    return text;
}

} // namespace ironcamp
