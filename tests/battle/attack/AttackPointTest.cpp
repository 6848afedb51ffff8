#include <gtest/gtest.h>

#include "battle/states/RegionTestKit.h"

namespace regions_test {
namespace {

struct PointField : Field {
    int starts = 0;
    engine::ScopedConnection counter;
    PointField() {
        BuildPlayerRegion(1.f);
        BuildRegion({"r1", 0, 1, {}});
        counter = Get<StartAttackSignal>().AddListener([this] { ++starts; });
        Start();
    }
    void On() { hero->transform().SetPosition({0.f, 0.f, 0.f}); }
    void Off() { hero->transform().SetPosition({-10.f, 0.f, 0.f}); }
};

// A point shows only in the region the camp holds, and only while a region is left to attack: the camp's
// own point goes once the first region is won, and the won last region's point never shows.
TEST(AttackPoint, ShownWhereTheCampStandsWhileARegionIsLeft) {
    struct Row {
        const char* name;
        std::vector<SavedStateInfo> saved;
        bool camp, first, second;
    };
    const Row rows[] = {{"fresh", {}, true, false, false},
                        {"first won", {{"r1", 1}}, false, true, false},
                        {"all won", {{"r1", 1}, {"r2", 1}}, false, false, false}};
    for (const Row& row : rows) {
        Field f;
        f.Saved() = row.saved;
        f.BuildPlayerRegion(1.f);
        Region& r1 = f.BuildRegion({"r1", 0, 1, {}, 20.f, true});
        Region& r2 = f.BuildRegion({"r2", 1, 1, {}, 60.f, true});
        int starts = 0;
        auto counter = f.Get<StartAttackSignal>().AddListener([&] { ++starts; });
        f.Start();
        f.Seconds(0.1f);
        auto shown = [](Region& r) { return r.view->winShowingObjects[1]->activeInHierarchy(); };
        EXPECT_EQ(f.attackPoint->gameObject().activeInHierarchy(), row.camp) << row.name;
        EXPECT_EQ(shown(r1), row.first) << row.name;
        EXPECT_EQ(shown(r2), row.second) << row.name;
        f.hero->transform().SetPosition({0.f, 0.f, 0.f}); // on the camp's point
        f.Seconds(1.5f);
        EXPECT_EQ(starts, row.camp ? 1 : 0) << row.name << ": a hidden point never reacts";
    }
}

TEST(AttackPoint, LeavingEmptiesTheBar) {
    PointField f;
    f.On();
    f.Seconds(0.6f);
    EXPECT_GT(f.fillBar->fillAmount(), 0.4f);
    f.Off();
    f.Seconds(0.05f);
    EXPECT_FLOAT_EQ(f.fillBar->fillAmount(), 0.f);
    f.On();
    f.Seconds(0.8f);
    EXPECT_EQ(f.starts, 0) << "coming back needs the whole holding time again";
    f.Seconds(0.3f);
    EXPECT_EQ(f.starts, 1);
}

TEST(AttackPoint, StartsOnceThenHides) {
    PointField f;
    f.On();
    f.Seconds(1.2f);
    EXPECT_EQ(f.starts, 1);
    f.Off();
    f.Seconds(0.5f);
    EXPECT_FALSE(f.attackPoint->gameObject().activeSelf());
    f.attackPoint->gameObject().SetActive(true);
    f.On();
    f.Seconds(2.f);
    EXPECT_EQ(f.starts, 1);
}

// The fill follows the tween clock, not the game speed.
TEST(AttackPoint, FillIgnoresGameSpeed) {
    PointField f;
    f.Get<TimeManager>().SetTimeIncreasingStage(1);
    f.On();
    f.Seconds(0.8f);
    EXPECT_EQ(f.starts, 0);
    f.Seconds(0.3f);
    EXPECT_EQ(f.starts, 1);
}

// A point inside an enemy region the camp does not hold stays hidden and never reacts.
TEST(AttackPoint, PointsOfOtherRegionsStayHidden) {
    Field f;
    f.BuildPlayerRegion(1.f);
    Region& r = f.BuildRegion({"r1", 0, 1, {}});
    // Move the attack point into the enemy region.
    f.attackPoint->transform().SetParent(&r.root->transform(), false);
    int starts = 0;
    auto c = f.Get<StartAttackSignal>().AddListener([&] { ++starts; });
    f.Start();
    EXPECT_FALSE(f.attackPoint->gameObject().activeSelf());
    f.attackPoint->gameObject().SetActive(true);
    f.hero->transform().SetPosition(f.attackPoint->transform().position());
    f.Seconds(2.f);
    EXPECT_EQ(starts, 0);
}

} // namespace
} // namespace regions_test
