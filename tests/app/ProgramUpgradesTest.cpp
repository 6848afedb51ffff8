// The upgrade popup and the new weapon popup played through the program on the shipped main scene, from
// a seeded wallet: a purchase per cost source, the last stage and level, and a restart on the same folder.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/AppRun.h"
#include "support/ProgramLogs.h"

namespace {

using nlohmann::json;

class ProgramUpgrades : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // A first run writes the save that the rows below seed.
        ASSERT_EQ(RunHeadless({.dataDir = dir, .frames = 10}).status, 0);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Seed(const json& fields) {
        json save = ReadJson(dir + "/Saves/Save.txt");
        ASSERT_FALSE(save.is_discarded());
        // Every tutorial done: the soft balance counts (coins collected once) and the HUD shows its upgrade
        // button (the upgrade tutorial brings it in before that).
        save["DoneTutorials"] = {0, 1, 2};
        save.update(fields);
        std::ofstream(dir + "/Saves/Save.txt") << save.dump();
    }
    json Play(const std::string& script, bool tickets = false, float seconds = 20.f) {
        std::ofstream(dir + "/remote.json") << json{{"B_ENABLE_TOKENS", tickets}}.dump();
        auto [r, state] = PlayHeadless({.dataDir = dir,
                                        .seconds = seconds,
                                        .seed = 7,
                                        .remoteConfig = dir + "/remote.json",
                                        .script = dir + "/play.txt",
                                        .scriptText = script,
                                        .dumpState = dir + "/state.json"});
        EXPECT_EQ(r.status, 0) << r.output;
        return state;
    }
    static json Card(const json& state, const std::string& id) {
        for (const auto& c : state["upgradePopup"]["cards"])
            if (c["id"] == id) return c;
        return {};
    }
    static int Level(const json& state, const std::string& id) {
        for (const auto& w : state["upgrades"]["weapons"])
            if (w["id"] == id) return w["level"];
        return -1;
    }
    std::string dir;
};

// The HUD's upgrade button opens the popup.
const char* kOpen = "tap PlayButton\nwait 0.5\ntap UpgradePlayerButton\nwait 1\n";

// Coins: the stage (50, with more than 100 experience) and two pistol levels (40, 64), then closed; the
// same folder again keeps them.
TEST_F(ProgramUpgrades, CoinsPayForTheStageAndTheWeaponAndTheyStay) {
    Seed({{"SoftCount", 500}, {"HardCount", 50}, {"TicketCount", 5}, {"PlayerXp", 150.0}});
    json state =
        Play(std::string(kOpen) +
             "tap UpgradeStageCoinsButton\ntap UpgradeCoinsButton_pistol\ntap UpgradeCoinsButton_pistol\n"
             "tap CloseButton\nwait 1\nquit\n");
    EXPECT_EQ(state["wallet"]["soft"], 500 - 50 - 40 - 64);
    EXPECT_EQ(state["wallet"]["tickets"], 5) << "tickets are off: never spent";
    EXPECT_EQ(state["upgrades"]["stage"], 1);
    EXPECT_EQ(Level(state, "pistol"), 2);
    EXPECT_TRUE(state["openPopups"].empty());
    EXPECT_EQ(state["popups"]["floatingAdBlockers"], 0)
        << "the upgrade button's blocker, lifted on the close";

    state = Play(std::string(kOpen) + "quit\n");
    EXPECT_EQ(state["popups"]["floatingAdBlockers"], 1) << "while the popup is open";
    EXPECT_EQ(state["walletLive"]["soft"], 346);
    EXPECT_EQ(state["upgrades"]["stage"], 1);
    EXPECT_EQ(Level(state, "pistol"), 2);
    EXPECT_FALSE(state["upgradePopup"]["stageCoins"]) << "150 experience is not above the next stage's 260";
    EXPECT_EQ(Card(state, "pistol")["face"], "coins");
}

// Tickets (2 a purchase, while the remote flag is on): the stage with too little experience for coins,
// and a pistol level with too few coins; the faces say tickets.
TEST_F(ProgramUpgrades, TicketsPayWhereCoinsCannot) {
    Seed({{"SoftCount", 30}, {"TicketCount", 5}, {"PlayerXp", 50.0}});
    json state = Play(std::string(kOpen) + "quit\n", true);
    EXPECT_FALSE(state["upgradePopup"]["stageCoins"]);
    EXPECT_TRUE(state["upgradePopup"]["stageVideoOrTickets"]);
    EXPECT_TRUE(state["upgradePopup"]["stageTicketFace"]);
    EXPECT_EQ(Card(state, "pistol")["face"], "tickets");

    state = Play(std::string(kOpen) + "tap UpgradeStageAdButton\ntap UpgradeAdsButton_pistol\nquit\n", true);
    EXPECT_EQ(state["wallet"]["tickets"], 1);
    EXPECT_EQ(state["wallet"]["soft"], 30);
    EXPECT_EQ(state["upgrades"]["stage"], 1);
    EXPECT_EQ(Level(state, "pistol"), 1);
    EXPECT_EQ(Card(state, "pistol")["face"], "none") << "one ticket left, no video ready: nothing to press";
}

