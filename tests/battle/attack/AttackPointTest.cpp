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
