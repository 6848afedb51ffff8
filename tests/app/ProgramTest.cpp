#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <fstream>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "support/AppRun.h"

namespace {

TEST(Program, HeadlessRunBuildsTheContextAndStartsOnce) {
    auto dir = TempDir("run");
    AppRun r = RunApp("--headless --frames 120 --data-dir " + dir);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("context built"), std::string::npos) << r.output;
    std::size_t first = r.output.find("StartSignal dispatched");
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("StartSignal dispatched", first + 1), std::string::npos) << "dispatched once";
    EXPECT_NE(r.output.find("stopped after 120 frames"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Program, BadArgumentsNameThemselvesAndExitTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "--bogus"},
        {"--headless --frames x", "--frames"},
        {"--headless --frames", "--frames"},
        {"--headless", "--frames N or --seconds S"},
    };
    for (auto& [args, named] : cases) {
        AppRun r = RunApp(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find(named), std::string::npos) << args << ": " << r.output;
    }
    EXPECT_EQ(RunApp("--help").status, 0);
    EXPECT_NE(RunApp("--version").output.find("ironcamp"), std::string::npos);
}

} // namespace

namespace {

// Plays a script headless on a fresh data folder; the run and its state summary at exit.
std::pair<AppRun, nlohmann::json> PlayScript(const std::string& dir, const std::string& script, int seconds) {
    std::filesystem::create_directories(dir);
    auto [r, state] = PlayHeadless({.dataDir = dir,
                                    .seconds = static_cast<double>(seconds),
                                    .seed = 7,
                                    .script = dir + "/play.txt",
                                    .scriptText = script,
                                    .dumpState = dir + "/state.json"});
    return {r, state};
}

// The first region played for real: walk to its attack point, fight the waves where the enemies come,
// then take the flag. The summary at exit tells the outcome.
TEST(Program, AScriptedRunWinsTheFirstRegion) {
    auto dir = TempDir("play");
    auto [r, summary] = PlayScript(dir,
                                   "tap PlayButton\n"
                                   "walk-to AttackPoint within 0.6 timeout 20\n"
                                   "wait 45\n"
                                   "walk-to Flag within 1 timeout 40\n"
                                   "wait 17\n"
                                   "tap NoThanksButton\n"
                                   // the upgrade tutorial stops the game at the upgrade button; the popup
                                   // closed without an upgrade lets play go on
                                   "wait-until shown UpgradeTutorialMask timeout 5\n"
                                   "tap UpgradePlayerButton\n"
                                   "wait-until shown CloseButton timeout 5\n"
                                   "tap CloseButton\n"
                                   "wait 1\n"
                                   "quit\n",
                                   180);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_FALSE(summary.is_discarded());
    EXPECT_EQ(summary["regionsWon"], 1) << summary.dump(2);
    EXPECT_TRUE(summary["regions"][0]["won"]);
    EXPECT_EQ(summary["currentRegion"]["order"], 1);
    EXPECT_EQ(summary["enemiesAlive"], 0);
    EXPECT_FALSE(summary["hero"]["dead"]);
    EXPECT_TRUE(summary["openPopups"].empty()) << "the won popup closed";
    EXPECT_TRUE(summary["gameGoing"]) << "play resumed";
    std::filesystem::remove_all(dir);
}

TEST(Program, AWindowedRunWritesAScreenshot) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = TempDir("shot");
    std::filesystem::create_directories(dir);
    const std::string shot = dir + "/shot.png";
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(IRONCAMP_TEST_APP) +
                      " --frames 60 --window 270x480 --data-dir " + dir + " --screenshot " + shot + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no window could be opened here";
    }
    ASSERT_EQ(status, 0);
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(shot), 2000u) << "more than a blank frame";
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

std::vector<nlohmann::json> AnalyticsLines(const std::string& dir) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

int CountDesign(const std::vector<nlohmann::json>& lines, const std::string& prefix) {
    int n = 0;
    for (auto& e : lines) n += e.value("kind", "") == "design" && e.value("event", "").rfind(prefix, 0) == 0;
    return n;
}

