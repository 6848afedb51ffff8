#include <gtest/gtest.h>

#include "core/model/IGameModel.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "engine/GameObject.h"
#include "support/BootHarness.h"

namespace {

class LoadingSceneTest : public BootHarness {};

// The SDK ready at once, after 3 s, or never: loading ends soon after it is ready, and by 10 s of
// counted real time at the latest.
struct TimingCase {
    double sdkDelay;
    float minSeconds, maxSeconds;
};
class LoadingTiming : public BootHarness, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(LoadingTiming, EndsWhenTheSdkIsReadyOrAfterTenSecondsAtMost) {
    sdk::RemoteConfig::SetInitDelay(GetParam().sdkDelay);
    Boot(20.f);
    EXPECT_TRUE(SceneLoader::LastLoadingFinished);
    EXPECT_GE(SceneLoader::LastLoadingTime, GetParam().minSeconds);
    EXPECT_LE(SceneLoader::LastLoadingTime, GetParam().maxSeconds);
    EXPECT_EQ(SceneLoader::StatesConfigSource, "default");
    EXPECT_EQ(engine.Scenes().GetSceneByName("LoadingScene"), nullptr) << "unloaded by name";
    ASSERT_NE(di::Context::Current(), nullptr) << "the start objects came alive";
    EXPECT_FALSE(Get<IGameModel>().IsGameGoing()) << "play waits for the Play button";
    StartPlay();
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
}

INSTANTIATE_TEST_SUITE_P(SdkReady, LoadingTiming,
                         ::testing::Values(TimingCase{0.0, 0.f, 0.5f}, TimingCase{3.0, 2.9f, 3.3f},
                                           TimingCase{1e9, 9.9f, 10.3f}));

// A game paused at time scale 0 when it is lost must not hold the next loading: the budget counts real
// time and the loader sets the time scale back to 1.
TEST_F(LoadingSceneTest, APausedGameStillLoads) {
    sdk::RemoteConfig::SetInitDelay(1e9);
    engine::Time::timeScale = 0.f;
    const float took = Boot(20.f);
    EXPECT_LE(took, 10.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_NE(di::Context::Current(), nullptr);
}

// One region a frame, and the remote configuration wins over the built-in text once the SDK is ready.
TEST_F(LoadingSceneTest, AppliesTheRemoteConfigurationOneRegionAFrame) {
    sdk::RemoteConfig::LoadText(R"({"S_LEVELS_CONFIG_NEW": "[{\"Id\":\"state_1\",\"HpMultiplier\":2.5,\"WinReward\":77,\"FirstWaveEnemies\":[{\"Type\":23,\"Position\":{\"X\":1,\"Y\":0,\"Z\":30}}]},{\"Id\":\"state_2\",\"HpMultiplier\":4}]"})");
    sdk::RemoteConfig::SetInitDelay(0);
    Boot();
    EXPECT_EQ(SceneLoader::StatesConfigSource, "remote");
    EXPECT_EQ(SceneLoader::LastRegionsApplied, 2);
    auto& regions = Get<StatesManager>().States();
    EXPECT_FLOAT_EQ(regions[0]->EnemyHpMultiplier(), 2.5f);
    EXPECT_FLOAT_EQ(regions[1]->EnemyHpMultiplier(), 4.f);
    EXPECT_FLOAT_EQ(regions[2]->EnemyHpMultiplier(), 1.7f) << "a region without a record keeps the scene's values";
    EXPECT_EQ(Get<StatesManager>().States()[0]->WaveObjects().front()->transform().childCount(), 1)
        << "the record's placed enemies replace the scene's";
}

// A remote text that does not parse falls back to the built-in one; the bad text is not cached.
TEST_F(LoadingSceneTest, ABrokenRemoteConfigurationFallsBackToTheBuiltInText) {
    sdk::RemoteConfig::LoadText(R"({"S_LEVELS_CONFIG_NEW": "[{\"Id\": \"state_1\", "})");
    sdk::RemoteConfig::SetInitDelay(0);
    Boot();
    EXPECT_EQ(SceneLoader::StatesConfigSource, "default");
    EXPECT_EQ(SceneLoader::LastRegionsApplied, 5);
    EXPECT_GE(engine::Log::CountErrors("S_LEVELS_CONFIG_NEW does not parse"), 1u);
    EXPECT_FLOAT_EQ(Get<StatesManager>().States()[1]->EnemyHpMultiplier(), 1.35f);
}

// A lost region reloads "LoadingScene": a new context is built on the same data, without parsing the
// configuration again and without the first-run steps.
TEST_F(LoadingSceneTest, ALostRegionReloadsThroughTheLoadingScene) {
    sdk::RemoteConfig::SetInitDelay(0);
    Boot();
    di::Context* first = di::Context::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(SceneLoader::IsFirstInit);
    const auto configured = SceneLoader::StatesConfig.size();
    sdk::RemoteConfig::LoadText(R"({"S_LEVELS_CONFIG_NEW": "[{\"Id\":\"state_1\",\"HpMultiplier\":9}]"})");

    Get<StatesManager>().ProcessCurrentStateLose();
    engine.StepFrames(1);
    EXPECT_NE(engine.Scenes().GetSceneByName("LoadingScene"), nullptr);
    const float took = StepUntilLoaded();
    EXPECT_LT(took, 1.f);
    ASSERT_NE(di::Context::Current(), nullptr);
    EXPECT_EQ(SceneLoader::StatesConfig.size(), configured) << "parsed once per process";
    EXPECT_FLOAT_EQ(Get<StatesManager>().States()[0]->EnemyHpMultiplier(), 1.f);
    EXPECT_FALSE(Get<IGameModel>().IsGameGoing()) << "a new context waits for the Play button again";
    StartPlay();
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
    EXPECT_EQ(sdk::AdsSdk::PreloadRequests().size(), 2u) << "the extra preloads are asked for once";
}

} // namespace
