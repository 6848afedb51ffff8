// Popup scenes: loads them additively, keeps them apart by state (loading, loaded but not shown, shown)
// and queues dialogs so that one is on screen at a time; the next starts as the current one begins to
// unload. A scene that fails to load (or is not part of the game) is logged and its dialog gives way to
// the next, so that no request can hold the queue.
#pragma once
#include <any>
#include <memory>
#include <vector>

#include "core/views/SceneViewInfo.h"
#include "engine/Event.h"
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
    // The head of the queue leaves it and the next queued dialog starts; nothing for any other record.
    void DropFromQueue(const InfoPtr& info);

    CoroutineExecutor* executor = nullptr;
    OnSceneViewLoadedSignal* loaded = nullptr;
    OnSceneViewUnloadingStartedSignal* unloadingStarted = nullptr;
    OnSceneViewUnloadedSignal* unloaded = nullptr;
    engine::ScopedConnection towerBuyRequests;
};