// Two regions in one run, as a player plays them: the first is won, its celebration drives the camp to
// its new place, the reward is paid and the won popup asked for, the next attack point shows at once,
// and the second region is attacked and won without a restart. A restart keeps it all.
TEST(Program, TwoRegionsAreWonInOneRun) {
    auto dir = TempDir("two");
    auto [r, summary] = PlayScript(dir,
                                   "tap PlayButton\n"
                                   "walk-to AttackPoint within 0.6 timeout 20\n"
                                   "wait 45\n"
                                   "walk-to Region_state_1/Flag within 1 timeout 40\n"
                                   // the celebration and the camp's drive; play resumes as the popup closes
                                   "wait 17\n"
                                   "tap NoThanksButton\n"
                                   "wait-until shown UpgradeTutorialMask timeout 5\n"
                                   "tap UpgradePlayerButton\n"
                                   "wait-until shown CloseButton timeout 5\n"
                                   "tap CloseButton\n"
                                   "wait 1\n"
                                   "walk-to AttackPoint_state_1 within 0.6 timeout 30\n"
                                   "wait 50\n"
                                   "walk-to Camp within 4 timeout 30\n"
                                   "wait 25\n"
                                   "walk-to Region_state_2/Flag within 1 timeout 60\n"
                                   "wait 17\n"
                                   "tap NoThanksButton\n"
                                   "wait 1\n"
                                   "quit\n",
                                   500);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_FALSE(summary.is_discarded());
    const std::string again = dir + "/again.json";
    EXPECT_EQ(summary["regionsWon"], 2) << summary.dump(2);
    EXPECT_NE(r.output.find("region reward paid: 150"), std::string::npos) << "region 1's reward";
    EXPECT_NE(r.output.find("region reward paid: 250"), std::string::npos) << "region 2's reward";
    EXPECT_NEAR(summary["campDrive"]["position"][2].get<float>(), 34.f, 0.5f) << "the camp drove to region 1's place";
    EXPECT_FALSE(summary["campDrive"]["driving"]);
    EXPECT_EQ(summary["attackPointsShown"], nlohmann::json::array({"AttackPoint_state_2"}));
    EXPECT_TRUE(summary["popupRequests"]["queue"].empty());
    EXPECT_TRUE(summary["gameGoing"]);
    std::size_t requests = 0;
    for (auto at = r.output.find("region reward paid"); at != std::string::npos;
         at = r.output.find("region reward paid", at + 1))
        ++requests;
    EXPECT_EQ(requests, 2u) << "the won popup paid after each win";

    const auto lines = AnalyticsLines(dir);
    EXPECT_EQ(CountDesign(lines, "level_win:0:"), 1) << "the first win of the session";
    EXPECT_EQ(CountDesign(lines, "level_win:1:"), 1) << "and the second";
    EXPECT_EQ(CountDesign(lines, "level_start:"), 2);

    auto [restart, after] = PlayHeadless({.dataDir = dir, .frames = 120, .dumpState = again});
    ASSERT_EQ(restart.status, 0) << restart.output;
    EXPECT_EQ(after["regionsWon"], 2) << after.dump(2);
    EXPECT_EQ(after["wallet"]["soft"], summary["wallet"]["soft"]);
    EXPECT_NEAR(after["campDrive"]["position"][2].get<float>(), 34.f, 0.5f) << "the camp stays at its new place";
    EXPECT_EQ(after["attackPointsShown"], nlohmann::json::array({"AttackPoint_state_2"}));
    std::filesystem::remove_all(dir);
}

