/*
 * Checks how StatesManager picks the current region, hides tower points, handles a win or a loss
 * and finds the region around an object. Each test builds its regions, and the save entries if it
 * needs them, before Start(), and only then asks for the manager. Results are read from the
 * manager, the end signal and the number of logged tower saves.
 */
#include <gtest/gtest.h>

#include "battle/states/RegionTestKit.h"

namespace regions_test {
namespace {

// Regions of orders 1, 2, 3 (one wave each), all won.
struct ChainField : Field {
    // movesCamp needs three entries, as the loop reads one per region. The first won regions get a
    // save entry with one done wave, so 0 adds none and 3 covers them all.
    explicit ChainField(std::vector<bool> movesCamp, int won) {
        for (int i = 0; i < 3; ++i) {
            Region& r = BuildRegion({"r" + std::to_string(i + 1), i + 1, 0, {}, 20.f * (i + 1)});
            r.view->changeCampPosition = movesCamp[i];
            if (i < won) Saved().push_back({r.view->id, 1});
        }
        Start();
    }
};

TEST(StatesManager, TowerPointsHiddenBehindTheCamp) {
    {
        ChainField f({false, false, true}, 3);
        auto& states = f.Get<StatesManager>();
        EXPECT_EQ(states.GetCurrentPlayerState(), f.regions[2].view);
        // The camp stands at region 3, so regions 1 and 2 lie behind it, while its own region
        // keeps its points.
        EXPECT_TRUE(states.NeedHideTowerPointsOnState(*f.regions[0].view));
        EXPECT_TRUE(states.NeedHideTowerPointsOnState(*f.regions[1].view));
        EXPECT_FALSE(states.NeedHideTowerPointsOnState(*f.regions[2].view));
    }
    {
        ChainField f({false, false, false}, 3);
        auto& states = f.Get<StatesManager>();
        for (auto& r : f.regions)
            EXPECT_FALSE(states.NeedHideTowerPointsOnState(*r.view)) << r.view->id;
    }
    {
        ChainField f({false, true, false}, 3);
        auto& states = f.Get<StatesManager>();
        EXPECT_TRUE(states.NeedHideTowerPointsOnState(*f.regions[0].view)) << "the camp moved at region 2";
        EXPECT_FALSE(states.NeedHideTowerPointsOnState(*f.regions[1].view));
    }
}

TEST(StatesManager, CurrentRegionFromTheSave) {
    {
        ChainField f({false, false, false}, 0);
        auto& states = f.Get<StatesManager>();
        EXPECT_EQ(states.CurrentEnemyState(), f.regions[0].view);
        EXPECT_EQ(states.GetCurrentPlayerState(), nullptr) << "no player region in this field";
    }
    {
        ChainField all({false, false, false}, 3);
        // The number counts done regions: with all three won it is 3, one past the last index,
        // while the region itself stays at index 2.
        EXPECT_EQ(all.Get<StatesManager>().CurrentEnemyStateNum(), 3);
        EXPECT_EQ(all.Get<StatesManager>().CurrentEnemyState(), all.regions[2].view)
            << "all won: the last stays";
    }
}

// A later region saved as done counts even when an earlier one is not.
TEST(StatesManager, CountsEveryDoneRegion) {
    Field f;
    f.BuildRegion({"a", 0, 1, {}});
    f.BuildRegion({"b", 1, 1, {}, 40.f});
    f.Saved() = {{"a", 0}, {"b", 1}};
    f.Start();
    EXPECT_EQ(f.Get<StatesManager>().CurrentEnemyStateNum(), 1);
}

TEST(StatesManager, WinIgnoredOnceTheLevelIsLost) {
    Field f;
    f.BuildRegion({"r1", 0, 1, {}});
    f.Start();
    int ends = 0;
    auto c = f.Get<LevelPlayEndSignal>().AddListener([&] { ++ends; });
    f.Get<IGameModel>().SetIsLevelLose(true);
    f.Get<StatesManager>().ProcessCurrentStateWin();
    // The end is announced even for the ignored win; only the region count and the tower save are
    // held back.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(f.Get<StatesManager>().CurrentEnemyStateNum(), 0);
    EXPECT_EQ(engine::Log::Count("Saving towers"), 0u);

    f.Get<IGameModel>().SetIsLevelLose(false);
    f.Get<StatesManager>().ProcessCurrentStateWin();
    EXPECT_EQ(f.Get<StatesManager>().CurrentEnemyStateNum(), 1);
    EXPECT_EQ(engine::Log::Count("Saving towers"), 1u);
    EXPECT_EQ(f.Data().GetSaveInfo().DoneLevelsCountingRewardeds, 1);
}

TEST(StatesManager, LossSavesBeforeReloading) {
    Field f;
    f.BuildRegion({"r1", 0, 1, {}});
    f.Start();
    int ends = 0;
    // The log is checked inside the dispatch because only there does the order show; after the
    // call the save has been logged either way.
    auto c = f.Get<LevelPlayEndSignal>().AddListener([&] {
        ++ends;
        EXPECT_EQ(engine::Log::Count("Saving towers"), 0u) << "the end is announced first";
    });
    f.Get<StatesManager>().ProcessCurrentStateLose();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(engine::Log::Count("Saving towers"), 1u);
}

TEST(StatesManager, ParentRegionOfAnObject) {
    Field f;
    f.BuildPlayerRegion();
    Region& r = f.BuildRegion({"r1", 0, 1, {}});
    auto* inside = engine::GameObject::Create("Inside", r.root);
    // Created under no region, so the lookup has to give null and not fall back to some region.
    auto* outside = engine::GameObject::Create("Outside");
    f.Start();
    auto& states = f.Get<StatesManager>();
    EXPECT_EQ(states.GetObjectParentState(inside->transform()), r.view);
    EXPECT_EQ(states.GetObjectParentState(outside->transform()), nullptr);
}

} // namespace
} // namespace regions_test
