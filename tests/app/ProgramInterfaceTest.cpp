// The flying currency and the tower buy popup played through the program on the real scene data.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/AppRun.h"
#include "support/ProgramLogs.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The installed assets with the tower points in the buy mode.
std::string BuyModeAssets(const std::string& dir) {
    return EditedSceneAssets(
        dir, [](json& scene) { scene["Options"]["RemoteConfigOptions"]["enableTowerPopup"] = true; });
}

TEST(ProgramInterface, TheWonRegionsRewardFliesOntoTheSoftCounter) {
    const std::string dir = TempDir("flying");
    fs::create_directories(dir);
    const auto [r, state] = PlayHeadless({.dataDir = dir,
                                          .seconds = 180,
                                          .seed = 7,
                                          .script = dir + "/play.txt",
                                          .scriptText = "tap PlayButton\n"
                                                        "walk-to AttackPoint within 0.6 timeout 20\n"
                                                        "wait 45\n"
                                                        "walk-to Flag within 1 timeout 40\n"
                                                        "wait 17\n"
                                                        "tap NoThanksButton\n"
                                                        "wait 1\n"
                                                        "quit\n",
                                          .dumpState = dir + "/state.json"});
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(state["regionsWon"], 1);
    const json& popups = state["popups"];
    // The burst of the region's reward, by the view's icon-count ranges (0-50, 51-300, more).
    const json scene = ReadJson(std::string(IRONCAMP_TEST_ASSETS) + "/scenes/MainScene.json");
    const int reward = scene["Map"]["regions"][0].value("winReward", 100);
    EXPECT_EQ(popups["flyingCurrencyLanded"]["count"], reward <= 50 ? 3 : reward <= 300 ? 6 : 10) << reward;
    EXPECT_EQ(popups["flyingCurrencyLanded"]["last"], popups["currencyIcons"]["soft"])
        << "on the counter's icon";
    EXPECT_EQ(popups["flyingCurrencyIcons"], 0);
    fs::remove_all(dir);
}

// In the buy mode, the hero on an empty point of the won region opens the popup: a tower unlocked for
// hard currency and one bought for coins, both kept over a restart on the same folder.
TEST(ProgramInterface, ATowerIsUnlockedAndBoughtThroughThePopupAndKept) {
    const std::string dir = TempDir("towerbuy");
    fs::create_directories(dir);
    const std::string assets = BuyModeAssets(dir);
    ASSERT_EQ(RunHeadless({.dataDir = dir + "/data", .frames = 30, .assets = assets}).status, 0);
    json save = ReadJson(dir + "/data/Saves/Save.txt");
    ASSERT_FALSE(save.is_discarded());
    save["SoftCount"] = 400;
    save["HardCount"] = 60;
    save["DoneTutorials"] = {2};
    save["SavedStates"] = json::array({{{"Id", "state_1"}, {"DoneWavesCount", 2}}});
    std::ofstream(dir + "/data/Saves/Save.txt") << save.dump();
    const auto [r, state] = PlayHeadless({.dataDir = dir + "/data",
                                          .seconds = 60,
                                          .seed = 7,
                                          .script = dir + "/play.txt",
                                          .scriptText = "wait 1\n"
                                                        "tap PlayButton\n"
                                                        "wait 1\n"
                                                        "walk-to TowerPoint_state_1_2 within 0.3 timeout 30\n"
                                                        "wait 3\n"
                                                        "tap UnlockButton\n"
                                                        "wait 0.5\n"
                                                        "tap BuyButton\n"
                                                        "wait 2\n"
                                                        "quit\n",
                                          .dumpState = dir + "/state.json",
                                          .assets = assets});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(state["openPopups"].empty());
    std::string built;
    for (const auto& p : state["towerPoints"])
        if (p["id"] == "0_1") built = p["tower"];
    EXPECT_EQ(built, "machinegun_1");
    const json after = ReadJson(dir + "/data/Saves/Save.txt");
    ASSERT_EQ(after["UnlockedTowers"].size(), 1u);
    // The prices as the shipped tower data has them.
    int buy = -1, unlock = -1;
    for (const auto& t : ReadJson(std::string(IRONCAMP_TEST_ASSETS) + "/Resources/Data/TowerInfos.json")) {
        if (t["Id"] == "machinegun_1") buy = t["BuyPrice"]["Amount"];
        if (t["Id"] == after["UnlockedTowers"][0]) unlock = t["UnlockPrice"]["Amount"];
    }
    EXPECT_EQ(state["wallet"]["soft"], 400 - buy);
    EXPECT_EQ(state["wallet"]["hard"], 60 - unlock);

    const auto [again, restarted] = PlayHeadless({.dataDir = dir + "/data",
                                                  .seconds = 4,
                                                  .script = dir + "/again.txt",
                                                  .scriptText = "wait 1\ntap PlayButton\nwait 1\nquit\n",
                                                  .dumpState = dir + "/again.json",
                                                  .assets = assets});
    ASSERT_EQ(again.status, 0) << again.output;
    built.clear();
    for (const auto& p : restarted["towerPoints"])
        if (p["id"] == "0_1") built = p["tower"];
    EXPECT_EQ(built, "machinegun_1") << "the bought tower stands after a restart";
    fs::remove_all(dir);
}

} // namespace

namespace {

// The HUD's pause button opens the pause popup over the stopped game; its pages are recorded, not
// opened, in a headless run; continue closes it.
TEST(ProgramInterface, ThePauseButtonOpensThePausePopupAndItsPages) {
    const std::string dir = TempDir("pause");
    fs::create_directories(dir);
    for (const bool resume : {false, true}) {
        const auto [r, state] = PlayHeadless(
            {.dataDir = dir,
             .seconds = 20,
             .script = dir + "/play.txt",
             .scriptText = std::string("wait 1\ntap PlayButton\nwait 2\ntap PauseButton\nwait 1\n"
                                       "tap PrivacyButton\ntap UserAgreementButton\n") +
                           (resume ? "tap ContinueButton\nwait 1\n" : "") + "quit\n",
             .dumpState = dir + "/state.json"});
        ASSERT_EQ(r.status, 0) << r.output;
        const json& popups = state["popups"];
        EXPECT_EQ(popups["pagesOpened"],
                  json({"https://ironcamp.example.org/privacy", "https://ironcamp.example.org/terms"}));
        EXPECT_EQ(popups.value("pausePopupShown", false), !resume);
        EXPECT_EQ(state["openPopups"].empty(), resume);
        // The HUD's first frame lifts the start-up blocker of the floating ad; the button adds one and
        // continue takes it away again.
        EXPECT_EQ(popups["floatingAdBlockers"], resume ? 0 : 1);
    }
    fs::remove_all(dir);
}

} // namespace
