// The balance of the shipped map, played through the program from a fresh save with a fixed seed: a
// player who plays as a person would (fights, collects, builds and upgrades) wins regions 1 to 5 over two
// sessions; an idle one, who spends no coin but the one upgrade the tutorial asks for, loses a region
// along the chain, and the game reloads with his progress kept. The players are the scripts under
// scripts/players/.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/AppRun.h"
#include "support/ProgramLogs.h"

namespace {

using nlohmann::json;

class BalanceRun : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // One session of a scripted player on the folder (none: the game is only opened); its state
    // summary at exit.
    json Play(const std::string& player) {
        Headless run{.dataDir = dir,
                     .seconds = player.empty() ? 2.0 : 1500.0,
                     .seed = 7,
                     .dumpState = dir + "/" + (player.empty() ? "open" : player) + ".json"};
        if (!player.empty()) run.script = std::string(IRONCAMP_TEST_PLAYERS) + "/" + player + ".txt";
        auto [r, summary] = PlayHeadless(run);
        EXPECT_EQ(r.status, 0) << player << " (a status of 1 is a script step that failed):\n" << r.output;
        EXPECT_FALSE(summary.is_discarded()) << player;
        return summary;
    }
    static std::string TowerKinds(const json& summary) {
        std::string kinds;
        for (const auto& t : summary["towers"]) {
            const std::string id = t["balanceId"];
            const std::string kind = id.substr(0, id.find('_'));
            if (kinds.find(kind) == std::string::npos) kinds += (kinds.empty() ? "" : " ") + kind;
        }
        return kinds;
    }

    const std::string dir = TempDir("balance");
};

TEST_F(BalanceRun, APlayingPlayerWinsTheFirstFiveRegionsOverARestart) {
    const json first = Play("playing-1");
    ASSERT_EQ(first["regionsWon"], 2) << first.dump(2);
    const int savedWaves = first["regions"][2]["savedDoneWaves"];
    EXPECT_GE(savedWaves, 1) << "he left region 3 after some of its waves";
    EXPECT_LT(savedWaves, first["regions"][2]["waves"].get<int>());
    // He attacks before he picks up the tutorial's gold: the step he stands at fails, the steps he left
    // out report nothing, and the attack and the flag start and complete in order. His coins were
    // collected, and after the win the upgrade tutorial led him to his first weapon upgrade.
    const auto steps = TutorialSteps(dir);
    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 5),
              (std::vector<std::string>{"Fail 0", "Start 2", "Complete 2", "Start 3", "Complete 3"}));
    const json& tutorials = first["doneTutorials"];
    for (int t : {0, 1, 2})
        EXPECT_NE(std::find(tutorials.begin(), tutorials.end(), t), tutorials.end()) << "tutorial " << t;

    const json last = Play("playing-2");
    EXPECT_EQ(last["regionsWon"], 5) << last.dump(2);
    EXPECT_EQ(last["contextsBuilt"], 1) << "no region was lost";
    EXPECT_FALSE(last["hero"]["dead"]);
    EXPECT_FALSE(last["camp"]["destroyed"]);
    EXPECT_GE(last["camp"]["stage"].get<int>(), 1) << "the camp was upgraded";
    const int stage = last["upgrades"]["stage"];
    EXPECT_GE(stage, 1) << "the hero's stage was bought in the upgrade popup";
    EXPECT_EQ(last["hero"]["maxHitPoints"], 100 + 25 * stage) << "and the hero has that stage's health";
    EXPECT_GE(last["upgrades"]["weapons"][0]["level"].get<int>(), 2) << "his pistol was upgraded";
    EXPECT_EQ(TowerKinds(last), "cannon tesla shotgun flame") << "a tower of each kind the regions build";
    EXPECT_NEAR(last["campDrive"]["position"][2].get<float>(), 98.f, 0.5f)
        << "the camp drove on after region 3";

    const auto events = DesignEvents(dir);
    EXPECT_EQ(FindEvent(events, "level_fail:"), -1);
    EXPECT_EQ(CountEvents(events, "level_win:"), 5);
    EXPECT_EQ(CountEvents(events, "wave:2:0:Start"), 1) << "region 3 went on from its saved waves";
}

TEST_F(BalanceRun, AnIdlePlayerLosesARegionAndTheGameReloadsWithHisProgress) {
    const json lost = Play("idle");
    const int won = lost["regionsWon"];
    EXPECT_GE(won, 1) << lost.dump(2);
    EXPECT_LT(won, 5) << "the regions grow too hard for a hero and a camp that never grow";
    const auto events = DesignEvents(dir);
    const int fail = FindEvent(events, "level_fail:" + std::to_string(won) + ":");
    ASSERT_GE(fail, 0) << "the region after the last one won was lost";
    EXPECT_GE(FindEvent(events, "camp_destroy:"), 0);
    EXPECT_EQ(FindEvent(events, "tower_buy:"), -1) << "he never built";
    EXPECT_EQ(CountEvents(events, "upgrade_buy:"), 1) << "only the upgrade the tutorial makes him buy";
    EXPECT_EQ(FindEvent(events, "base_upgrade:"), -1);
    EXPECT_EQ(lost["contextsBuilt"], 2) << "the loss loaded the game anew";
    EXPECT_TRUE(lost["loading"]["finished"]);
    EXPECT_FALSE(lost["camp"]["destroyed"]) << "the reloaded camp stands whole";
    const int wavesKept = lost["regions"][won]["savedDoneWaves"];
    EXPECT_GE(wavesKept, 1) << "the waves done before the loss are kept";

    // He comes back later: the same progress.
    const json back = Play("");
    EXPECT_EQ(back["regionsWon"], won);
    EXPECT_EQ(back["regions"][won]["savedDoneWaves"], wavesKept);
    EXPECT_EQ(back["wallet"]["soft"], lost["wallet"]["soft"]);
}

} // namespace
