// The wave bar of the real HUD: its stage points, the bar's progress through a wave, the point that
// fills during a wave's start delay, and the bar restored for a region already under way.
#include <gtest/gtest.h>

#include "core/save/SaveSystem.h"
#include "core/signals/Signals.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interface/hud/HudReadouts.h"
#include "support/MainSceneFixture.h"
#include "support/StubEnemy.h"

namespace {

class WaveBarTest : public MainSceneFixture {
protected:
    void Start(const std::string& save = R"({"DoneTutorials":[2]})") {
        PlayFromSave(save);
        enemy = &engine::GameObject::Create("Enemy")->AddComponent<StubEnemy>();
        bar = engine::GameObject::Find("WavesProgressBar")->GetComponent<WavesProgressBarView>();
        ASSERT_NE(bar, nullptr);
    }
    std::vector<engine::GameObject*> Waves(int count) {
        std::vector<engine::GameObject*> waves;
        for (int i = 0; i < count; ++i)
            waves.push_back(engine::GameObject::Create("Wave"));
        return waves;
    }
    void Kill(int times) {
        for (int i = 0; i < times; ++i)
            Get<EnemyDeadSignal>().Dispatch(*enemy);
    }
    float Progress() const { return bar->progressBar->value(); }
    WavesProgressBarView* bar = nullptr;
    StubEnemy* enemy = nullptr; // made in the loaded scene, so that it lives as long as the test
};

TEST_F(WaveBarTest, PointsSplitTheBarOneSegmentPerWaveAndKillsMoveThroughTheSegment) {
    Start();
    bar->StartAttack(Waves(4), false);
    ASSERT_EQ(bar->stagePoints.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(bar->stagePoints[static_cast<std::size_t>(i)].SliderPointValue, (i + 1) / 4.f);
    EXPECT_EQ(bar->currentStageNum, -1);
    EXPECT_EQ(bar->waveNumberText->text, "Wave 1");

    Get<WaveStartedSignal>().Dispatch(0.f, 10);
    Kill(1);
    EXPECT_NEAR(Progress(), 0.025f, 1e-5f) << "a tenth of the first segment";
    Kill(4);
    EXPECT_NEAR(Progress(), 0.125f, 1e-5f);
    Kill(20);
    EXPECT_NEAR(Progress(), 0.25f, 1e-5f) << "kills beyond the count stay at the segment's end";

    for (int wave = 2; wave <= 4; ++wave) {
        Get<WaveFinishedSignal>().Dispatch();
        Get<WaveStartedSignal>().Dispatch(0.f, 4);
        Kill(2);
    }
    EXPECT_EQ(bar->waveNumberText->text, "Wave 4");
    EXPECT_NEAR(Progress(), 0.875f, 1e-5f) << "the fourth wave runs from 3/4 to 1";
    for (const auto& p : bar->stagePoints)
        EXPECT_EQ(p.StageSlider->value(), 0.f) << "no delay, no fill";

    // A single wave object: no points, the whole bar is its wave.
    bar->StartAttack(Waves(1), false);
    EXPECT_TRUE(bar->stagePoints.empty());
    Get<WaveStartedSignal>().Dispatch(0.f, 2);
    Kill(1);
    EXPECT_NEAR(Progress(), 0.5f, 1e-5f);
}

TEST_F(WaveBarTest, AWaveDelayFillsItsPointAndTheFirstWaveEndAsksForTheOffer) {
    Start();
    bar->StartAttack(Waves(3), false);
    std::vector<ShowingOrderPopupCase> asked;
    auto c = Get<TryShowOfferPopupSignal>().AddListener([&](ShowingOrderPopupCase w) { asked.push_back(w); });
    Get<WaveStartedSignal>().Dispatch(0.f, 3);
    Get<WaveFinishedSignal>().Dispatch();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], ShowingOrderPopupCase::OnFirstWaveEnd);
    Get<WaveStartedSignal>().Dispatch(1.f, 3);
    engine.StepFrames(30);
    const float half = bar->stagePoints[0].StageSlider->value();
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    engine.StepFrames(40);
    EXPECT_FLOAT_EQ(bar->stagePoints[0].StageSlider->value(), 1.f);
    EXPECT_FLOAT_EQ(bar->stagePoints[1].StageSlider->value(), 0.f);
    Get<WaveFinishedSignal>().Dispatch();
    EXPECT_EQ(asked.size(), 1u) << "only the first wave's end";

    Get<AttackFinishedSignal>().Dispatch();
    engine.StepFrames(60);
    EXPECT_FLOAT_EQ(bar->flagSlider->value(), 1.f);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.f) << "the bar shrinks away once the flag is full";
    c.Disconnect();
}

// A region already under way (its saved record, found by the region's id) starts the bar at the waves
// done: the real first region, one of its two waves done.
TEST_F(WaveBarTest, ARegionUnderWayIsRestoredFromItsSavedRecord) {
    Start(R"({"SavedStates":[{"Id":"state_1","DoneWavesCount":1}]})");
    Get<StartAttackSignal>().Dispatch();
    ASSERT_EQ(bar->stagePoints.size(), 1u);
    EXPECT_EQ(bar->currentStageNum, 0);
    EXPECT_EQ(bar->waveNumberText->text, "Wave 2");
    EXPECT_FLOAT_EQ(bar->stagePoints[0].StageSlider->value(), 1.f);
    EXPECT_FLOAT_EQ(Progress(), 0.5f);

    // With inactive wave objects and no record of that region, nothing is restored.
    auto waves = Waves(4);
    waves[0]->SetActive(false);
    bar->StartAttack(waves, false);
    EXPECT_EQ(bar->currentStageNum, -1);
    EXPECT_EQ(bar->waveNumberText->text, "Wave 1");
}

} // namespace
