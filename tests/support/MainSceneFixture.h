// The real main scene, loaded as the program loads it, on a fresh data folder.
#pragma once
#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "core/levels/SceneLoader.h"
#include "core/save/DataManager.h"
#include "core/save/SaveSystem.h"
#include "core/views/ViewsManager.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiInput.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/remote/RemoteConfig.h"
#include "support/TempDataDir.h"

class MainSceneFixture : public ::testing::Test {
protected:
    // Every test starts from the process state a new process has (also when one process runs them all):
    // no input, events, ads, remote configuration or region configuration left by an earlier test.
    void SetUp() override {
        engine::Input::Reset();
        sdk::Analytics::Reset();
        sdk::AdsSdk::Reset();
        sdk::RemoteConfig::Reset();
        SceneLoader::ResetProcessState();
        ironcamp::RegisterGameContent();
    }
    void TearDown() override { sdk::RemoteConfig::Reset(); }
    // Loads the main scene (again, for a rebuild) and lets the context start.
    void LoadMainScene() {
        engine.Scenes().LoadSceneAsync("MainScene");
        engine.StepFrames(3);
        ASSERT_NE(di::Context::Current(), nullptr);
    }
    // Taps the HUD's Play button, as a player starts play, and lets a frame pass.
    void StartPlay() {
        ASSERT_TRUE(engine::ui::UiInput::TapButton("PlayButton"));
        engine.StepFrames(1);
    }
    // Writes a save file, loads the scene on it and presses Play.
    void PlayFromSave(const std::string& save) {
        if (di::Context::Current()) Get<DataManager>().FlushAndWait(); // no write of the last run left
        ASSERT_TRUE(SaveSystem::Init());
        ASSERT_TRUE(engine::FileSystem::WriteAllText(SaveSystem::Path(), save));
        LoadMainScene();
        StartPlay();
    }
    template <class T> T& Get() { return di::Context::Current()->injectionBinder().Get<T>(); }
    // Popups left open are closed while the scene is still there, as a player would close them.
    void CloseOpenPopups() {
        if (!di::Context::Current()) return;
        for (int i = 0; i < 3; ++i) {
            auto& views = Get<ViewsManager>();
            while (!views.ActiveSceneViews.empty())
                views.RemovePopup(views.ActiveSceneViews.front()->Type);
            engine.StepFrames(5);
        }
    }
    // Steps frames until `seconds` of real (unscaled) time have passed: popups fade on real time.
    void StepSeconds(float seconds) {
        const float end = engine::Time::unscaledTime + seconds;
        while (engine::Time::unscaledTime < end)
            engine.StepFrames(1);
    }
    // The design events sent so far whose text starts with `prefix`.
    static std::vector<std::string> DesignEvents(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : sdk::Analytics::Events())
            if (e.value("kind", "") == "design") {
                std::string text = e.value("event", "");
                if (text.rfind(prefix, 0) == 0) out.push_back(text);
            }
        return out;
    }
    TempDataDir dir;
    engine::Engine engine;
};
