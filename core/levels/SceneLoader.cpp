/*
 * Runs the start-up sequence as a coroutine begun in Awake and spread over frames, with a progress
 * bar fed by elapsed real time. The order matters: the main scene must be loaded before its
 * components can be searched, and remote configuration is awaited before a region text is chosen.
 * The parsed regions and the first-run flag are static, so a later loader in the same process
 * reuses them and skips the one-time setup. Scenes are looked up again by name after the coroutine
 * has been suspended, because a pointer from an earlier frame may be stale.
 */
#include "core/levels/SceneLoader.h"

#include "core/debug/Debugger.h"
#include "core/levels/IRemoteInitializator.h"
#include "core/remote/DVR.h"
#include "core/services/GlobalConfigHelper.h"
#include "core/services/ProgressBar.h"
#include "core/sounds/PreloadHelper.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/remote/RemoteConfig.h"
#include "tween/TweenManager.h"

namespace {

// Kept for the whole process: the extra preloads are asked for whenever the SDK becomes ready, also
// after the loader that subscribed has gone.
engine::Connection sdkInitialisedForPreloads;
engine::Connection bannerLoaded;

// Reached directly from Awake when the SDK is ready by then, otherwise from its Initialized event.
void PreloadExtraAds() {
    sdk::AdsSdk::PreloadExtraRewardedVideo("init_rewarded");
    sdk::AdsSdk::PreloadExtraInterstitial("init_inter");
}

} // namespace

void SceneLoader::Awake() {
    // A loader runs only when both flags agree; with one set and the other clear it destroys its
    // object before any subscription or coroutine starts.
    if (isStartingFromMainScene != isEditorLoader) {
        engine::Destroy(&gameObject());
        return;
    }
    // The flag is cleared near the end of LoadingRoutine, so a first loading that failed leaves it
    // set and this block runs again. That is why the old banner connection is dropped first and
    // the SDK subscription is made only when none is connected.
    if (IsFirstInit) {
        engine::Application::targetFrameRate = 60;
        bannerLoaded.Disconnect();
        bannerLoaded = sdk::AdsSdk::BannerLoaded().Connect([] { GlobalConfigHelper::IsBannerLoaded = true; });
        if (sdk::RemoteConfig::IsInitialized())
            PreloadExtraAds();
        else if (!sdkInitialisedForPreloads.Connected())
            sdkInitialisedForPreloads = sdk::RemoteConfig::Initialized().Connect([] { PreloadExtraAds(); });
    }
    StartCoroutine(LoadingRoutine());
}

void SceneLoader::CountLoadingTime() {
    // Real time: a game paused at time scale 0 must not hold the loading forever.
    loadingTime += engine::Time::unscaledDeltaTime;
    LastLoadingTime = loadingTime;
    // The bar shows the share of the time budget used, not the work done: 2.5 s of 10 gives 0.25.
    if (loadingBar) loadingBar->UpdageProgress(loadingTime / MaxLoadingTime);
}

std::string SceneLoader::BuiltInLevelConfig() {
    auto text = engine::Resources::LoadText("Data/LevelsConfig.json");
    if (!text) Debugger::LogError("SceneLoader -> No built-in region configuration at Data/LevelsConfig.json");
    return text.value_or("");
}

void SceneLoader::ReadStatesConfigIfNeed(const std::string& defaultText) {
    // A configuration kept from an earlier loading wins, even if the remote variable has changed
    // since.
    if (!StatesConfig.empty()) return;
    std::string error;
    if (sdk::RemoteConfig::IsInitialized()) {
        const std::string remote = DVR::LEVELS_CONFIG_NEW();
        if (!DVR::IsUnset(remote)) {
            // An empty array parses successfully but holds no regions, so emptiness is tested too
            // and leads to the built-in text.
            if (ParseStatesConfig(remote, StatesConfig, error) && !StatesConfig.empty()) {
                StatesConfigSource = "remote";
                return;
            }
            Debugger::LogError("SceneLoader -> S_LEVELS_CONFIG_NEW does not parse (" +
                               (error.empty() ? std::string("no records") : error) + "); using the built-in text");
        }
    }
    // Otherwise a remote parse error could be reported as the reason the built-in text failed.
    error.clear();
    if (ParseStatesConfig(defaultText, StatesConfig, error) && !StatesConfig.empty()) {
        StatesConfigSource = "default";
        return;
    }
    StatesConfig.clear();
    Debugger::LogError("SceneLoader -> The built-in region configuration does not parse (" +
                       (error.empty() ? std::string("no records") : error) + "); the regions keep their scene values");
}

