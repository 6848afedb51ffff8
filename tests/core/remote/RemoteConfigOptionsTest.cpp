/*
 * Checks which source supplies each remotely configurable setting: the scene's value, the
 * sdk::RemoteConfig service, the default in DVR or a debug-fetched text. A test builds a
 * RemoteFixture with recognisable scene values, stores texts with SetValue or LoadText, calls
 * InitializeNow to make the service ready and then reads the RemoteConfigOptions getters. Before
 * that call the scene's numbers and balance lists are used; after it, numbers come from the
 * service or DVR, while a balance list that is unset or unusable falls back to the scene's. The
 * service, the debug texts and the log are static state, so each fixture starts by resetting them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/remote/DVR.h"
#include "core/remote/DebugFetchedConfig.h"
#include "core/remote/RemoteConfigOptions.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/remote/RemoteConfig.h"

namespace {

using sdk::RemoteConfig;

// A plain struct and not a gtest fixture, so that a loop can build a fresh one for each case. The
// scene values differ from DVR's defaults (45 against 120, false against true, 1.5 against 1), so
// a read shows which source answered.
struct RemoteFixture {
    RemoteFixture() {
        RemoteConfig::Reset();
        engine::Log::ClearBuffer();
        DebugFetchedConfig::EnableTestFetching = false;
        DebugFetchedConfig::RemoteConfig.clear();
        options.interGlobalDelayTime = 45;
        options.enableShop = false;
        options.playerSpeedMultiplier = 1.5f;
        auto& b = options.defaultBalanceConfig;
        // Two player levels, one weapon and one camp stage. The tests recognise the scene lists by
        // these sizes, so changing them here changes what later checks mean.
        b.playerLevelInfos = {{{}, 10, 100}, {{}, 20, 200}};
        b.weaponInfos = {{"pistol", 0, 1, false, {}}};
        b.campStatsUpgradingStages = {{CampStatsType::HitPoints, {500}, {100}}};
        options.offers = {OfferData{}};
        options.offers[0].Id = "scene_offer";
    }
    ~RemoteFixture() {
        RemoteConfig::Reset();
        DebugFetchedConfig::EnableTestFetching = false;
        DebugFetchedConfig::RemoteConfig.clear();
    }
    RemoteConfigOptions options;
};

TEST(RemoteVariables, DefaultsWhileNothingIsOnTheService) {
    RemoteFixture f;
    // The unready pass has to come first, because nothing inside the loop undoes InitializeNow.
    for (bool ready : {false, true}) {
        if (ready) RemoteConfig::InitializeNow();
        EXPECT_EQ(DVR::INTERSTITIAL_TIMER(), 120);
        EXPECT_EQ(DVR::INTERSTITIAL_AFTER_RV(), 100);
        EXPECT_EQ(DVR::INTERSTITIAL_STATE_START(), 1);
        EXPECT_EQ(DVR::STARTERPACK_SHOWING_STATE(), 2);
        EXPECT_EQ(DVR::COINS_BUTTON_SHOWING_DELAY(), 60.0);
        EXPECT_TRUE(DVR::ENABLE_SHOP());
        EXPECT_FALSE(DVR::ENABLE_TOKENS());
        EXPECT_FALSE(DVR::ENABLE_SUPPORTDESK());
        EXPECT_EQ(DVR::PLAYER_SPEED_MULTIPLIER(), 1);
        // An unset list variable holds two quote characters and not an empty text.
        // RemoteConfigOptions takes that pair as "no remote list".
        EXPECT_EQ(DVR::WEAPON_INFOS(), "\"\"");
        EXPECT_TRUE(DVR::IsUnset(DVR::LEVELS_CONFIG_NEW()));
    }
}

TEST(RemoteConfigOptions, SceneValuesBeforeReadyRemoteValuesAfter) {
    RemoteFixture f;
    // The values are stored now but stay invisible to the options until InitializeNow, as the next
    // three checks show.
    ASSERT_TRUE(RemoteConfig::LoadText(R"({"I_INTERSTITIAL_TIMER": 90, "I_PLAYER_SPEED_MULTIPLIER": 2})"));
    EXPECT_EQ(f.options.InterGlobalDelayTime(), 45);
    EXPECT_FALSE(f.options.EnableShop());
    EXPECT_EQ(f.options.PlayerSpeedMultiplier(), 1.5f);
    RemoteConfig::InitializeNow();
    EXPECT_EQ(f.options.InterGlobalDelayTime(), 90);
    EXPECT_TRUE(f.options.EnableShop()); // no remote value: the variable's default
    EXPECT_EQ(f.options.PlayerSpeedMultiplier(), 2.f);
    EXPECT_EQ(f.options.InterAfterRewardedDelayTime(), 100);
}

TEST(RemoteConfigOptions, ListsUseSceneListsUntilReadyAndSetThenParseOnce) {
    RemoteFixture f;
    // Each list is JSON text inside a JSON string, which is why its own quotes are escaped. The
    // weapon entry decodes to the pair of quotes that means unset.
    ASSERT_TRUE(RemoteConfig::LoadText(
        R"({"S_PLAYER_LEVEL_INFOS": "[{\"StatInfos\":[{\"Type\":1,\"Value\":6}],\"NextLevelCost\":5,\"NextLevelXp\":50}]",
            "S_WEAPON_INFOS": "\"\""})"));
    // This early read must not fix the scene list as the final answer: the same getter has to give
    // the single remote record once the service is ready.
    EXPECT_EQ(f.options.PlayerLevelInfos().size(), 2u); // not ready
    RemoteConfig::InitializeNow();
    ASSERT_EQ(f.options.PlayerLevelInfos().size(), 1u);
    EXPECT_EQ(f.options.PlayerLevelInfos()[0].NextLevelXp, 50);
    EXPECT_EQ(f.options.PlayerLevelInfos()[0].StatInfos[0].Type, PlayerStatsType::Speed);
    EXPECT_EQ(f.options.WeaponInfos()[0].Id, "pistol"); // the unset text keeps the scene list
    // SetValue takes JSON, so the outer quotes make this a string whose content is an empty list.
    RemoteConfig::SetValue("S_PLAYER_LEVEL_INFOS", R"("[]")");
    EXPECT_EQ(f.options.PlayerLevelInfos().size(), 1u); // parsed once: later texts are not seen
    EXPECT_EQ(engine::Log::Count("Getting parsed list of type: PlayerLevelInfo"), 1u);
}

TEST(RemoteConfigOptions, BadRemoteListsFallBackOnceAndAreRemembered) {
    // 50000 arrays inside one another could exhaust the stack of a recursive reader. The text has
    // to outlive the case table, which keeps only a pointer to its characters.
    const std::string deep =
        "[{\"Id\":\"x\",\"Levels\":" + std::string(50000, '[') + std::string(50000, ']') + "}]";
    struct Case {
        const char* name;
        const char* variable;
        const char* text;
        // A JSON null falls back to the scene list without an error; the other texts in the table
        // are reported.
        bool logsError;
    };
    const Case cases[] = {
        {"not JSON", "S_WEAPON_INFOS", "[{\"Id\": ", true},
        {"not a list", "S_WEAPON_INFOS", "{\"Id\":\"x\"}", true},
        {"wrong shape", "S_WEAPON_INFOS", "[{\"Id\": 5}]", true},
        {"null", "S_WEAPON_INFOS", "null", false},
        {"empty player levels", "S_PLAYER_LEVEL_INFOS", "[]", true},
        {"empty camp stages", "S_CAMP_LEVEL_INFOS", "[]", true},
        {"deeply nested", "S_WEAPON_INFOS", deep.c_str(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteFixture f;
        // The dump call wraps the text in quotes and escapes it, so even broken JSON reaches the
        // service as a well-formed string value.
        RemoteConfig::SetValue(c.variable, nlohmann::json(c.text).dump());
        RemoteConfig::InitializeNow();
        // Three rounds show that a failure is remembered. Trying again on each read would raise
        // the counts checked below to three or more.
        for (int i = 0; i < 3; ++i) {
            f.options.BuildCaches();
            EXPECT_EQ(f.options.WeaponInfos().size(), 1u);
            EXPECT_EQ(f.options.PlayerLevelInfos().size(), 2u);
            EXPECT_EQ(f.options.CampStatsUpgradingStages().size(), 1u);
        }
        EXPECT_EQ(engine::Log::CountErrors("RemoteConfigOptions -> GetParsedList"), c.logsError ? 1u : 0u);
        // One attempt in total, since each case sets a single variable and the unset lists never
        // get as far as parsing.
        EXPECT_EQ(engine::Log::Count("Getting parsed list of type"), 1u);
    }
}

TEST(RemoteVariables, AVariablesFileNestedTooDeepIsRefused) {
    RemoteFixture f;
    // Here the nesting is in the variables file itself and not in a text it carries, so the whole
    // load is refused.
    EXPECT_FALSE(RemoteConfig::LoadText("{\"S_WEAPON_INFOS\":" + std::string(50000, '[') +
                                        std::string(50000, ']') + "}"));
    // Brackets inside a string are text and add no depth, and the escaped quote does not end the
    // string. A depth check that ignored either would refuse this file.
    EXPECT_TRUE(
        RemoteConfig::LoadText(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"]"})"));
}

TEST(RemoteConfigOptions, EmptyListIsFineWhereTheGameDoesNotIndexIt) {
    RemoteFixture f;
    // An empty weapon list counts as a real answer and replaces the scene's pistol, whereas empty
    // player levels or camp stages are refused in the test above.
    RemoteConfig::SetValue("S_WEAPON_INFOS", R"("[]")");
    RemoteConfig::InitializeNow();
    EXPECT_TRUE(f.options.WeaponInfos().empty());
    EXPECT_EQ(engine::Log::CountErrors(), 0u);
}

// A weapon record that can fire: one level with a shooting rate and a distance.
std::string Weapon(const std::string& id, float rate = 2.f, float distance = 8.f) {
    // Stat type 1 carries the rate and type 2 the distance. std::to_string writes 2.f as 2.000000,
    // which is still a JSON number, so the zero and negative cases stay parsable and fail only on
    // their meaning.
    return R"({"Id":")" + id + R"(","Levels":[{"WeaponStats":[{"Type":0,"Value":5},{"Type":1,"Value":)" +
           std::to_string(rate) + R"(},{"Type":2,"Value":)" + std::to_string(distance) + "}]}]}";
}

// These lists parse well but hold records the game could not use. One bad record rejects its whole
// list: the case with a good pistol and a rifle without levels is refused too.
TEST(RemoteConfigOptions, RemoteBalanceListsThatCannotWorkKeepTheBuiltInList) {
    struct Case {
        const char* name;
        const char* variable;
        std::string list;
        bool used;
    };
    const Case cases[] = {
        {"working weapons", "S_WEAPON_INFOS", "[" + Weapon("pistol") + "," + Weapon("rifle") + "]", true},
        {"a weapon without levels", "S_WEAPON_INFOS", "[" + Weapon("pistol") + R"(,{"Id":"rifle"}])", false},
        {"a shooting rate of 0", "S_WEAPON_INFOS", "[" + Weapon("pistol", 0.f) + "]", false},
        {"a negative distance", "S_WEAPON_INFOS", "[" + Weapon("pistol", 2.f, -1.f) + "]", false},
        {"camp stages without values", "S_CAMP_LEVEL_INFOS", R"([{"Type":0,"Values":[],"Costs":[]}])", false},
        {"camp stages twice for one stat", "S_CAMP_LEVEL_INFOS",
         R"([{"Type":0,"Values":[5],"Costs":[1]},{"Type":0,"Values":[6],"Costs":[1]}])", false},
        {"a camp tower point of no kind", "S_CAMP_TOWER_INFOS",
         R"([{"PointType":0,"UpgradingStageInfos":[]}])", false},
        {"a camp tower stage of no tower", "S_CAMP_TOWER_INFOS",
         R"([{"PointType":3,"UpgradingStageInfos":[{"UpgradePrice":5,"Prefab":4}]}])", false},
        {"a level of negative experience", "S_PLAYER_LEVEL_INFOS",
         R"([{"NextLevelCost":1,"NextLevelXp":-5}])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteFixture f;
        // The fixture has no tower points, so one of type 3 without stages is added as the
        // built-in list to recognise.
        f.options.defaultBalanceConfig.campTowerPoints = {{3, {}}};
        RemoteConfig::SetValue(c.variable, nlohmann::json(c.list).dump());
        RemoteConfig::InitializeNow();
        f.options.BuildCaches();
        // The working list has two weapons where the scene has one.
        const bool weaponsRemote = f.options.WeaponInfos().size() == 2;
        // A one-record camp list has the same size as the scene's, so the values are compared as
        // well: only the built-in stage holds exactly 500.
        const bool campRemote = f.options.CampStatsUpgradingStages().size() != 1 ||
                                f.options.CampStatsUpgradingStages()[0].Values != std::vector<float>{500};
        // The same idea for tower points: the case with a stage of no tower also has one point,
        // and its non-empty stage list would give it away.
        const bool pointsRemote = f.options.CampTowerPointInfos().size() != 1 ||
                                  !f.options.CampTowerPointInfos()[0].UpgradingStageInfos.empty();
        const bool levelsRemote = f.options.PlayerLevelInfos().size() != 2;
        EXPECT_EQ(weaponsRemote || campRemote || pointsRemote || levelsRemote, c.used);
        // BuildCaches and several getters have run by now, so a count of one also shows that the
        // refusal is reported once and then remembered.
        EXPECT_EQ(engine::Log::CountErrors("remote list cannot be used"), c.used ? 0u : 1u);
    }
}

TEST(RemoteConfigOptions, ASpeedMultiplierOutsideItsRangeIsRefused) {
    // 0 and 11 lie just outside what is accepted, the others further off. A refused value gives 1
    // and not the scene's 1.5, since the service is ready.
    for (int value : {0, -3, 11, 1000000}) {
        SCOPED_TRACE(value);
        RemoteFixture f;
        RemoteConfig::SetValue("I_PLAYER_SPEED_MULTIPLIER", std::to_string(value));
        RemoteConfig::InitializeNow();
        EXPECT_EQ(f.options.PlayerSpeedMultiplier(), 1.f);
        // The second read must give the same answer without logging again; the count below stays
        // at one.
        EXPECT_EQ(f.options.PlayerSpeedMultiplier(), 1.f);
        EXPECT_EQ(engine::Log::CountErrors("I_PLAYER_SPEED_MULTIPLIER"), 1u);
    }
    RemoteFixture f;
    RemoteConfig::SetValue("I_PLAYER_SPEED_MULTIPLIER", "3");
    RemoteConfig::InitializeNow();
    EXPECT_EQ(f.options.PlayerSpeedMultiplier(), 3.f);
}

TEST(RemoteConfigOptions, DebugFetchedTexts) {
    RemoteFixture f;
    DebugFetchedConfig::EnableTestFetching = true;
    DebugFetchedConfig::RemoteConfig[RemoteConfigPartType::StoreOffers] = R"([{"Id":"fetched_offer"}])";
    // The fetched pistol has one level and the scene's has none, so the number of levels tells two
    // weapons with the same id apart.
    DebugFetchedConfig::RemoteConfig[RemoteConfigPartType::WeaponInfos] = "[" + Weapon("pistol") + "]";
    // Store offers take the fetched text even before remote configuration is ready.
    ASSERT_EQ(f.options.StoreOffers().size(), 1u);
    EXPECT_EQ(f.options.StoreOffers()[0].Id, "fetched_offer");
    EXPECT_TRUE(f.options.StoreOffers()[0].PurchaseOnce); // a missing key keeps the record's value
    // Balance lists use it only when ready and the remote value is set.
    RemoteConfig::SetValue("S_WEAPON_INFOS", R"("\"\"")");
    RemoteConfig::InitializeNow();
    EXPECT_EQ(f.options.WeaponInfos()[0].Id, "pistol");
    // With a remote list set, the fetched text is read in its place: the answer is neither
    // "remote" nor the scene's pistol, both of which have no levels. The earlier read found
    // nothing to parse, so this later value is still noticed.
    RemoteConfig::SetValue("S_WEAPON_INFOS", R"("[{\"Id\":\"remote\"}]")");
    EXPECT_EQ(f.options.WeaponInfos()[0].Levels.size(), 1u); // the fetched list, not the scene's
}

// The balance lists keep their last answer between reads; every change that could give another answer
// must be seen. Each case reads once (the answer is kept), makes one change and reads again.
TEST(RemoteConfigOptions, AKeptListAnswerFollowsEveryChangeOfTheRemoteConfiguration) {
    // This text is already wrapped as a JSON string for SetValue, while the fetched one below is
    // the bare list. Experience of 50, 70 or 100 then names the source: remote, fetched or scene.
    const std::string first = R"("[{\"StatInfos\":[],\"NextLevelCost\":5,\"NextLevelXp\":50}]")";
    const std::string fetched = R"([{"StatInfos":[],"NextLevelCost":5,"NextLevelXp":70}])";
    struct Case {
        const char* name;
        // The first function prepares the state for the read that gets kept; the second makes the
        // one change that has to be noticed.
        std::function<void()> before, change;
        int expectedXp; // NextLevelXp of the first record after the change (scene list: 100)
    };
    // Optional, so that a case can destroy its engine and build another between two reads.
    std::optional<engine::Engine> engine;
    // The table is built before any fixture exists. The lambdas capture this pointer by reference
    // and find the current fixture when they run.
    RemoteFixture* fixture = nullptr;
    const auto setFirst = [&] { RemoteConfig::SetValue("S_PLAYER_LEVEL_INFOS", first); };
    const Case cases[] = {
        {"initialised", setFirst, [] { RemoteConfig::InitializeNow(); }, 50},
        {"variables loaded", [] { RemoteConfig::InitializeNow(); },
         [&] { ASSERT_TRUE(RemoteConfig::LoadText(R"({"S_PLAYER_LEVEL_INFOS": )" + first + "}")); }, 50},
        {"a variable set", [] { RemoteConfig::InitializeNow(); }, setFirst, 50},
        {"reset", [&] { setFirst(), RemoteConfig::InitializeNow(); }, [] { RemoteConfig::Reset(); }, 100},
        {"the parsed list cleared", [&] { setFirst(), RemoteConfig::InitializeNow(); },
         [&] { fixture->options.defaultBalanceConfig.ParsedPlayerLevelInfos.Clear(); }, 50},
        {"a fetched text stored while test fetching",
         [&] {
             // Test fetching is switched on before the kept read, so storing the text is the only
             // change between the two reads.
             setFirst(), RemoteConfig::InitializeNow();
             DebugFetchedConfig::EnableTestFetching = true;
         },
         [&] { DebugFetchedConfig::RemoteConfig[RemoteConfigPartType::PlayerLevelInfos] = fetched; }, 70},
        // The frame ticker goes with its engine; the next read must make one in the new engine, or the
        // remote configuration would never become ready.
        {"the ticker gone with its engine",
         [&] {
             // InitializeNow is not called here, so readiness has to come from stepped frames,
             // with no delay to wait for.
             setFirst();
             RemoteConfig::SetInitDelay(0.0);
         },
         [&] {
             engine.reset();
             engine.emplace();
             // This read is what makes a ticker in the new engine. Without it the frames stepped
             // next would have nothing to drive, and the answer would stay at the scene's 100.
             fixture->options.PlayerLevelInfos();
             engine->StepFrames(2);
         },
         50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is made before the fixture, and the inner block ends the fixture before the
        // engine is reset.
        engine.emplace();
        {
            RemoteFixture f;
            fixture = &f;
            c.before();
            const int before = f.options.PlayerLevelInfos().front().NextLevelXp;
            // With nothing changed in between, the kept answer has to be the same as the first
            // one.
            EXPECT_EQ(f.options.PlayerLevelInfos().front().NextLevelXp, before);
            c.change();
            // Calling front() on an empty vector is undefined, so the test stops here if the list
            // is empty.
            ASSERT_FALSE(f.options.PlayerLevelInfos().empty());
            EXPECT_EQ(f.options.PlayerLevelInfos().front().NextLevelXp, c.expectedXp);
        }
        engine.reset();
    }
}

} // namespace
