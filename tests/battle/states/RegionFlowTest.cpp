#include <gtest/gtest.h>

#include <cmath>

#include "battle/states/RegionTestKit.h"
#include "core/save/DataManager.h"
#include "core/save/SaveSystem.h"

namespace regions_test {
namespace {

using Events = std::vector<std::string>;

// The whole road of a region on the fake clock: the hero holds the attack point, the placed wave comes,
// then each barrack in turn, the flag becomes capturable and the hero takes it.
TEST(RegionFlow, AttackPointToFlagCaptured) {
    Field f;
    f.BuildPlayerRegion(1.f);
    Region& r =
        f.BuildRegion({"r1", 0, 2, {{{Stage(2, 2.f)}, 1.f, 0.2f}, {{Stage(1, 1.f, true)}, 0.5f, 0.2f}}});
    f.Start();
    f.Seconds(0.1f);
    EXPECT_TRUE(f.TakeEvents().empty());

    f.hero->transform().SetLocalPosition({0.f, 0.f, 0.f});
    f.Seconds(0.5f);
    EXPECT_TRUE(f.TakeEvents().empty()) << "the point is not full yet";
    f.Seconds(0.6f);
    EXPECT_EQ(f.TakeEvents(), (Events{"StartAttack", "WaveStarted 0 2"}));
    ASSERT_EQ(f.Attackers(r).size(), 2u);
    EXPECT_FALSE(r.firstWave->activeSelf());

    // The first barrack waits for the placed wave.
    f.Seconds(3.f);
    EXPECT_TRUE(f.TakeEvents().empty());
    const auto writes = engine::Log::Count("Save to file");
    f.KillAll(r);
    EXPECT_EQ(f.TakeEvents(), (Events{"WaveFinished", "WaveStarted 1 2"}));
    f.Seconds(0.02f);
    // The writer thread may still be busy with an earlier write on a loaded machine; the wave's write
    // follows once it is free.
    f.Data().FlushAndWait();
    EXPECT_GT(engine::Log::Count("Save to file"), writes) << "a finished wave writes the file";
    ASSERT_EQ(f.Saved().size(), 1u);
    EXPECT_EQ(f.Saved()[0].DoneWavesCount, 1);

    f.Seconds(1.f + 1.f + 0.03f); // the start delay, then two spawns half a second apart
    ASSERT_EQ(f.Attackers(r).size(), 2u);
    f.Seconds(0.4f); // hidden
    EXPECT_FALSE(r.barracks[0]->gameObject().activeSelf());
    f.KillAll(r);
    EXPECT_EQ(f.TakeEvents(), (Events{"WaveFinished", "WaveStarted 0.5 1"}));

    f.Seconds(0.6f);
    ASSERT_EQ(f.Attackers(r).size(), 1u);
    f.Seconds(0.4f);
    f.KillAll(r);
    EXPECT_EQ(f.TakeEvents(), (Events{"FlagCapturingAllowed"}));
    EXPECT_TRUE(r.flag->IsCapturingAllowed());

    f.hero->transform().SetPosition({20.f, 0.f, 10.f});
    f.Seconds(0.9f);
    EXPECT_TRUE(f.TakeEvents().empty()) << "the enemy flag is still sinking";
    f.Seconds(0.2f);
    EXPECT_EQ(f.TakeEvents(), (Events{"AttackFinished", "StateWin"}));
    EXPECT_EQ(f.Get<StatesManager>().CurrentEnemyStateNum(), 1);
    ASSERT_EQ(f.Saved().size(), 1u);
    EXPECT_EQ(f.Saved()[0].Id, "r1");
    EXPECT_EQ(f.Saved()[0].DoneWavesCount, 3);
    f.Seconds(0.05f);
    f.Get<DataManager>().FlushAndWait(); // the writer thread has written it
    auto onDisk = SaveSystem::Load();
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_NE(onDisk->find("\"DoneWavesCount\":3"), std::string::npos) << *onDisk;
    f.Seconds(1.f);
    EXPECT_FALSE(r.flag->IsCapturingAllowed()) << "raised: the circle is off again";
}

// The barracks are heard first even though the region registered before them: a fresh region plays its
// placed wave alone.
TEST(RegionFlow, BarracksHearTheAttackBeforeTheirRegion) {
    Field f;
    Region& r = f.BuildRegion({"r1", 0, 1, {{{Stage(1, 1.f, true)}}}});
    f.Start();
    f.Get<StartAttackSignal>().Dispatch();
    EXPECT_EQ(f.TakeEvents(), (Events{"StartAttack", "WaveStarted 0 1"}));
    EXPECT_EQ(r.barracks[0]->State(), BarrackState::Waiting);
    EXPECT_EQ(f.Get<IGameModel>().EnemySpawningBarracks().size(), 1u);
}

// A region saved with its placed wave done starts its first unfinished barrack at once.
TEST(RegionFlow, PartlyDoneRegionStartsItsNextBarrackAtOnce) {
    Field f;
    f.Saved() = {{"r1", 2}};
    Region& r = f.BuildRegion({"r1", 0, 2, {{{Stage(1, 1.f)}}, {{Stage(1, 1.f, true)}}}});
    f.Start();
    f.Get<StartAttackSignal>().Dispatch();
    EXPECT_EQ(f.TakeEvents(), (Events{"StartAttack", "WaveStarted 0 1"}));
    EXPECT_EQ(r.barracks[1]->State(), BarrackState::Spawning);
    EXPECT_TRUE(f.Attackers(r).empty()) << "the placed wave is not played again";
    f.Seconds(0.1f);
    f.KillAll(r);
    f.Seconds(0.5f);
    EXPECT_EQ(f.TakeEvents(), (Events{"FlagCapturingAllowed"}));
}

// A death while a barrack hides neither starts its wave again nor loses the region's progress.
TEST(RegionFlow, DeathDuringHidingWaitsForTheBarrackToLeave) {
    Field f;
    Region& r =
        f.BuildRegion({"r1", 0, 0, {{{Stage(1, 1.f, true)}, 0.f, 1.f}, {{Stage(1, 1.f, true)}, 0.f, 1.f}}});
    f.Start();
    f.Get<StartAttackSignal>().Dispatch();
    f.Seconds(0.1f);
    EXPECT_EQ(r.barracks[0]->State(), BarrackState::Hiding);
    f.TakeEvents();
    f.KillAll(r);
    EXPECT_TRUE(f.TakeEvents().empty()) << "the hiding barrack is still first in line";
    EXPECT_EQ(r.barracks[0]->State(), BarrackState::Hiding);
    f.Seconds(1.1f);
    EXPECT_EQ(r.barracks[0]->State(), BarrackState::Done);
    EXPECT_EQ(f.TakeEvents(), (Events{"WaveFinished", "WaveStarted 0 1"}));
    f.Seconds(0.1f);
    f.KillAll(r); // again during the hiding, now of the last barrack
    EXPECT_TRUE(f.TakeEvents().empty());
    f.Seconds(1.1f);
    EXPECT_EQ(f.TakeEvents(), (Events{"FlagCapturingAllowed"}));
}

// Waves that bring nobody still lead on to the next wave and the flag.
TEST(RegionFlow, EmptyWavesStillProgress) {
    struct Row {
        const char* name;
        int placed;
        std::vector<BarrackSpec> barracks;
        Events expected;
    };
    const std::vector<Row> table = {
        {"nothing at all", 0, {}, {"StartAttack", "WaveStarted 0 0", "FlagCapturingAllowed"}},
        {"no placed enemies",
         0,
         {{{Stage(1, 1.f, true)}}},
         {"StartAttack", "WaveStarted 0 0", "WaveFinished", "WaveStarted 0 1"}},
        {"barrack spawning nothing",
         0,
         {{{Stage(0, 1.f)}}},
         {"StartAttack", "WaveStarted 0 0", "WaveFinished", "WaveStarted 0 0", "FlagCapturingAllowed"}},
        {"barrack without stages", 1, {{{}}}, {"StartAttack", "WaveStarted 0 1"}},
    };
    for (const Row& row : table) {
        Field f;
        Region& r = f.BuildRegion({"r1", 0, row.placed, row.barracks});
        f.Start();
        f.Get<StartAttackSignal>().Dispatch();
        f.Seconds(1.f);
        EXPECT_EQ(f.TakeEvents(), row.expected) << row.name;
        if (row.placed > 0) {
            f.KillAll(r);
            f.Seconds(1.f);
            EXPECT_EQ(f.TakeEvents(), (Events{"WaveFinished", "WaveStarted 0 0", "FlagCapturingAllowed"}))
                << row.name;
        }
    }
}

// A region that is not the current one ignores the attack and the deaths.
TEST(RegionFlow, OnlyTheCurrentRegionReacts) {
    Field f;
    f.Saved() = {{"r1", 1}};
    Region& first = f.BuildRegion({"r1", 0, 0, {}});
    Region& second = f.BuildRegion({"r2", 1, 1, {{{Stage(1, 1.f, true)}}}, 40.f});
    f.Start();
    ASSERT_EQ(f.Get<StatesManager>().CurrentEnemyState(), second.view);
    f.Get<StartAttackSignal>().Dispatch();
    EXPECT_EQ(f.TakeEvents(), (Events{"StartAttack", "WaveStarted 0 1"}));
    EXPECT_FALSE(first.flag->IsCapturingAllowed());
    EXPECT_EQ(f.Attackers(second).size(), 1u);
}

} // namespace
} // namespace regions_test