// Looks only at components on the root objects, in root order; children are not searched. Gives
// null when none implements the interface.
IRemoteInitializator* SceneLoader::FindRemoteInitializator(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        for (auto& component : root->GetAllComponents())
            if (auto* found = dynamic_cast<IRemoteInitializator*>(component.get())) return found;
    return nullptr;
}

void SceneLoader::ResetProcessState() {
    StatesConfig.clear();
    StatesConfigSource.clear();
    IsFirstInit = true;
    LastLoadingTime = 0.f;
    LastLoadingFinished = false;
    LastRegionsApplied = 0;
    // Dropping both connections lets the next first loading subscribe afresh.
    sdkInitialisedForPreloads.Disconnect();
    bannerLoaded.Disconnect();
}

engine::Routine SceneLoader::LoadingRoutine() {
    auto& scenes = engine::Engine::Current().Scenes();
    engine::Time::timeScale = 1.f; // a reload after a lost region may come from a paused game
    loadingTime = 0.f;
    LastLoadingFinished = false;
    LastRegionsApplied = 0;

    if (!isStartingFromMainScene) {
        // Additive loading keeps the loading scene, and this coroutine with it, alive while the
        // main scene comes in.
        auto op = scenes.LoadSceneAsync(MainSceneName, engine::LoadSceneMode::Additive);
        while (!op->isDone) {
            CountLoadingTime();
            co_await engine::NextFrame{};
        }
        // Ending here leaves LastLoadingFinished false and the loading scene in place.
        if (op->failed) {
            engine::Log::Error("SceneLoader -> Can't load " + std::string(MainSceneName) + ": " + op->error);
            co_return;
        }
    }
    engine::Scene* mainScene = scenes.GetSceneByName(MainSceneName);
    // New objects belong to the main scene from now on, not to the loading scene that goes away.
    if (mainScene) scenes.SetActiveScene(mainScene);

    while (!sdk::RemoteConfig::IsInitialized()) {
        CountLoadingTime();
        // Time spent loading the scene counts too: if that took 7 s, about 3 s remain for this
        // wait. After that the built-in text is used unless a configuration is already kept.
        if (loadingTime > MaxLoadingTime) break;
        co_await engine::NextFrame{};
    }

    remoteInitializator = mainScene ? FindRemoteInitializator(*mainScene) : nullptr;
    if (remoteInitializator) {
        ReadStatesConfigIfNeed(defaultLevelConfig);
        if (StatesConfig.empty()) {
            Debugger::LogError("SceneLoader -> No remote states config data loaded");
        } else {
            // A copy, because the loop suspends between records and a change to the static list
            // meanwhile would invalidate the iteration.
            const std::vector<StateRemoteInfo> records = StatesConfig;
            for (const StateRemoteInfo& record : records) {
                // The main scene may have gone meanwhile (a quit); then there is nothing to apply to.
                if (!scenes.GetSceneByName(MainSceneName)) co_return;
                remoteInitializator->InitRemoteStateInfo(record);
                ++LastRegionsApplied;
                CountLoadingTime();
                // One record a frame spreads the work; five regions take at least five frames.
                co_await engine::NextFrame{};
            }
        }
    }

    while (!sdk::RemoteConfig::IsInitialized() && loadingTime <= MaxLoadingTime) {
        CountLoadingTime();
        co_await engine::NextFrame{};
    }

    if (IsFirstInit) {
        tween::TweenManager::Current().SetTweensCapacity(1000, 200);
        // From here on banner events no longer set IsBannerLoaded through this connection.
        bannerLoaded.Disconnect();
        GlobalConfigHelper::PreviousSceneName = LoadingSceneName;
        IsFirstInit = false;
    }

    mainScene = scenes.GetSceneByName(MainSceneName);
    PreloadHelper* preload = nullptr;
    if (mainScene)
        for (engine::GameObject* root : mainScene->GetRootGameObjects())
            if ((preload = root->GetComponent<PreloadHelper>())) break;
    if (preload)
        preload->PreloadResourcesIfNeed();
    else
        engine::Log::Error("SceneLoader -> No preloadHelper");
    Finish(mainScene);
}

// Started from the main scene, there is no loading scene to unload, so the component is told
// directly and only the loader's object is destroyed. Otherwise the loading scene is unloaded.
void SceneLoader::Finish(engine::Scene* mainScene) {
    LastLoadingFinished = true;
    engine::Log::Info("SceneLoader -> loading done after " + std::to_string(loadingTime) + " s");
    if (isStartingFromMainScene) {
        if (mainScene && remoteInitializator) remoteInitializator->ProcessSceneUnloaded(LoadingSceneName);
        engine::Destroy(&gameObject());
        return;
    }
    engine::Engine::Current().Scenes().UnloadSceneAsync(LoadingSceneName);
}
