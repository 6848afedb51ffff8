// A new player's first session through the program, on the real scene: the first-level tutorial's steps
// in order with the hint arrow on each step's target, the upgrade tutorial's mask passing only the taps
// in its hole into the first weapon upgrade, and a restart on the same folder with both tutorials done.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/AppRun.h"
#include "support/ProgramLogs.h"

namespace {

using nlohmann::json;

json Session(const std::string& dir, const std::string& name, const std::string& script, int seconds) {
    auto [r, state] = PlayHeadless(ScriptRun(dir, name, script, seconds));
    EXPECT_EQ(r.status, 0) << name << ":\n" << r.output;
    return state;
}

// Each step's state after it: where the arrow points and which step is current.
TEST(ProgramTutorial, AFirstSessionWalksTheTutorialsAndARestartKeepsThemDone) {
    const std::string dir = TempDir("tutorial");
    std::filesystem::create_directories(dir);
    const std::string start = "tap PlayButton\nwait 1\n";
    const json fresh = Session(dir, "fresh", start + "quit\n", 30);
    EXPECT_EQ(fresh["hintArrow"]["target"], "InitCurrencyPoint") << fresh.dump(2);
    EXPECT_EQ(fresh["coinPiles"], 1) << "the starting gold";
    EXPECT_TRUE(fresh["handTutorial"]["shown"]) << "no touch yet";

    // Collected and a tower paid for: the arrow turns to the attack point; a restart resumes there.
    const json built = Session(dir, "built",
                               start + "walk-to InitCurrencyPoint within 0.5\nwait 1\n"
                                       "walk-to TowerPoint_player_state_1 within 0.4\nwait 8\nquit\n",
                               60);
    EXPECT_EQ(built["hintArrow"]["target"], "AttackPoint");
    EXPECT_EQ(built["towerPoints"][0]["stage"], 1);
    EXPECT_TRUE(built["showedHandTutorial"]);
    const json resumed = Session(dir, "resumed", start + "quit\n", 30);
    EXPECT_EQ(resumed["basicTutorial"]["step"], 2);
    EXPECT_EQ(resumed["hintArrow"]["target"], "AttackPoint");
    EXPECT_EQ(resumed["coinPiles"], 0) << "no second starting gold";
    EXPECT_FALSE(resumed["handTutorial"]["shown"]) << "its flag read back";

    // The region won; the upgrade tutorial's hole over the upgrade button, then over the weapon control.
    const json won = Session(dir, "won",
                             start + "walk-to AttackPoint within 0.5\nwait 45\n"
                                     "walk-to Region_state_1/Flag within 1 timeout 40\nwait 17\n"
                                     "tap NoThanksButton\n"
                                     "wait-until shown UpgradeTutorialMask timeout 5\nwait 1\n"
                                     "tap-at 900 1500\nwait 0.5\n" // outside the hole: nothing
                                     "tap-at 230 430\nwait 2\n"    // the upgrade button
                                     "tap-at 860 1030\nwait 1\n"   // the first weapon's upgrade
                                     "tap CloseButton\nwait 1\nquit\n",
                             200);
    EXPECT_EQ(won["regionsWon"], 1) << won.dump(2);
    EXPECT_EQ(won["doneTutorials"], json({2, 0, 1})) << "coins, basic, upgrade";
    EXPECT_FALSE(won["upgradeTutorial"]["running"]);
    EXPECT_TRUE(won["gameGoing"]);
    // Gold, tower, attack, flag; the last start comes as the upgrade popup closes after the win.
    EXPECT_EQ(TutorialSteps(dir),
              (std::vector<std::string>{"Complete 0", "Start 1", "Complete 1", "Start 2", "Complete 2",
                                        "Start 3", "Complete 3", "Start 3"}));
    EXPECT_GE(FindEvent(DesignEvents(dir), "upgrade_buy:"), 0) << "the pistol's upgrade, through the hole";

    const json again = Session(dir, "again", start + "quit\n", 30);
    EXPECT_FALSE(again["basicTutorial"]["active"]);
    EXPECT_FALSE(again["upgradeTutorial"]["running"]);
    EXPECT_EQ(again["hintArrow"]["target"], "AttackPoint_state_1") << "the next region's attack point";
    std::filesystem::remove_all(dir);
}

// The tutorial came back after a popup closed without an upgrade, and the pistol was upgraded meanwhile:
// its next level (163) is out of reach while the shotgun's (70) is not. The mask passes taps only in its
// hole, so the hole must uncover the shotgun, or neither the upgrade nor the close button could be reached.
TEST(ProgramTutorial, TheMaskUncoversAWeaponThatCanBePaidSoThePopupCanBeLeft) {
    const std::string dir = TempDir("tutorial-payable");
    std::filesystem::create_directories(dir + "/Saves");
    std::ofstream(dir + "/Saves/Save.txt")
        << R"({"DoneTutorials":[2,0],"SavedStates":[{"Id":"state_1","DoneWavesCount":2}],)"
           R"("SelectedWeaponId":"pistol","SavedWeaponInfos":[{"Id":"pistol","Level":3,"WasSelected":true},)"
           R"({"Id":"shotgun","Level":0,"WasSelected":true}],"PlayerXp":400.0,"SoftCount":100,)"
           R"("ShowedHandTutorial":true})";
    const json s = Session(dir, "payable",
                           "tap PlayButton\nwait 3\n"
                           "tap-at 230 430\nwait 2\n"         // the upgrade button, in the first hole
                           "tap-at 860 760\nwait 3\n"         // the shotgun's upgrade control
                           "tap-at 960 1780\nwait 2\nquit\n", // the popup's close button
                           40);
    EXPECT_EQ(s["upgradeTutorial"]["hole"], json({725.0, 705.0, 270.0, 110.0})) << s.dump(2);
    EXPECT_EQ(s["doneTutorials"], json({2, 0, 1}));
    EXPECT_EQ(s["wallet"]["soft"], 30) << "the shotgun's 70, once";
    EXPECT_EQ(s["openPopups"], json::array());
    EXPECT_TRUE(s["gameGoing"]);
    std::filesystem::remove_all(dir);
}

// The attack started with the starting gold still on the ground: the steps left out report nothing, the
// attack is its own step, and the gold lies there again after a restart, for the player to pick up.
TEST(ProgramTutorial, TheGoldLeftOutOfTheTutorialIsStillThereAfterARestart) {
    const std::string dir = TempDir("tutorial-gold-left");
    std::filesystem::create_directories(dir);
    const json attacked = Session(
        dir, "attacked", "tap PlayButton\nwait 1\nwalk-to AttackPoint within 0.5\nwait 2\nquit\n", 40);
    EXPECT_EQ(TutorialSteps(dir), (std::vector<std::string>{"Fail 0", "Start 2", "Complete 2"}));
    EXPECT_EQ(attacked["doneTutorials"], json({0}));
    EXPECT_EQ(attacked["hintArrow"]["requests"], json::array()) << "the steps passed over";

    const json restarted =
        Session(dir, "restarted", "tap PlayButton\nwait 1\ncollect timeout 15\nwait 2\nquit\n", 30);
    EXPECT_FALSE(restarted["basicTutorial"]["active"]);
    EXPECT_EQ(restarted["coinPiles"], 0) << "the gold was there and is picked up";
    EXPECT_EQ(restarted["wallet"]["soft"], 100);
    EXPECT_EQ(restarted["doneTutorials"], json({0, 2}));
    EXPECT_EQ(TutorialSteps(dir).size(), 3u) << "a done tutorial reports no more";
    std::filesystem::remove_all(dir);
}

// Broken scene data leaves the upgrade tutorial nothing to uncover: it is not shown, and the upgrade
// button it would have brought in comes in all the same.
TEST(ProgramTutorial, AnUpgradeTutorialThatCannotStartLeavesTheUpgradeButton) {
    const std::pair<const char*, json> cases[] = {
        {"unknown target", json::array({{{"target", "NoSuchButton"}}, {{"childNum", -1}}})},
        {"no stages", json::array()},
    };
    for (const auto& [name, stages] : cases) {
        SCOPED_TRACE(name);
        const std::string dir = TempDir("tutorial-broken");
        std::filesystem::create_directories(dir + "/data/Saves");
        const std::string assets = EditedSceneAssets(
            dir, [&](json& scene) { scene["Tutorials"]["UpgradeTutorial"]["stages"] = stages; });
        std::ofstream(dir + "/data/Saves/Save.txt")
            << R"({"DoneTutorials":[2,0],"SavedStates":[{"Id":"state_1","DoneWavesCount":2}],"SoftCount":200,)"
               R"("ShowedHandTutorial":true})";
        Headless run = ScriptRun(dir + "/data", "upgrade",
                                 "tap PlayButton\nwait 3\ntap UpgradePlayerButton\nwait 2\nquit\n", 30);
        run.assets = assets;
        const auto [r, s] = PlayHeadless(run);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("No upgrade button to point at; not shown"), std::string::npos);
        EXPECT_EQ(s["openPopups"], json({"UpgradePlayerPopup"})) << s["hud"].dump();
        EXPECT_FALSE(s["upgradeTutorial"]["running"]);
        std::filesystem::remove_all(dir);
    }
}

} // namespace
