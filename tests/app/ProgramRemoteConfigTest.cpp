/*
 * Starts the program with good and bad remote configuration options, expecting status 2 for an
 * unparsable file or delay, and the initialised message only once the given delay has passed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/AppRun.h"

namespace {

TEST(ProgramRemoteConfig, FileAndDelayFeedTheSdkStandIn) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("ironcamp-test-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "good.json") << R"({"I_INTERSTITIAL_TIMER": 30})";
    std::ofstream(dir / "bad.json") << R"({"I_INTERSTITIAL_TIMER": )";
    const std::string data = " --data-dir " + (dir / "data").string();

    AppRun bad = RunApp("--headless --frames 2 --remote-config " + (dir / "bad.json").string() + data);
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("bad.json"), std::string::npos) << bad.output;
    // The delay must be a number, so a word is refused.
    EXPECT_EQ(RunApp("--headless --frames 2 --sdk-init-delay soon" + data).status, 2);

    // At 60 frames a second, 30 frames last 0.5 s, short of the 1 s delay; the 90 frames of the
    // next run last 1.5 s and get past it.
    AppRun late = RunApp("--headless --frames 30 --sdk-init-delay 1 --remote-config " +
                         (dir / "good.json").string() + data);
    EXPECT_EQ(late.status, 0) << late.output;
    EXPECT_EQ(late.output.find("RemoteConfig -> initialised"), std::string::npos)
        << "half a second is too soon";
    AppRun ready = RunApp("--headless --frames 90 --sdk-init-delay 1 --remote-config " +
                          (dir / "good.json").string() + data);
    EXPECT_EQ(ready.status, 0) << ready.output;
    EXPECT_NE(ready.output.find("RemoteConfig -> initialised"), std::string::npos) << ready.output;
    std::filesystem::remove_all(dir);
}

} // namespace
