// The economy played through the program on the real main scene, with a restart on the same data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/AppRun.h"

namespace {

nlohmann::json Play(const std::string& dir, const std::string& name, const std::string& script, int seconds) {
    Headless run = ScriptRun(dir, name, script, seconds);
    run.dataDir = dir + "/data";
    auto [r, state] = PlayHeadless(run);
    EXPECT_EQ(r.status, 0) << r.output;
    return state;
}

nlohmann::json SavedFile(const std::string& dir) {
    std::ifstream in(dir + "/data/Saves/Save.txt");
    return nlohmann::json::parse(in, nullptr, false);
}

// A tower point of a dump by its id (null when there is none).
nlohmann::json PointById(const nlohmann::json& dump, const std::string& id) {
    for (const auto& p : dump["towerPoints"])
        if (p["id"] == id) return p;
    return nullptr;
}

// 70 coins kept from before; the kills of the first region bring the rest of the 80 the first point asks.
TEST(EconomyProgram, KillCoinsBuildATowerThatIsThereAfterARestart) {
    const auto dir = TempDir("economy-build");
    std::filesystem::create_directories(dir + "/data/Saves");
    std::ofstream(dir + "/data/Saves/Save.txt") << R"({"SoftCount":70,"DoneTutorials":[2]})";
    auto first = Play(dir, "build",
                      "tap PlayButton\n"
                      "walk-to AttackPoint within 0.6 timeout 20\n"
                      "wait 30\n"
                      "walk-to CurrencyContainer within 0.5 timeout 8\n"
                      "wait 1.5\n"
                      "walk-to CurrencyContainer within 0.5 timeout 8\n"
                      "wait 1.5\n"
                      "walk-to TowerPoint_state_1_1 within 0.3 timeout 30\n"
                      "wait 12\n"
                      "quit\n",
                      120);
    ASSERT_FALSE(first.is_discarded());
    ASSERT_TRUE(first["towerPoints"].is_array()) << first.dump(2);
    const nlohmann::json point = PointById(first, "0_0");
    ASSERT_FALSE(point.is_null()) << first.dump(2);
    EXPECT_EQ(point["stage"], 1) << first.dump(2);
    EXPECT_EQ(point["price"], 160);
    const int left = first["walletLive"]["soft"];
    EXPECT_GE(left, 0);
    auto saved = SavedFile(dir);
    ASSERT_EQ(saved["SavedTowerInfos"].size(), 1u) << saved.dump(2);
    EXPECT_EQ(saved["SavedTowerInfos"][0]["Id"], "0_0");
    EXPECT_EQ(saved["SavedTowerInfos"][0]["StageNumber"], 1);
    EXPECT_EQ(saved["SoftCount"], left) << "the wallet is saved with the tower";

    // Restart: the save holds the tower before its region is shown again, and the point rebuilds it.
    auto second = Play(dir, "restart", "wait 1\nquit\n", 5);
    EXPECT_EQ(SavedFile(dir)["SavedTowerInfos"].size(), 1u);
    auto third = Play(dir, "again", "tap PlayButton\n"
                                    "walk-to AttackPoint within 0.6 timeout 20\nwait 4\nquit\n", 40);
    EXPECT_EQ(PointById(third, "0_0")["stage"], 1);
    EXPECT_EQ(third["walletLive"]["soft"], left);
    bool towerStands = false;
    for (auto& t : third["towers"])
        towerStands = towerStands || (std::abs(t["position"][0].get<float>() + 10.f) < 0.5f &&
                                      std::abs(t["position"][2].get<float>() - 31.f) < 0.5f);
    EXPECT_TRUE(towerStands) << third["towers"].dump(2);
    std::filesystem::remove_all(dir);
}

// The hero starts the attack and walks off the road: the enemies reach the camp, hit it and die, and the
// region's waves go on to the flag.
TEST(EconomyProgram, EnemiesLetThroughHitTheCampAndDie) {
    const auto dir = TempDir("economy-camp");
    std::filesystem::create_directories(dir);
    auto state = Play(dir, "through",
                      "tap PlayButton\n"
                      "walk-to AttackPoint within 0.6 timeout 20\n"
                      "wait 2.5\n"
                      "drag 270 480 20 480 2.5\n"
                      "wait 100\n"
                      "quit\n",
                      150);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_LT(state["camp"]["hitPoints"].get<float>(), 500.f) << state.dump(2);
    EXPECT_FALSE(state["camp"]["destroyed"]);
    EXPECT_EQ(state["enemiesAlive"], 0) << "nobody stands at the road's end";
    EXPECT_TRUE(state["regions"][0]["flagCapturingAllowed"]) << "the region went on to its flag";
    EXPECT_FALSE(state["hero"]["dead"]);
    EXPECT_LT(SavedFile(dir)["CampHP"].get<float>(), 500.f) << "the damage is saved";
    std::filesystem::remove_all(dir);
}

} // namespace
