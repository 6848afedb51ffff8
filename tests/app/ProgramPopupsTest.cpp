// The lost popup played through the program: a fallen camp, the popup, decline, and the game reloaded
// through its loading scene with the saved progress; and the hero killed, revived once by a ticket.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/AppRun.h"
#include "support/ProgramLogs.h"

namespace {

using nlohmann::json;

// Remote variables that make the first region lost: the hero's weapons deal no damage, and the camp
// (or the hero) falls to the first blow.
std::string WriteLosingConfig(const std::string& dir, bool fragileHero) {
    json scene = ReadJson(std::string(IRONCAMP_TEST_ASSETS) + "/scenes/MainScene.json");
    // Starts from the scene's own balance table and changes only the values of stats with Type 0,
    // so the other weapon fields keep what the scene gives them. The edit is made on a copy in
    // memory; the asset file is not written.
    json weapons = scene["Options"]["RemoteConfigOptions"]["defaultBalanceConfig"]["weaponInfos"];
    for (auto& weapon : weapons)
        for (auto& level : weapon["Levels"])
            for (auto& stat : level["WeaponStats"])
                if (stat["Type"] == 0) stat["Value"] = 0.0;
    // Each table goes in as a string: dump() turns it into JSON text, and the outer dump() below
    // escapes that text, so the file holds flat variables with no nested arrays.
    json vars = {{"S_WEAPON_INFOS", weapons.dump()}, {"B_ENABLE_TOKENS", true}};
    if (fragileHero) {
        // Kamikazes in the first wave: they blow up on the hero.
        json regions = ReadJson(std::string(IRONCAMP_TEST_ASSETS) + "/Resources/Data/LevelsConfig.json");
        json wave = json::array();
        // Eight copies of the region's first enemy, changed only in type and X, stand in a row 1.7
        // apart: i = 0 gives -6.0 and i = 7 gives 5.9. The other fields come from the copied
        // enemy.
        for (int i = 0; i < 8; ++i) {
            json enemy = regions[0]["FirstWaveEnemies"][0];
            enemy["Type"] = 21;
            enemy["Position"]["X"] = -6.0 + 1.7 * i;
            wave.push_back(enemy);
        }
        // Only this wave is replaced; the rest of the table is sent along unchanged, since the
        // variable carries all of it.
        regions[0]["FirstWaveEnemies"] = wave;
        vars["S_LEVELS_CONFIG_NEW"] = regions.dump();
    } else {
        // One entry with a single value of 10 and an empty cost list. The waves are left as
        // shipped here, as the camp is in the other branch.
        vars["S_CAMP_LEVEL_INFOS"] =
            json::array({{{"Type", 0}, {"Values", {10}}, {"Costs", json::array()}}}).dump();
    }
    const std::string path = dir + "/remote.json";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // run is started with the returned path.
    std::ofstream(path) << vars.dump();
    return path;
}

// Whether a rewarded video was offered under a placement.
bool VideoOffered(const std::string& dir, const std::string& placement) {
    // If the file is missing, the loop reads nothing and the answer is false.
    std::ifstream in(dir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const json event = json::parse(line, nullptr, false);
        // The order of the tests matters: a line that did not parse is discarded and must not be
        // indexed, and [] on a const json needs the key to exist, so action and placement are read
        // only for events of the kind "ad".
        if (!event.is_discarded() && event["kind"] == "ad" && event["action"] == "rewarded_video_suggested" &&
            event["placement"] == placement)
            return true;
    }
    return false;
}

// Runs with a fixed seed so that the fights repeat. The scripts end with quit well before the 200
// seconds: the longest one waits at most 40 + 35 + 2 = 77. The exit status is not checked here, so
// callers assert it before they read the dump.
AppRun Play(const std::string& dir, const std::string& remote, const std::string& script, const char* dump) {
    return RunHeadless({.dataDir = dir,
                        .seconds = 200,
                        .seed = 7,
                        .remoteConfig = remote,
                        .script = dir + "/play.txt",
                        .scriptText = script,
                        .dumpState = dir + "/" + dump});
}

TEST(ProgramPopups, AFallenCampDeclinedReloadsTheGameWithItsSavedProgress) {
    const std::string dir = TempDir("lost");
    std::filesystem::create_directories(dir);
    const std::string remote = WriteLosingConfig(dir, false);
    AppRun r = Play(dir, remote,
                    "tap PlayButton\n"
                    "walk-to AttackPoint within 0.5 timeout 40\n"
                    "wait 35\n"
                    "tap NoThanksButton\n"
                    "wait 2\n"
                    "quit\n",
                    "state.json");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("camp_destroy"), std::string::npos) << "the camp fell";
    const json state = ReadJson(dir + "/state.json");
    ASSERT_FALSE(state.is_discarded());
    // One context from the boot and one from the reload; a hero's respawn, tested below, leaves
    // the count at 1.
    EXPECT_EQ(state["contextsBuilt"], 2) << "the loss built the context anew";
    EXPECT_TRUE(state["loading"]["finished"]);
    EXPECT_FALSE(state["loading"]["loadingSceneLoaded"]);
    EXPECT_TRUE(state["openPopups"].empty());
    // The state is dumped after the reload, so this is the new camp; the fall itself shows only in
    // the log and the events.
    EXPECT_FALSE(state["camp"]["destroyed"]);
    EXPECT_EQ(state["regions"][0]["savedDoneWaves"], 1) << "the wave done before the loss is kept";
    const auto events = DesignEvents(dir);
    const int fall = FindEvent(events, "camp_destroy:");
    // Searching from the fall onwards proves the order: a failed wave reported earlier would not
    // count. FindEvent gives -1 when nothing matches.
    const int fail = FindEvent(events, "wave:0:1:Fail", fall);
    EXPECT_GE(fall, 0);
    EXPECT_GT(fail, fall) << "the popup reports the wave failed";
    EXPECT_GT(FindEvent(events, "level_fail:", fail), fail);
    EXPECT_EQ(FindEvent(events, "player_respawn:"), -1);
    EXPECT_TRUE(VideoOffered(dir, "revive_base"));