namespace regions_test {
namespace {

// The nearest placed enemy leaves when the gates are open, the others one by one at the attack range's
// rate; with a range of 0 they all leave together.
TEST(RegionFlow, PlacedEnemiesLeaveAtTheAttackRate) {
    for (float range : {2.f, 0.f}) {
        Field f;
        Region& r = f.BuildRegion({"r1", 0, 3, {}});
        r.view->attackRange = range;
        f.Start();
        f.Get<StartAttackSignal>().Dispatch();
        std::vector<float> delays;
        for (auto* e : f.Attackers(r))
            delays.push_back(e->delay);
        std::sort(delays.begin(), delays.end());
        const std::vector<float> expected =
            range > 0.f ? std::vector<float>{0.5f, 1.f, 1.5f} : std::vector<float>{0.5f, 0.5f, 0.5f};
        EXPECT_EQ(delays, expected) << "attack range " << range;
    }
}

// In the defenders' stage the flag hint shows once no camp attacker is left, defenders or not.
TEST(RegionFlow, FlagHintWhenOnlyDefendersAreLeft) {
    Field f;
    Region& r =
        f.BuildRegion({"r1", 0, 0, {{{Stage(1, 10.f, true), Stage(2, 10.f, true, true)}, 0.f, 0.1f}}});
    int hints = 0;
    auto c = f.Get<ShowFlagDirectionSignal>().AddListener([&] { ++hints; });
    f.Start();
    f.Get<StartAttackSignal>().Dispatch();
    f.Seconds(0.5f);
    ASSERT_EQ(f.Attackers(r).size(), 3u);
    EXPECT_EQ(hints, 0) << "a camp attacker is still there";
    for (auto* e : f.Attackers(r))
        if (e->attackingCamp) f.Kill(*e);
    EXPECT_EQ(hints, 1);
    EXPECT_FALSE(r.flag->IsCapturingAllowed());
    f.KillAll(r);
    EXPECT_TRUE(r.flag->IsCapturingAllowed());
}

// The hint follows a death, a defenders' stage or the flag, never the end of a barrack.
TEST(RegionFlow, ABarrackEndingSendsNoFlagHint) {
    Field f;
    Region& r =
        f.BuildRegion({"r1", 0, 0, {{{Stage(1, 10.f, true), Stage(2, 10.f, true, true)}, 0.f, 0.1f}}});
    int hints = 0;
    auto c = f.Get<ShowFlagDirectionSignal>().AddListener([&] { ++hints; });
    f.Start();
    f.Get<StartAttackSignal>().Dispatch();
    f.Seconds(0.05f);
    ASSERT_EQ(f.Attackers(r).size(), 2u) << "the camp attacker and the first defender";
    for (auto* e : f.Attackers(r))
        if (e->attackingCamp) f.Kill(*e);
    EXPECT_EQ(hints, 1) << "only a defender is left";
    f.Seconds(0.5f);
    ASSERT_EQ(r.barracks[0]->State(), BarrackState::Done);
    EXPECT_EQ(hints, 1) << "the second defender came and the barrack ended: no hint";
    f.KillAll(r);
    EXPECT_EQ(hints, 3) << "one for the death that leaves a defender alone, one with the flag";
}

// A region switched off and on again before its attack (as distance optimisation does) still plays.
TEST(RegionFlow, ARegionSwitchedOffAndOnStillPlays) {
    Field f;
    Region& r = f.BuildRegion({"r1", 0, 0, {{{Stage(1, 1.f, true)}}}});
    f.Start();
    r.root->SetActive(false);
    f.Seconds(0.1f);
    r.root->SetActive(true);
    f.Get<StartAttackSignal>().Dispatch();
    EXPECT_EQ(r.barracks[0]->State(), BarrackState::Spawning);
    f.Seconds(0.1f);
    f.KillAll(r);
    f.Seconds(1.f);
    EXPECT_TRUE(r.flag->IsCapturingAllowed());
}

// Once every region is won the last one stays current, but nothing of it starts again.
TEST(RegionFlow, AWonRegionNeverStartsAgain) {
    Field f;
    f.Saved() = {{"r1", 2}};
    Region& r = f.BuildRegion({"r1", 0, 1, {{{Stage(1, 1.f, true)}}}});
    f.Start();
    ASSERT_EQ(f.Get<StatesManager>().CurrentEnemyState(), r.view);
    ASSERT_EQ(f.Get<StatesManager>().CurrentEnemyStateNum(), 1);
    const float gatesY = r.view->attackGates->position().y;
    f.Get<StartAttackSignal>().Dispatch();
    f.Seconds(1.f);
    EXPECT_EQ(f.TakeEvents(), Events{"StartAttack"});
    EXPECT_FLOAT_EQ(r.view->attackGates->position().y, gatesY) << "the gates stay where they sank";
    EXPECT_EQ(r.barracks[0]->State(), BarrackState::Waiting);
    EXPECT_TRUE(f.Get<IGameModel>().EnemySpawningBarracks().empty());
    EXPECT_TRUE(f.Attackers(r).empty());
}

// A region's enemy multipliers must be above 0; anything else is named and taken as 1.
TEST(RegionFlow, BadMultipliersAreNamedAndReplaced) {
    Field f;
    Region& r = f.BuildRegion({"r1", 0, 1, {}});
    const std::pair<float, float> cases[] = {{1.5f, 1.5f}, {0.f, 1.f}, {-2.f, 1.f}, {NAN, 1.f}};
    for (auto [given, kept] : cases) {
        engine::Log::ClearBuffer();
        r.view->SetEnemySpeedMultiplier(given);
        r.view->SetEnemyHpMultiplier(given);
        EXPECT_FLOAT_EQ(r.view->EnemySpeedMultiplier(), kept) << given;
        EXPECT_FLOAT_EQ(r.view->EnemyHpMultiplier(), kept) << given;
        EXPECT_EQ(engine::Log::CountErrors("must be above 0"), given == kept ? 0u : 2u) << given;
    }
}

} // namespace
} // namespace regions_test
