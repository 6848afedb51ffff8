// The shipped map's data: every mechanic of the battle has a place on it, the regions grow harder along
// the chain, and the built-in region configuration (which the loading scene writes over the scene's
// regions) says what the scene says, so that a level designer's edit of the one is not undone by the other.
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ProgramLogs.h"

namespace {

using nlohmann::json;

json Scene() {
    return ReadJson(std::string(IRONCAMP_TEST_ASSETS) + "/scenes/MainScene.json");
}
json BuiltInConfig() {
    return ReadJson(std::string(IRONCAMP_TEST_ASSETS) + "/Resources/Data/LevelsConfig.json");
}

int EnemyCount(const json& region) {
    int n = static_cast<int>(region["firstWave"].size());
    for (const auto& barrack : region["barracks"])
        for (const auto& stage : barrack["stages"])
            n += stage["Count"].get<int>();
    return n;
}

// The first stage of a tower's chain: cannon 0-3, tesla 10-13, flame 20-23, shotgun 24-27.
int TowerFamily(int type) {
    return type >= 24 ? 24 : type / 10 * 10;
}

TEST(ShippedMap, EveryMechanicHasItsPlaceAndTheRegionsGrowHarder) {
    const json scene = Scene();
    ASSERT_FALSE(scene.is_discarded());
    const json& regions = scene["Map"]["regions"];
    ASSERT_EQ(regions.size(), 5u);

    std::set<int> stageTypes, towerFamilies;
    bool flagDefenders = false, placedDefenders = false;
    int campMoves = 0;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const json& r = regions[i];
        SCOPED_TRACE(r["id"].get<std::string>());
        for (const auto& barrack : r["barracks"])
            for (const auto& stage : barrack["stages"]) {
                stageTypes.insert(stage["Type"].get<int>());
                flagDefenders = flagDefenders || stage["IsFlagDefenders"].get<bool>();
            }
        placedDefenders = placedDefenders || (r.contains("defenders") && !r["defenders"].empty());
        campMoves += r["changeCampPosition"].get<bool>();
        // A restart puts the camp at the place of the last region won, which a region that does not move
        // it takes over from the one before.
        if (i > 0 && !r["changeCampPosition"].get<bool>()) {
            EXPECT_EQ(r["campSplinePosition"], regions[i - 1]["campSplinePosition"]);
        }
        EXPECT_EQ(r["towerPoints"].size(), 2u);
        // The builder's own stages are the cannon's; a region may name others.
        if (!r.contains("towerPointStages")) towerFamilies.insert(0);
        for (const auto& stage : r.value("towerPointStages", json::array()))
            towerFamilies.insert(TowerFamily(stage["Prefab"].get<int>()));
        if (i == 0) continue;
        const json& before = regions[i - 1];
        EXPECT_GT(r["enemyHpMultiplier"].get<float>(), before["enemyHpMultiplier"].get<float>());
        EXPECT_GE(r["enemySpeedMultiplier"].get<float>(), before["enemySpeedMultiplier"].get<float>());
        EXPECT_GT(r["winReward"].get<int>(), before["winReward"].get<int>());
        EXPECT_GT(EnemyCount(r), EnemyCount(before));
    }
    EXPECT_TRUE(stageTypes.count(21)) << "kamikazes blow up on the hero";
    EXPECT_TRUE(stageTypes.count(23)) << "planes bomb the camp";
    EXPECT_TRUE(stageTypes.count(10) || stageTypes.count(11)) << "spiders split";
    EXPECT_TRUE(flagDefenders) << "a barrack sends defenders to the flag, who chase the hero";
    EXPECT_TRUE(placedDefenders);
    EXPECT_GE(campMoves, 2) << "the camp drives along its path more than once";
    EXPECT_GE(scene["Map"]["campPath"].size(), 2u);
    EXPECT_EQ(towerFamilies, (std::set<int>{0, 10, 20, 24})) << "cannon, tesla, flame and shotgun points";

    std::set<int> campPointKinds;
    for (const auto& p : scene["Options"]["RemoteConfigOptions"]["defaultBalanceConfig"]["campTowerPoints"])
        campPointKinds.insert(p["PointType"].get<int>());
    EXPECT_EQ(campPointKinds, (std::set<int>{3, 4})) << "the camp's cannon and tesla points";
}

TEST(ShippedMap, TheBuiltInRegionConfigurationIsTheScenes) {
    const json regions = Scene()["Map"]["regions"];
    const json records = BuiltInConfig();
    ASSERT_TRUE(records.is_array());
    ASSERT_EQ(records.size(), regions.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const json &r = regions[i], &c = records[i];
        SCOPED_TRACE(r["id"].get<std::string>());
        EXPECT_EQ(c["Id"], r["id"]);
        EXPECT_EQ(c["StateNumber"], i + 1);
        EXPECT_EQ(c["HpMultiplier"], r["enemyHpMultiplier"]);
        EXPECT_EQ(c["SpeedMultiplier"], r["enemySpeedMultiplier"]);
        EXPECT_EQ(c["WinReward"], r["winReward"]);
        ASSERT_EQ(c["FirstWaveEnemies"].size(), r["firstWave"].size());
        for (std::size_t e = 0; e < r["firstWave"].size(); ++e) {
            EXPECT_EQ(c["FirstWaveEnemies"][e]["Type"], r["firstWave"][e]["type"]);
            EXPECT_EQ(c["FirstWaveEnemies"][e]["Position"]["X"], r["firstWave"][e]["position"][0]);
            EXPECT_EQ(c["FirstWaveEnemies"][e]["Position"]["Z"], r["firstWave"][e]["position"][1]);
        }
        ASSERT_EQ(c["StateBarracks"].size(), r["barracks"].size());
        for (std::size_t b = 0; b < r["barracks"].size(); ++b) {
            const json &barrack = r["barracks"][b], &record = c["StateBarracks"][b];
            EXPECT_EQ(record["StartDelay"], barrack["startDelay"]);
            ASSERT_EQ(record["SpawnStages"].size(), barrack["stages"].size()) << "barrack " << b;
            for (std::size_t s = 0; s < barrack["stages"].size(); ++s)
                for (const char* key : {"Type", "Count", "SpawnRate", "IsFlagDefenders"})
                    EXPECT_EQ(record["SpawnStages"][s][key], barrack["stages"][s][key])
                        << b << "/" << s << " " << key;
        }
    }
}

} // namespace