// Exit codes: 0 a normal end, 1 a failed script step (or output that could not be written), 2 a bad
// option, number or file (an unreadable or unparsable script, a broken installation).
TEST(Program, ExitCodes) {
    namespace fs = std::filesystem;
    const std::string dir = TempDir("exit");
    fs::create_directories(dir);
    auto script = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name) << text;
        return dir + "/" + name;
    };
    // An installation whose scene data is cut short.
    const std::string brokenAssets = dir + "/assets";
    fs::create_directories(brokenAssets + "/scenes");
    fs::copy(fs::path(IRONCAMP_TEST_ASSETS) / "Resources", brokenAssets + "/Resources", fs::copy_options::recursive);
    {
        std::ifstream in(fs::path(IRONCAMP_TEST_ASSETS) / "scenes" / "MainScene.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(brokenAssets + "/scenes/MainScene.json") << text.substr(0, text.size() / 2);
    }
    struct Case {
        const char* name;
        std::string args;
        int status;
        const char* named; // a text the message must hold
    };
    const std::string run = "--headless --frames 30 --data-dir " + dir + "/data ";
    const std::string seconds = "--headless --seconds 6 --data-dir " + dir + "/data ";
    const Case cases[] = {
        {"a good script", run + "--script " + script("good.txt", "wait 0.1\nkey back\n"), 0, ""},
        {"a failed step", run + "--script " + script("tap.txt", "tap NoSuchButton\n"), 1, "NoSuchButton"},
        {"an unknown key", run + "--script " + script("key.txt", "key home\n"), 1, "no key named home"},
        {"an unparsable script", run + "--script " + script("bad.txt", "jump 3\n"), 2, "line 1"},
        {"a missing script", run + "--script " + dir + "/none.txt", 2, "none.txt"},
        {"a folder as the script", run + "--script " + dir, 2, "folder"},
        {"an endless script", run + "--script /dev/zero", 2, "larger than"},
        {"wait nan", run + "--script " + script("nan.txt", "wait nan\n"), 2, "wait SECONDS"},
        {"wait inf", run + "--script " + script("inf.txt", "wait inf\n"), 2, "wait SECONDS"},
        {"wait 1e30", run + "--script " + script("big.txt", "wait 1e30\n"), 2, "wait SECONDS"},
        {"a drag to nan", run + "--script " + script("drag.txt", "drag 0 0 nan 5 1\n"), 2, "drag"},
        {"--seconds nan", "--headless --seconds nan --data-dir " + dir, 2, "--seconds"},
        {"--seconds inf", "--headless --seconds inf --data-dir " + dir, 2, "--seconds"},
        {"--seconds 1e30", "--headless --seconds 1e30 --data-dir " + dir, 2, "--seconds"},
        {"--sdk-init-delay inf", run + "--sdk-init-delay inf", 2, "--sdk-init-delay"},
        {"an endless remote configuration", run + "--remote-config /dev/zero", 2, "/dev/zero"},
        {"broken scene data", "IRONCAMP_ASSETS=" + brokenAssets + " " + std::string(IRONCAMP_TEST_APP) + " " + run, 2,
         "MainScene.json"},
        {"a state file in a missing folder", run + "--dump-state " + dir + "/no/such/state.json", 1, "state.json"},
        // `shown` is what the player sees: the pause button after Play, but not a tower point's world
        // object that shares the upgrade popup's button name.
        {"a shown button",
         seconds + "--script " + script("pause.txt", "tap PlayButton\nwait-until shown PauseButton timeout 3\n"), 0,
         ""},
        {"a world object is not shown",
         seconds + "--script " + script("world.txt", "tap PlayButton\nwait-until shown UpgradeButton timeout 2\n"), 1,
         "wait-until timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The broken-installation case names the program itself, after its environment.
        AppRun r = c.args.rfind("IRONCAMP_ASSETS=", 0) == 0 ? RunShell(c.args) : RunApp(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
    }
    EXPECT_FALSE(fs::exists(dir + "/no")) << "--dump-state made a folder";
    fs::remove_all(dir);
}

} // namespace

#include "core/save/SaveInfo.h"
#include "core/save/SaveText.h"

namespace {

// The chain of regions played through the program on one data folder, restarted as a player would:
// region 1 won; on the restart the camp's own point is gone; region 2 left after its first barrack (the
// game saves after every wave) and won after the next restart; a save with every region won shows no
// point at all, so the won last region starts nothing.
class RegionChainRun : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    nlohmann::json Play(const std::string& name, const std::string& steps) {
        auto [r, summary] = PlayHeadless(ScriptRun(dir, name, steps, 300));
        EXPECT_EQ(r.status, 0) << name << ": " << r.output;
        EXPECT_FALSE(summary.is_discarded()) << name;
        return summary;
    }
    static int SavedWaves(const nlohmann::json& s, int region) {
        return s["regions"][region]["savedDoneWaves"];
    }

    const std::string dir = TempDir("chain");
};

TEST_F(RegionChainRun, ReloadsMidRegionAndTheWonLastRegionStartsNothing) {
    auto first = Play("first", "tap PlayButton\n"
                               "walk-to AttackPoint within 0.6 timeout 20\nwait 45\n"
                               "walk-to Flag within 1 timeout 40\nwait 10\nquit\n");
    ASSERT_EQ(first["regionsWon"], 1) << first.dump(2);

    auto restart = Play("restart", "wait 1\nquit\n");
    EXPECT_EQ(restart["heldRegion"]["id"], "state_1");
    EXPECT_EQ(restart["attackPointsShown"], nlohmann::json::array({"AttackPoint_state_1"}))
        << "the camp's own point stays hidden once its region is behind";

    auto partly = Play("partly", "tap PlayButton\n"
                                 "walk-to AttackPoint_state_1 within 0.6 timeout 60\nwait 40\nquit\n");
    ASSERT_EQ(partly["regionsWon"], 1) << partly.dump(2);
    ASSERT_EQ(SavedWaves(partly, 1), 2) << "the placed wave and the first barrack are saved done";

    auto won = Play("won", "tap PlayButton\n"
                           "walk-to AttackPoint_state_1 within 0.6 timeout 60\nwait 40\n"
                           "walk-to Region_state_2/Flag within 1 timeout 40\nwait 10\nquit\n");
    EXPECT_EQ(won["regionsWon"], 2) << won.dump(2);
    EXPECT_EQ(SavedWaves(won, 1), 3);
    EXPECT_EQ(won["currentRegion"]["id"], "state_3");
    EXPECT_EQ(won["enemiesAlive"], 0);

    // Every region won: the last stays current, but no point leads anywhere and nothing starts.
    SaveInfo all;
    all.SavedStates = {{"state_1", 2}, {"state_2", 3}, {"state_3", 4}, {"state_4", 4}, {"state_5", 4}};
    std::ofstream(dir + "/Saves/Save.txt") << SaveInfoToText(all);
    auto last = Play("last", "wait 1\nquit\n");
    EXPECT_EQ(last["regionsWon"], 5) << last.dump(2);
    EXPECT_EQ(last["currentRegion"]["id"], "state_5");
    EXPECT_EQ(last["attackPointsShown"], nlohmann::json::array());
    EXPECT_EQ(last["enemiesAlive"], 0);
}

} // namespace

