// Popup scenes: loads them additively, keeps them apart by state (loading, loaded but not shown, shown)
// and queues dialogs so that one is on screen at a time; the next starts as the current one begins to
// unload. A type whose scene is not registered is shown without a scene (logged), so that its request,
// parameters and queue place still work for whatever answers it.
#pragma once
#include <any>
#include <memory>
#include <vector>

#include "core/views/SceneViewInfo.h"
#include "engine/Routine.h"

namespace di {
class Injector;
}
namespace engine {
class GameObject;
}
class CoroutineExecutor;
struct OnSceneViewLoadedSignal;
struct OnSceneViewUnloadingStartedSignal;
struct OnSceneViewUnloadedSignal;

class ViewsManager {
public:
    using InfoPtr = std::shared_ptr<SceneViewInfo>;

    void Inject(di::Injector& in);

    void ShowDialogPopup(SceneViewType type, std::any parameters = {});
    void ShowNotificationPopup(SceneViewType type, std::any parameters = {});
    void PreloadDialogPopup(SceneViewType type);
    // Closes the shown popup whose scene holds the object; nothing when none does.
    void RemovePopup(const engine::GameObject& sceneObject);
    void RemovePopup(SceneViewType type);

    bool IsDialogQueueEmpty() const { return DialogPopupsOrder.empty(); }

    std::vector<InfoPtr> LoadingSceneViews;
    std::vector<InfoPtr> LoadedSceneViews;
    std::vector<InfoPtr> ActiveSceneViews;
    std::vector<InfoPtr> DialogPopupsOrder;

private:
    InfoPtr ActivatePreloadedOrLoadScene(SceneViewType type, std::any parameters);
    void LoadSceneViewAsync(const InfoPtr& info);
    engine::Routine LoadRoutine(InfoPtr info);
    engine::Routine UnloadRoutine(InfoPtr info);
    void ActivateScene(const InfoPtr& info);
    void UnloadSceneView(const InfoPtr& info);

    CoroutineExecutor* executor = nullptr;
    OnSceneViewLoadedSignal* loaded = nullptr;
    OnSceneViewUnloadingStartedSignal* unloadingStarted = nullptr;
    OnSceneViewUnloadedSignal* unloaded = nullptr;
};
