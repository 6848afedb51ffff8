// The HUD played through the program from boot on the real main scene: Play, the counters following the
// wallet and the waves, the game speed, the rewarded-coins button's cycle, and a restart on the same data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/AppRun.h"

namespace {

nlohmann::json PlayRun(const std::string& dir, const std::string& name, const std::string& script, int seconds) {
    Headless run = ScriptRun(dir, name, script, seconds);
    run.dataDir = dir + "/data";
    run.remoteConfig = dir + "/remote.json";
    auto [r, state] = PlayHeadless(run);
    EXPECT_EQ(r.status, 0) << r.output;
    return state;
}

std::string CounterText(int amount) {
    return std::to_string(amount) + " <sprite index=0>";
}

TEST(ProgramHud, PlayCountsCoinsAndWavesStepsTheSpeedAndCyclesTheCoinsButton) {
    const auto dir = TempDir("hud");
    std::filesystem::create_directories(dir);
    // A short cycle for the rewarded-coins button: 3 s shown, 3 s away.
    std::ofstream(dir + "/remote.json")
        << R"({"F_COINS_BUTTON_SHOWING_DELAY": 3, "F_COINS_BUTTON_SHOWING_TIME": 3, "B_COINS_RV_INFLATION": true})";
    auto waiting = PlayRun(dir, "menu", "wait 2\nquit\n", 5);
    ASSERT_TRUE(waiting.is_object());
    EXPECT_EQ(waiting["hud"]["screen"], "menu");
    EXPECT_EQ(waiting["gameGoing"], false) << "play waits for the Play button";

    auto played = PlayRun(dir, "play",
                      "tap PlayButton\n"
                      "tap TimeSpeedButton\n"
                      "tap TimeSpeedButton\n"
                      "tap TimeSpeedButton\n"
                      "walk-to AttackPoint within 0.6 timeout 20\n"
                      "wait 30\n"
                      "walk-to CurrencyContainer within 0.5 timeout 8\n"
                      "wait 3\n"
                      "quit\n",
                      80);
    ASSERT_TRUE(played.is_object());
    const auto& hud = played["hud"];
    EXPECT_EQ(hud["screen"], "play");
    const int soft = played["walletLive"]["soft"];
    EXPECT_GT(soft, 0) << "coins were collected";
    EXPECT_EQ(hud["counters"]["soft"], CounterText(soft));
    EXPECT_EQ(hud["waveBar"]["waveText"], "Wave 2") << "the first region's first wave is over";
    EXPECT_EQ(hud["waveBar"]["points"].size(), 1u);
    // The scene's speeds are 1.5, 2 and 1: three presses go to stages 1, 2 and back to 0, a raised speed.
    EXPECT_EQ(hud["speed"]["text"], "1.5");
    EXPECT_EQ(hud["speed"]["icon"], "SpeedUp");
    EXPECT_GE(hud["rewardedCoins"]["appearancesPassed"], 3) << "the button came and went";
    EXPECT_FALSE(hud["rewardedCoins"]["alwaysShowing"]);

    auto restarted = PlayRun(dir, "restart", "wait 2\nquit\n", 5);
    ASSERT_TRUE(restarted.is_object());
    EXPECT_EQ(restarted["hud"]["screen"], "menu");
    EXPECT_EQ(restarted["hud"]["counters"]["soft"], CounterText(soft)) << "the saved wallet after a restart";
    std::filesystem::remove_all(dir);
}

} // namespace