// Hard currency: the flamethrower's levels cost 5, then 10; with 12 the second is short, and the popup
// closes for the shop (which gives way: it has no scene yet).
TEST_F(ProgramUpgrades, HardCurrencyPaysTheFlamethrowerUntilTheShop) {
    Seed({{"SoftCount", 1000},
          {"HardCount", 12},
          {"SavedWeaponInfos",
           {{{"Id", "pistol"}, {"Level", 0}, {"WasSelected", true}},
            {{"Id", "flamethrower"}, {"Level", 0}, {"WasSelected", false}}}}});
    json state = Play(std::string(kOpen) + "tap UpgradeHardButton_flamethrower\nquit\n");
    EXPECT_EQ(Card(state, "flamethrower")["face"], "hard");
    EXPECT_EQ(state["wallet"]["hard"], 7);
    EXPECT_EQ(state["wallet"]["soft"], 1000) << "a hard-currency weapon never takes coins";
    EXPECT_EQ(Level(state, "flamethrower"), 1);

    state = Play(std::string(kOpen) + "tap UpgradeHardButton_flamethrower\nwait 1\nquit\n");
    EXPECT_EQ(state["wallet"]["hard"], 7);
    EXPECT_EQ(Level(state, "flamethrower"), 1);
    EXPECT_TRUE(state["openPopups"].empty()) << "closed for the shop";
    EXPECT_EQ(state["popups"]["floatingAdBlockers"], 0) << "lifted on the way to the shop too";
}

TEST_F(ProgramUpgrades, TheLastStageAndLevelSellNothing) {
    Seed({{"SoftCount", 100000},
          {"TicketCount", 10},
          {"PlayerXp", 100000.0},
          {"PlayerUpgradingStage", 11},
          {"SavedWeaponInfos", {{{"Id", "pistol"}, {"Level", 5}, {"WasSelected", true}}}}});
    json state = Play(std::string(kOpen) + "quit\n", true);
    EXPECT_FALSE(state["upgradePopup"]["stageCoins"]);
    EXPECT_FALSE(state["upgradePopup"]["stageVideoOrTickets"]);
    EXPECT_EQ(Card(state, "pistol")["face"], "max");
    EXPECT_EQ(state["walletLive"]["soft"], 100000);
    EXPECT_EQ(state["walletLive"]["tickets"], 10);
}

// A kill lifts the hero to the shotgun's level: its popup, one upgrade (70 coins), equip; the hero holds
// it, and again after a restart.
TEST_F(ProgramUpgrades, ALevelUpOffersTheShotgunUpgradedAndEquipped) {
    Seed({{"SoftCount", 100}, {"PlayerXp", 259.9}});
    json state = Play("tap PlayButton\nwalk-to AttackPoint within 0.5 timeout 40\nwait 17\n"
                      "tap UpgradeButton\ntap EquipButton\nwait 1\nquit\n",
                      false, 80.f);
    EXPECT_EQ(state["wallet"]["soft"], 30);
    EXPECT_EQ(Level(state, "shotgun"), 1);
    EXPECT_EQ(state["upgrades"]["selectedWeapon"], "shotgun");
    EXPECT_EQ(state["upgrades"]["heroWeapon"], "shotgun");
    EXPECT_TRUE(state["openPopups"].empty());

    state = Play("wait 1\nquit\n");
    EXPECT_EQ(state["upgrades"]["heroWeapon"], "shotgun");
    EXPECT_EQ(Level(state, "shotgun"), 1);
}

// The flamethrower's level-up: its popup asks the hard currency its card asks (5), not the coin price
// its levels also carry.
TEST_F(ProgramUpgrades, ALevelUpOffersTheFlamethrowerForHardCurrency) {
    Seed({{"SoftCount", 1000}, {"HardCount", 12}, {"PlayerXp", 1499.9}});
    json state =
        Play("tap PlayButton\nwalk-to AttackPoint within 0.5 timeout 40\n"
             "wait-until popup NewWeaponPopup timeout 40\nwait 2\ntap UpgradeButton\nwait 0.3\nquit\n",
             false, 90.f);
    EXPECT_EQ(state["newWeaponPopup"]["weapon"], "flamethrower");
    EXPECT_EQ(state["wallet"]["soft"], 1000);
    EXPECT_EQ(state["wallet"]["hard"], 7);
    EXPECT_EQ(Level(state, "flamethrower"), 1);
    EXPECT_EQ(state["newWeaponPopup"]["price"], "<sprite index=0> 10");
}

} // namespace
