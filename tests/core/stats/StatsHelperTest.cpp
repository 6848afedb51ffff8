/*
 * Checks the levels, costs, stat values and unlock rules that StatsHelper works out from the
 * balance config and the save. The fixture fills the config before Data().Init(); after that each
 * test writes straight into the save and asks again, so the answers must follow the save as it is
 * at the call.
 */
#include <gtest/gtest.h>

#include "core/balance/TowerInfo.h"
#include "core/save/SaveFixture.h"
#include "core/stats/StatsHelper.h"

namespace {

// The braces fill the record in the order stats, cost, experience, which is not the order of the
// parameters. Cost and experience are both int, so swapping them would still compile.
PlayerLevelInfo Level(int xp, int cost, float hp) {
    return {{{PlayerStatsType::HP, hp}}, cost, xp};
}

struct StatsFixture : SaveFixture {
    StatsFixture() {
        // Each experience value is the amount needed on top of the level before: 100, 200 and 300
        // put the thresholds at 100, 300 and 600.
        remote.defaultBalanceConfig.playerLevelInfos = {Level(100, 10, 50.f), Level(200, 20, 60.f),
                                                        Level(300, 30, 70.f)};
        remote.defaultBalanceConfig.campStatsUpgradingStages = {
            {CampStatsType::HitPoints, {500.f, 650.f, 800.f, 1000.f}, {100, 200, 350}}};
        injector->BindSingleton<StatsHelper>();
        Data().Init();
    }
    StatsHelper& Stats() { return injector->Get<StatsHelper>(); }
    SaveInfo& Save() { return Data().GetSaveInfo(); }
};

TEST(StatsHelper, ExperienceLevelsPassAThresholdOnlyWhenAbove) {
    StatsFixture f;
    struct Case {
        float xp;
        int level;
        float previous, next;
    };
    // Exactly 100 is still level 0, and 100.5 is level 1, between 100 and 300. Past the last
    // threshold the previous and the next value are both 600, so their difference is 0 there.
    const Case cases[] = {
        {0.f, 0, 0.f, 100.f},   {100.f, 0, 0.f, 100.f},   {100.5f, 1, 100.f, 300.f},
        {301.f, 2, 300.f, 600.f}, {601.f, 3, 600.f, 600.f}, {5000.f, 3, 600.f, 600.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xp);
        f.Save().PlayerXp = c.xp;
        EXPECT_EQ(f.Stats().GetCurrentPlayerXpLevel(), c.level);
        EXPECT_FLOAT_EQ(f.Stats().GetPreviousLevelXpValue(), c.previous);
        EXPECT_FLOAT_EQ(f.Stats().GetNextPlayerLevelXpValue(), c.next);
    }
    EXPECT_FLOAT_EQ(f.Stats().GetLevelTartgetXpValue(-1), 0.f);
}

TEST(StatsHelper, SavedStagesBeyondTheListsAreClamped) {
    StatsFixture f;
    struct Case {
        int stage;
        int cost;
        float hp, upgraded;
        bool max;
    };
    // The stage is held within 0 to 2, the indexes of the three records: -3 reads as 0 and 99 as
    // 2. The last stage has no record after it, so its upgraded value is 0.
    const Case cases[] = {
        {-3, 10, 50.f, 60.f, false}, {0, 10, 50.f, 60.f, false}, {1, 20, 60.f, 70.f, false},
        {2, 30, 70.f, 0.f, true},    {99, 30, 70.f, 0.f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        f.Save().PlayerUpgradingStage = c.stage;
        EXPECT_EQ(f.Stats().GetCurrentPlayerLevelUpgradeCost(), c.cost);
        EXPECT_FLOAT_EQ(f.Stats().GetCurrentPlayerStatValue(PlayerStatsType::HP), c.hp);
        EXPECT_FLOAT_EQ(f.Stats().GetCurrentPlayerUpgradedValue(PlayerStatsType::HP), c.upgraded);
        EXPECT_FLOAT_EQ(f.Stats().GetCurrentPlayerStatValue(PlayerStatsType::Speed), 0.f);
        EXPECT_EQ(f.Stats().IsPlayerLevelMax(), c.max);
    }
    // Emptied after the start, and the cost drops from 30 to 0 at once: the list is read at the
    // call.
    f.remote.defaultBalanceConfig.playerLevelInfos.clear();
    EXPECT_EQ(f.Stats().GetCurrentPlayerLevelUpgradeCost(), 0) << "no records at all";
}

TEST(StatsHelper, CampStagesStopAtTheLastBoughtValue) {
    StatsFixture f;
    struct Case {
        int stage;
        float value;
        int cost;
        bool max;
    };
    // Three costs: stage 3 is the maximum, costs 0 and still shows entry 2; a save beyond stays there.
    const Case cases[] = {{0, 500.f, 100, false}, {1, 650.f, 200, false}, {2, 800.f, 350, false},
                          {3, 800.f, 0, true},    {40, 800.f, 0, true},   {-2, 500.f, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        (*f.Save().CampStatsInfos)[0].StageNum = c.stage;
        EXPECT_FLOAT_EQ(f.Stats().GetCurrentCampStatValue(CampStatsType::HitPoints), c.value);
        EXPECT_EQ(f.Stats().GetCurrentCampStatUpgradeCost(CampStatsType::HitPoints), c.cost);
        EXPECT_EQ(f.Stats().IsCampStatUpgradedToMax(CampStatsType::HitPoints), c.max);
    }
    // Without a saved entry the stat has no value, and it does not count as upgraded to the
    // maximum either.
    f.Save().CampStatsInfos->clear();
    EXPECT_FLOAT_EQ(f.Stats().GetCurrentCampStatValue(CampStatsType::HitPoints), 0.f);
    EXPECT_FALSE(f.Stats().IsCampStatUpgradedToMax(CampStatsType::HitPoints));
}

TEST(StatsHelper, UnlockTestsCountLevelsFromOne) {
    StatsFixture f;
    BalanceWeaponInfo rifle;
    rifle.Id = "shotgun";
    rifle.UnlockLevel = 1;
    f.shotgun.BalanceInfo = rifle;
    // Player levels count from 0 and unlock levels from 1, so unlock level 3 opens at player level
    // 2. At level 1 the tower is still locked, which leaves the purchase as the only thing that
    // opens it there.
    TowerInfo tower;
    tower.Id = "acid_1";
    tower.UnlockLevel = 3;
    f.Save().PlayerXp = 0.f;
    EXPECT_TRUE(f.Stats().IsWeaponUnlocked("shotgun")) << "unlock level 1 is open at level 0";
    EXPECT_FALSE(f.Stats().IsWeaponUnlocked("nothing"));
    EXPECT_TRUE(f.Stats().IsTowerLocked(tower));
    f.Save().PlayerXp = 150.f; // level 1
    EXPECT_TRUE(f.Stats().IsTowerLocked(tower));
    f.Save().UnlockedTowers.push_back("acid_1");
    EXPECT_FALSE(f.Stats().IsTowerLocked(tower)) << "bought";
    f.Save().UnlockedTowers.clear();
    f.Save().PlayerXp = 301.f; // level 2
    EXPECT_FALSE(f.Stats().IsTowerLocked(tower));
}

} // namespace