namespace {

// Through the program: a save that cannot be used (nested past any record, or not a file) is set aside,
// the backup plays, and the next start goes on from what that run saved.
TEST(Program, AnUnusableSaveIsSetAsideTheBackupPlaysAndARestartKeepsIt) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        void (*damage)(const std::string& saveFile);
    };
    const Case cases[] = {
        {"nested 50000 deep",
         [](const std::string& p) {
             std::ofstream(p) << "{\"BundleId\":" << std::string(50000, '[') << std::string(50000, ']') << "}";
         }},
        {"a folder", [](const std::string& p) { fs::create_directories(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = TempDir("badsave");
        fs::create_directories(dir + "/Saves");
        SaveInfo backup;
        backup.SoftCount = 4321;
        backup.HardCount = 12;
        std::ofstream(dir + "/Saves/Save.txt.bak") << SaveInfoToText(backup);
        c.damage(dir + "/Saves/Save.txt");
        for (const char* run : {"first", "restart"}) {
            SCOPED_TRACE(run);
            auto [r, summary] =
                PlayHeadless({.dataDir = dir, .seconds = 2, .dumpState = dir + "/" + run + ".json"});
            ASSERT_EQ(r.status, 0) << r.output;
            ASSERT_FALSE(summary.is_discarded());
            EXPECT_EQ(summary["wallet"]["hard"], 12) << r.output;
            EXPECT_EQ(r.output.find("backup save was restored") != std::string::npos, std::string(run) == "first");
        }
        EXPECT_TRUE(fs::exists(dir + "/Saves/Save.corrupt-1.txt"));
        fs::remove_all(dir);
    }
}

} // namespace
