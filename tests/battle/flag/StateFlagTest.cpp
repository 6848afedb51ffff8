/*
 * Runs a region's flag through a capture and checks the order of its events, the height of its
 * cloth and which of its two flags shows. The tests share a field with one enemy region: they
 * allow capturing, move the hero into or out of the circle, let time pass and read the recorded
 * events. Capturing has to be allowed first, or the hero's presence does nothing. The cloth rests
 * at height 4, sinks to 0 while the enemy flag is lowered, and rises again as the player's flag
 * after a capture or as the enemy's if the hero leaves too early.
 */
#include <gtest/gtest.h>

#include "battle/states/RegionTestKit.h"

namespace regions_test {
namespace {

// A built and started field whose flag events are recorded as words in the order they come. The
// listeners hold a pointer to this object, so it must not be copied or moved.
struct FlagField : Field {
    Region* r = nullptr;
    std::vector<std::string> flagEvents;
    std::vector<engine::ScopedConnection> flagListeners;
    FlagField() {
        BuildPlayerRegion();
        r = &BuildRegion({"r1", 0, 0, {}});
        Start();
        // Connected after Start, so whatever the flag signals while the field starts is not
        // recorded.
        flagListeners.emplace_back(
            r->flag->OnFlagCaptured.Connect([this] { flagEvents.push_back("captured"); }));
        flagListeners.emplace_back(r->flag->OnFlagUp.Connect([this] { flagEvents.push_back("up"); }));
        flagListeners.emplace_back(
            r->flag->OnStartCapturingFlag.Connect([this] { flagEvents.push_back("start"); }));
    }
    // Height of the cloth on its pole: 4 at the top, 0 at the bottom.
    float ClothY() const { return r->flag->flagTransform->localPosition().y; }
    void HeroAtFlag() { hero->transform().SetPosition({20.f, 0.f, 10.f}); }
    void HeroAway() { hero->transform().SetPosition({-10.f, 0.f, 0.f}); }
};

TEST(StateFlag, LockedUntilAllowed) {
    FlagField f;
    f.HeroAtFlag();
    f.Seconds(2.f);
    EXPECT_TRUE(f.flagEvents.empty());
    EXPECT_FLOAT_EQ(f.ClothY(), 4.f);
    EXPECT_FALSE(f.r->flag->capturingSphere->enabled());
}

// Only the collider tagged "Player" takes the flag: an enemy standing in the circle starts nothing.
TEST(StateFlag, OnlyThePlayerCaptures) {
    FlagField f;
    f.r->flag->SetCapturingAllowed(true);
    auto* enemy = engine::GameObject::Create("Walker");
    enemy->tag = "Enemy";
    enemy->AddComponent<engine::SphereCollider>().radius = 0.5f;
    enemy->transform().SetPosition({20.f, 0.f, 10.f});
    f.Seconds(2.f);
    EXPECT_TRUE(f.flagEvents.empty());
    EXPECT_FLOAT_EQ(f.ClothY(), 4.f);
    // The enemy still stands in the circle when the hero enters, so the single start event is due
    // to him.
    f.HeroAtFlag();
    f.Seconds(0.1f);
    EXPECT_EQ(f.flagEvents, std::vector<std::string>{"start"});
}

// A speed that is not above 0 is named and replaced, so lowering and raising still take time.
TEST(StateFlag, BadSpeedsAreNamedAndReplaced) {
    // Zero and a negative speed are both tried, each on a fresh field.
    for (float bad : {0.f, -3.f}) {
        FlagField f;
        f.r->flag->capturingSpeedEnemyFlag = bad;
        f.r->flag->capturingSpeedPlayerFlag = bad;
        f.r->flag->SetCapturingAllowed(true);
        // Emptied before the hero arrives, so the counts below cover this capture alone.
        engine::Log::ClearBuffer();
        f.HeroAtFlag();
        f.Seconds(0.1f);
        EXPECT_TRUE(f.flagEvents == std::vector<std::string>{"start"}) << bad << ": not captured at once";
        EXPECT_EQ(engine::Log::CountErrors("capturingSpeedEnemyFlag must be above 0"), 1u) << bad;
        // After 4.1 s in all the enemy flag is down and the player's has begun to rise, which is
        // when the second speed is first needed.
        f.Seconds(4.f); // 4 units down at 1 unit a second
        EXPECT_EQ(engine::Log::CountErrors("capturingSpeedPlayerFlag must be above 0"), 1u) << bad;
        // The climb takes another 4 s, so the whole capture needs 8 s and 8.6 s have passed by
        // now.
        f.Seconds(4.5f);
        EXPECT_EQ(f.flagEvents, (std::vector<std::string>{"start", "captured", "up"})) << bad;
    }
}

// Leaving while the enemy flag sinks sends it back up, over the full bottom-to-top time.
TEST(StateFlag, LeavingSendsTheFlagBackUp) {
    FlagField f;
    f.r->flag->SetCapturingAllowed(true);
    f.HeroAtFlag();
    f.Seconds(0.25f);
    EXPECT_EQ(f.flagEvents, std::vector<std::string>{"start"});
    EXPECT_LT(f.ClothY(), 4.f);
    EXPECT_GT(f.ClothY(), 0.f);
    f.HeroAway();
    // The flag sank for 0.25 s. If the way back merely took as long, it would be finished by this
    // check.
    f.Seconds(0.5f);
    EXPECT_LT(f.ClothY(), 4.f) << "the way back takes the whole 1 s";
    // 1.05 s since the hero left, just past the full second.
    f.Seconds(0.55f);
    EXPECT_FLOAT_EQ(f.ClothY(), 4.f);
    EXPECT_EQ(f.flagEvents, (std::vector<std::string>{"start", "up"}));
    EXPECT_TRUE(f.r->flag->IsCapturingAllowed()) << "still capturable";
    EXPECT_FALSE(f.r->flag->IsCaptured());
}

// The capture counts when the enemy flag is down, before the player's rises; leaving then changes nothing.
TEST(StateFlag, CapturedAtTheBottom) {
    FlagField f;
    f.r->flag->SetCapturingAllowed(true);
    f.HeroAtFlag();
    // Just over the second that lowering takes, and too early for the player's flag to have
    // reached the top.
    f.Seconds(1.05f);
    EXPECT_EQ(f.flagEvents, (std::vector<std::string>{"start", "captured"}));
    EXPECT_TRUE(f.r->flag->playerFlag->activeSelf());
    EXPECT_FALSE(f.r->flag->enemyFlag->activeSelf());
    f.HeroAway();
    f.Seconds(0.6f);
    EXPECT_EQ(f.flagEvents, (std::vector<std::string>{"start", "captured", "up"}));
    EXPECT_FLOAT_EQ(f.ClothY(), 4.f);
    EXPECT_FALSE(f.r->flag->capturingSphere->enabled());
}

// The first three points are fixed places at x offsets 1, 2 and 3 from the flag. Once those are
// handed out, further points lie inside the capture circle of radius 1.5.
TEST(StateFlag, DefencePointsThenTheCaptureCircle) {
    FlagField f;
    std::vector<glm::vec3> points;
    for (int i = 0; i < 5; ++i)
        points.push_back(f.r->flag->GetEnemyDefencePoint() - f.r->flag->transform().position());
    std::vector<float> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(points[i].x);
    // Sorted because the test does not depend on the order in which the three places are given.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<float>{1.f, 2.f, 3.f}));
    for (int i = 3; i < 5; ++i) {
        EXPECT_FLOAT_EQ(points[i].y, 0.f);
        EXPECT_LE(glm::length(points[i]), 1.5f + 1e-4f);
    }
}

TEST(StateFlag, CapturedLookAtOnce) {
    FlagField f;
    {
        // The cloth is put at the bottom first, so finding it at 4 afterwards shows that
        // SetCaptured raised it.
        glm::vec3 p = f.r->flag->flagTransform->localPosition();
        p.y = 0.f;
        f.r->flag->flagTransform->SetLocalPosition(p);
    }
    f.r->flag->SetCaptured();
    EXPECT_TRUE(f.r->flag->playerFlag->activeSelf());
    EXPECT_FALSE(f.r->flag->enemyFlag->activeSelf());
    EXPECT_FLOAT_EQ(f.ClothY(), 4.f);
    f.HeroAtFlag();
    f.Seconds(2.f);
    // The list is also empty of anything SetCaptured itself might have signalled: restoring a
    // captured flag raises no event.
    EXPECT_TRUE(f.flagEvents.empty()) << "nothing can touch a flag restored as captured";
}

} // namespace
} // namespace regions_test