    // The same folder again: the saved progress is what the reloaded game started from.
    const auto [again, after] =
        PlayHeadless({.dataDir = dir, .frames = 60, .dumpState = dir + "/again.json"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(after["regions"][0]["savedDoneWaves"], 1);
    std::filesystem::remove_all(dir);
}

TEST(ProgramPopups, AKilledHeroIsRevivedOnceByATicket) {
    const std::string dir = TempDir("revive");
    std::filesystem::create_directories(dir);
    const std::string remote = WriteLosingConfig(dir, true);
    // A first run makes the save; the player then holds one ticket.
    ASSERT_EQ(RunHeadless({.dataDir = dir, .frames = 30}).status, 0);
    // Editing the save the game wrote itself keeps all its other fields valid; only the ticket
    // count differs.
    json save = ReadJson(dir + "/Saves/Save.txt");
    ASSERT_FALSE(save.is_discarded());
    save["TicketCount"] = 1;
    std::ofstream(dir + "/Saves/Save.txt") << save.dump();
    AppRun r = Play(dir, remote,
                    "tap PlayButton\n"
                    "walk-to AttackPoint within 0.5 timeout 40\n"
                    "wait 20\n"
                    "tap ContinueButton\n" // the one-time tip of the first hit comes first
                    "wait 6\n"
                    "tap ReviveButton\n"
                    "wait 1\n"
                    "quit\n",
                    "state.json");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("StateLosePopup -> ProcessReviveRewardedEnd"), std::string::npos);
    const json state = ReadJson(dir + "/state.json");
    EXPECT_FALSE(state["hero"]["dead"]);
    // The revive spent the one ticket: 1 - 1 = 0.
    EXPECT_EQ(state["wallet"]["tickets"], 0);
    EXPECT_TRUE(state["openPopups"].empty());
    const auto events = DesignEvents(dir);
    const int die = FindEvent(events, "player_die:0:");
    const int click = FindEvent(events, "revive_button:0:", die);
    // These two stop the test on failure because click is used as an index below, where -1 would
    // be out of range.
    ASSERT_GE(die, 0);
    ASSERT_GT(click, die);
    EXPECT_GT(FindEvent(events, "wave:0:", die), die);
    // The last 6 characters are compared with ":Start", and further down the last 9 with
    // ":Complete". The matched prefix is already longer than either, so substr cannot start out of
    // range.
    EXPECT_EQ(events[click].substr(events[click].size() - 6), ":Start");
    // The completion must be the very next event, with nothing reported in between, so that entry
    // has to exist before it is read.
    ASSERT_LT(click + 1, static_cast<int>(events.size()));
    EXPECT_EQ(events[click + 1].rfind("revive_button:0:", 0), 0u);
    EXPECT_EQ(events[click + 1].substr(events[click + 1].size() - 9), ":Complete");
    // A revive is not a respawn: the hero goes on without the event that declining produces in the
    // next test.
    EXPECT_EQ(FindEvent(events, "player_respawn:"), -1);
    EXPECT_EQ(FindEvent(events, "level_fail:"), -1);
    std::filesystem::remove_all(dir);
}

// Declined before a death is final: the hero respawns at the respawn point, blinking and immortal.
TEST(ProgramPopups, AKilledHeroDecliningRespawnsBlinking) {
    const std::string dir = TempDir("respawn");
    // The Saves folder is made by hand because the stream below creates a file but no folders, and
    // no earlier run has made one.
    std::filesystem::create_directories(dir + "/Saves");
    // Past the first-level tutorial, whose starting gold would draw from the seeded random source.
    std::ofstream(dir + "/Saves/Save.txt") << R"({"DoneTutorials":[2,0]})";
    const std::string remote = WriteLosingConfig(dir, true);
    AppRun r = Play(dir, remote,
                    "tap PlayButton\n"
                    "walk-to AttackPoint within 0.5 timeout 40\n"
                    "wait 20\n"
                    "tap ContinueButton\n"
                    "wait 6\n"
                    "tap NoThanksButton\n"
                    "wait 0.3\n"
                    "quit\n",
                    "state.json");
    ASSERT_EQ(r.status, 0) << r.output;
    const json state = ReadJson(dir + "/state.json");
    EXPECT_FALSE(state["hero"]["dead"]);
    // This depends on the script's short last wait: the dump is taken about 0.3 seconds after the
    // decline, while the immortality still lasts.
    EXPECT_TRUE(state["hero"]["immortal"]) << "still blinking";
    EXPECT_EQ(state["contextsBuilt"], 1) << "the region goes on";
    const auto events = DesignEvents(dir);
    const int die = FindEvent(events, "player_die:0:");
    ASSERT_GE(die, 0);
    EXPECT_GT(FindEvent(events, "player_respawn:0:", die), die);
    EXPECT_EQ(FindEvent(events, "revive_button:"), -1);
    EXPECT_EQ(FindEvent(events, "level_fail:"), -1);
    std::filesystem::remove_all(dir);
}

} // namespace
