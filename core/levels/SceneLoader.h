// The loading scene's loader: loads the main scene additively, waits for remote configuration, applies
// the region configuration one region a frame, waits for the SDK, runs the preloads and unloads the
// loading scene. Both waits share one budget of 10 s of real time, so loading always ends.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/levels/StateRemoteInfo.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Scene;
}
class ProgressBar;
class IRemoteInitializator;

class SceneLoader : public engine::Component {
public:
    static constexpr float MaxLoadingTime = 10.f;
    static constexpr const char* MainSceneName = "MainScene";
    static constexpr const char* LoadingSceneName = "LoadingScene";

    // Editor data.
    ProgressBar* loadingBar = nullptr;
    std::string defaultLevelConfig; // the built-in region configuration text
    bool isEditorLoader = false;
    bool isStartingFromMainScene = false;

    IRemoteInitializator* remoteInitializator = nullptr; // found at run time
    float loadingTime = 0.f;

    // Parsed once per process; only a text that parsed is kept.
    static inline std::vector<StateRemoteInfo> StatesConfig;
    static inline bool IsFirstInit = true;
    // Where the kept configuration came from: "remote", "default", or empty.
    static inline std::string StatesConfigSource;

    void Awake() override;

    // The built-in text (assets/Resources/Data/LevelsConfig.json).
    static std::string BuiltInLevelConfig();
    // Fills StatesConfig when it is still empty: the remote variable when the SDK is ready and it is set,
    // else the built-in text; a text that does not parse falls back to the built-in one.
    static void ReadStatesConfigIfNeed(const std::string& defaultText);
    // The first IRemoteInitializator among the scene's root objects.
    static IRemoteInitializator* FindRemoteInitializator(engine::Scene& scene);
    // Back to a fresh process (tests).
    static void ResetProcessState();

    // Progress of the last loading, for the state summary.
    static inline float LastLoadingTime = 0.f;
    static inline bool LastLoadingFinished = false;
    static inline int LastRegionsApplied = 0;

private:
    engine::Routine LoadingRoutine();
    void CountLoadingTime();
    void Finish(engine::Scene* mainScene);
};
