// Boots the real game the way the program does: the game's content registered, "LoadingScene" loaded,
// frames stepped until the loading ends and the main scene's context runs. Every test starts from a
// fresh process state (SDK, region configuration cache, time) and a fresh data folder.
#pragma once
#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "core/levels/SceneLoader.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiInput.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/remote/RemoteConfig.h"
#include "support/TempDataDir.h"

class BootHarness : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearBuffer();
        engine::Input::Reset();
        engine::Time::Reset();
        sdk::RemoteConfig::Reset();
        sdk::AdsSdk::Reset();
        sdk::Analytics::Reset();
        SceneLoader::ResetProcessState();
        ironcamp::RegisterGameContent();
    }
    void TearDown() override {
        sdk::RemoteConfig::Reset();
        SceneLoader::ResetProcessState();
        engine::Log::SetEcho(true);
    }

    // Loads the loading scene and steps until loading has ended (or `maxSeconds` of frames passed);
    // the real seconds the loading took.
    float Boot(float maxSeconds = 15.f) {
        engine.Scenes().LoadSceneAsync("LoadingScene");
        return StepUntilLoaded(maxSeconds);
    }
    float StepUntilLoaded(float maxSeconds = 15.f) {
        const float start = engine::Time::unscaledTime;
        engine.StepFrames(2); // the loading scene is there, its loader has started
        while (!(SceneLoader::LastLoadingFinished && !engine.Scenes().GetSceneByName("LoadingScene") &&
                 di::Context::Current()) &&
               engine::Time::unscaledTime - start < maxSeconds)
            engine.StepFrames(1);
        return engine::Time::unscaledTime - start;
    }
    // Steps frames until `seconds` of real (unscaled) time have passed: popups fade on real time.
    void StepSeconds(float seconds) {
        const float end = engine::Time::unscaledTime + seconds;
        while (engine::Time::unscaledTime < end)
            engine.StepFrames(1);
    }
    // Taps the HUD's Play button, as a player starts play, and lets a frame pass.
    void StartPlay() {
        ASSERT_TRUE(engine::ui::UiInput::TapButton("PlayButton"));
        engine.StepFrames(1);
    }
    template <class T> T& Get() { return di::Context::Current()->injectionBinder().Get<T>(); }

    TempDataDir dir;
    engine::Engine engine;
};
