/*
 * Puts saved progress into a Field before its regions wake and checks what they restore from it.
 * The saved number counts finished waves from the front of the region's wave list, the placed wave
 * first and then the barracks. One test carries progress from a first Field into a second, as a
 * save and a later load would, and others cover the order of placed enemies and a region with
 * references left empty.
 */
#include <gtest/gtest.h>

#include "battle/states/RegionTestKit.h"

namespace regions_test {
namespace {

// How a region of three waves (placed wave and two barracks) comes back from the save.
TEST(RegionRestore, FromSavedProgress) {
    struct Row {
        const char* name;
        std::vector<SavedStateInfo> saved;
        std::vector<bool> wavesActive;
        bool captured;
        int currentNum;
    };
    // With three waves, a saved count of n switches off the first n: 1 gives off, on, on. A count
    // of 7 behaves like 3 and -2 behaves like 0. Entries are matched by id, so their place in the
    // list does not matter.
    const std::vector<Row> table = {
        {"fresh", {}, {true, true, true}, false, 0},
        {"placed wave done", {{"r1", 1}}, {false, true, true}, false, 0},
        {"two waves done", {{"r1", 2}}, {false, false, true}, false, 0},
        {"captured", {{"r1", 3}}, {false, false, false}, true, 1},
        {"count above the waves", {{"r1", 7}}, {false, false, false}, true, 1},
        {"negative count", {{"r1", -2}}, {true, true, true}, false, 0},
        {"another region's entry first", {{"gone", 3}, {"r1", 1}}, {false, true, true}, false, 0},
        {"only an unknown id", {{"gone", 3}}, {true, true, true}, false, 0},
    };
    for (const Row& row : table) {
        Field f;
        f.Saved() = row.saved;
        Region& r = f.BuildRegion({"r1", 0, 2, {{{Stage(1, 1.f)}}, {{Stage(1, 1.f)}}}});
        // A second region gives the game somewhere to move on to when the first is restored as
        // captured. It stands at x = 40, away from the first at x = 20.
        f.BuildRegion({"r2", 1, 1, {}, 40.f});
        f.Start();
        f.Seconds(0.1f);
        std::vector<bool> active;
        for (auto* wave : r.view->WaveObjects())
            active.push_back(wave->activeSelf());
        EXPECT_EQ(active, row.wavesActive) << row.name;
        EXPECT_EQ(r.flag->playerFlag->activeSelf(), row.captured) << row.name;
        EXPECT_EQ(r.view->towerPoints[0]->activeSelf(), row.captured) << row.name;
        EXPECT_EQ(r.view->winShowingObjects[0]->activeSelf(), row.captured) << row.name;
        // Two placed enemies are the spec's number. They are listed only while their wave is still
        // to be played.
        EXPECT_EQ(r.view->AttackingFakeEnemies().size(), row.wavesActive[0] ? 2u : 0u) << row.name;
        EXPECT_EQ(f.Get<StatesManager>().CurrentEnemyStateNum(), row.currentNum) << row.name;
    }
}

TEST(RegionRestore, PlacedEnemiesLeaveNearestFirst) {
    Field f;
    Region& r = f.BuildRegion({"r1", 0, 3, {}});
    f.Start();
    const auto& placed = r.view->AttackingFakeEnemies();
    ASSERT_EQ(placed.size(), 3u);
    // The attack position is at x = 5 and the placed enemies stand at 25, 24 and 23, so the last
    // one created is 18 away and the first 20.
    EXPECT_EQ(placed[0]->name(), "Placed2") << "the nearest to the attack position";
    EXPECT_EQ(placed[2]->name(), "Placed0");
}

// A save made after the region is cleared but before its flag is taken keeps its last wave to play, so
// the next load does not skip the win.
TEST(RegionRestore, ClearedButNotCapturedIsNotWon) {
    // Declared outside the block so that the progress outlives the first Field, which is destroyed
    // before the second is built.
    std::vector<SavedStateInfo> written;
    {
        Field f;
        Region& r = f.BuildRegion({"r1", 0, 1, {{{Stage(1, 1.f, true)}, 0.f, 0.1f}}});
        f.Start();
        f.Get<StartAttackSignal>().Dispatch();
        // This kills the placed enemy and so starts the barrack. The half second after it lets the
        // barrack spawn and finish hiding before its own enemy is killed.
        f.KillAll(r);
        f.Seconds(0.5f);
        f.KillAll(r);
        ASSERT_TRUE(r.flag->IsCapturingAllowed());
        f.Data().SaveAll();
        written = f.Saved();
    }
    ASSERT_EQ(written.size(), 1u);
    // Both waves have been fought, yet only the placed one is saved as done, because the flag was
    // not taken.
    EXPECT_EQ(written[0].DoneWavesCount, 1);

    Field next;
    next.Saved() = written;
    Region& r = next.BuildRegion({"r1", 0, 1, {{{Stage(1, 1.f, true)}, 0.f, 0.1f}}});
    next.Start();
    EXPECT_EQ(next.Get<StatesManager>().CurrentEnemyStateNum(), 0);
    EXPECT_TRUE(r.barracks[0]->gameObject().activeSelf()) << "the last wave is played again";
}

} // namespace
} // namespace regions_test

namespace regions_test {
namespace {

TEST(RegionRestore, RegionWithoutFlagOrContainerStillPlays) {
    Field f;
    Region& r = f.BuildRegion({"r1", 0, 1, {}});
    // The references are cleared while the region is still inactive, so its Awake finds them
    // missing and logs one error for each.
    r.view->flag = nullptr;
    r.view->attackingEnemiesContainer = nullptr;
    f.Start();
    EXPECT_EQ(engine::Log::CountErrors("EnemiesStateView -> Awake"), 2u);
    f.Get<StartAttackSignal>().Dispatch();
    f.KillAll(r);
    // The flag is read through the view's accessor, which has to give a usable flag even though
    // the field was null.
    EXPECT_TRUE(r.view->Flag().IsCapturingAllowed());
}

} // namespace
} // namespace regions_test
