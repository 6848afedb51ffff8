/*
 * Moves one shared record per popup through the lists as its scene loads, shows and unloads. A
 * request reuses a loaded or loading record of its type or starts LoadRoutine, ActivateScene
 * announces the popup, and UnloadSceneView takes it down through UnloadRoutine. Dialogs also sit
 * in DialogPopupsOrder, whose front is the one started; the entries behind it only hold a type and
 * parameters until DropFromQueue reaches them. Records are compared by pointer, so the queue's
 * front must be the very record that is loading or shown.
 */
#include "core/views/ViewsManager.h"

#include <algorithm>
#include <string>

#include "core/debug/Debugger.h"
#include "core/services/CoroutineExecutor.h"
#include "core/signals/Signals.h"
#include "core/types/ShowTowerBuyPopupModel.h"
#include "di/Injector.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SmallBlocks.h"

namespace {

// A record comes and goes with its popup: from the small-block lists.
ViewsManager::InfoPtr NewSceneViewInfo(SceneViewType type, std::any parameters, bool activateOnLoaded) {
    return std::allocate_shared<SceneViewInfo>(engine::small_blocks::Allocator<SceneViewInfo>(), type,
                                               std::move(parameters), activateOnLoaded);
}

void Erase(std::vector<ViewsManager::InfoPtr>& list, const ViewsManager::InfoPtr& info) {
    std::erase(list, info);
}

// Despite the name the record stays in the list; the caller gets a shared copy, or null when no
// record has that type.
ViewsManager::InfoPtr TakeFirstOfType(std::vector<ViewsManager::InfoPtr>& list, SceneViewType type) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i->Type == type; });
    return it == list.end() ? nullptr : *it;
}

} // namespace

void ViewsManager::Inject(di::Injector& in) {
    executor = &in.Get<CoroutineExecutor>();
    loaded = &in.Get<OnSceneViewLoadedSignal>();
    unloadingStarted = &in.Get<OnSceneViewUnloadingStartedSignal>();
    unloaded = &in.Get<OnSceneViewUnloadedSignal>();
    // A tower point in the buy mode asks for its popup through this signal (the battle holds no popup
    // manager); the model is copied into the popup's parameter.
    if (auto* towerBuy = in.TryGet<ShowTowerBuyPopupSignal>())
        towerBuyRequests = towerBuy->AddListener([this](const ShowTowerBuyPopupModel& model) {
            // The signal's model is const, so a copy is made, and it is tracked before it goes
            // into the queue, where it may wait behind another dialog.
            ShowTowerBuyPopupModel request = model;
            request.Track();
            ShowDialogPopup(SceneViewType::TowerBuyPopup, std::move(request));
        });
}

void ViewsManager::ShowDialogPopup(SceneViewType type, std::any parameters) {
    if (DialogPopupsOrder.empty()) {
        DialogPopupsOrder.push_back(ActivatePreloadedOrLoadScene(type, std::move(parameters)));
        return;
    }
    // Only a placeholder: nothing loads until its turn comes.
    DialogPopupsOrder.push_back(NewSceneViewInfo(type, std::move(parameters), true));
}

// Bypasses the dialog queue, so it can appear over a dialog.
void ViewsManager::ShowNotificationPopup(SceneViewType type, std::any parameters) {
    ActivatePreloadedOrLoadScene(type, std::move(parameters));
}

// The record parks in LoadedSceneViews with empty parameters until a show request supplies them.
void ViewsManager::PreloadDialogPopup(SceneViewType type) {
    LoadSceneViewAsync(NewSceneViewInfo(type, std::any{}, false));
}

ViewsManager::InfoPtr ViewsManager::ActivatePreloadedOrLoadScene(SceneViewType type, std::any parameters) {
    if (auto info = TakeFirstOfType(LoadedSceneViews, type)) {
        info->Parameters = std::move(parameters);
        ActivateScene(info);
        return info;
    }
    if (auto info = TakeFirstOfType(LoadingSceneViews, type)) {
        // LoadRoutine holds this same record and reads the flag after the load, so a preload still
        // under way turns into a shown popup without a second load.
        info->ActivateOnLoaded = true;
        info->Parameters = std::move(parameters);
        return info;
    }
    auto info = NewSceneViewInfo(type, std::move(parameters), true);
    LoadSceneViewAsync(info);
    return info;
}

void ViewsManager::LoadSceneViewAsync(const InfoPtr& info) {
    LoadingSceneViews.push_back(info);
    // The record must already be in LoadingSceneViews here, since both the routine and the
    // fallback take it out again. In the fallback Scene stays null, so such a popup can only be
    // closed by type.
    if (!executor || !executor->StartCoroutine(LoadRoutine(info)).Running()) {
        // No routine runner (a context without its root object): the record is answered at once.
        Erase(LoadingSceneViews, info);
        if (info->ActivateOnLoaded)
            ActivateScene(info);
        else
            LoadedSceneViews.push_back(info);
    }
}

// The record is taken by value so that the coroutine keeps it alive across its waits; a reference
// could dangle after the first one.
engine::Routine ViewsManager::LoadRoutine(InfoPtr info) {
    const std::string name(SceneViewTypeName(info->Type));
    std::string failure;
    if (engine::SceneRegistry::Find(name)) {
        auto op = engine::Engine::Current().Scenes().LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        while (!op->isDone)
            co_await engine::NextFrame{};
        if (op->failed) failure = op->error;
        // This load's own scene: the same popup may be loaded more than once.
        else if (!(info->Scene = engine::Engine::Current().Scenes().GetSceneByHandle(op->sceneHandle)))
            failure = "Scene gone after loading: " + name;
        else
            info->SceneHandle = op->sceneHandle;
    } else {
        failure = "No popup scene " + name;
        // Waiting a frame lets the request finish first: ShowDialogPopup queues the record only
        // after the load call returns, and DropFromQueue has to find it at the front.
        co_await engine::NextFrame{};
    }
    Erase(LoadingSceneViews, info);
    if (!failure.empty()) {
        // A dialog that cannot be shown gives its turn to the next one: nothing waits on it.
        Debugger::LogError("ViewsManager -> LoadSceneViewAsync -> " + failure);
        DropFromQueue(info);
        co_return;
    }
    if (info->ActivateOnLoaded)
        ActivateScene(info);
    else
        LoadedSceneViews.push_back(info);
}

// Erasing does nothing for a record that comes straight from loading. The signal goes last, so
// listeners find the popup already in ActiveSceneViews.
void ViewsManager::ActivateScene(const InfoPtr& info) {
    Erase(LoadedSceneViews, info);
    ActiveSceneViews.push_back(info);
    if (loaded) loaded->Dispatch(*info);
}

void ViewsManager::RemovePopup(const engine::GameObject& sceneObject) {
    engine::Scene* scene = sceneObject.scene();
    if (!scene) return;
    for (auto& info : ActiveSceneViews)
        if (info->Scene && info->SceneHandle == scene->handle()) {
            // The copy is needed because UnloadSceneView erases the list element that info refers
            // to; the loop must also end here, as its iterators are no longer valid.
            UnloadSceneView(InfoPtr(info));
            return;
        }
}

void ViewsManager::RemovePopup(SceneViewType type) {
    if (auto info = TakeFirstOfType(ActiveSceneViews, type)) UnloadSceneView(info);
}

void ViewsManager::DropFromQueue(const InfoPtr& info) {
    if (DialogPopupsOrder.empty() || DialogPopupsOrder.front() != info) return;
    DialogPopupsOrder.erase(DialogPopupsOrder.begin());
    if (!DialogPopupsOrder.empty()) {
        InfoPtr next = DialogPopupsOrder.front();
        // The placeholder is replaced by the record actually used, which may be a preloaded one.
        // If the placeholder stayed, closing the popup would not match the front and the queue
        // would stop.
        DialogPopupsOrder.front() = ActivatePreloadedOrLoadScene(next->Type, std::move(next->Parameters));
    }
}

void ViewsManager::UnloadSceneView(const InfoPtr& info) {
    if (!info) return;
    // The next dialog starts before this one is announced as unloading; for a notification this
    // changes nothing in the queue.
    DropFromQueue(info);
    Erase(ActiveSceneViews, info);
    if (unloadingStarted) unloadingStarted->Dispatch(*info);
    if (!executor || !executor->StartCoroutine(UnloadRoutine(info)).Running()) {
        if (unloaded) unloaded->Dispatch(*info);
    }
}

engine::Routine ViewsManager::UnloadRoutine(InfoPtr info) {
    // This very scene, not the first of its name: a second copy of the popup may be loaded. Looked up by
    // handle, so that a scene that went some other way is not touched.
    engine::Scene* scene =
        info->Scene ? engine::Engine::Current().Scenes().GetSceneByHandle(info->SceneHandle) : nullptr;
    // Cleared before the wait, so nobody reading the record meanwhile reaches a scene that is
    // going away; listeners of the unloaded signal get it without a scene.
    info->Scene = nullptr;
    info->SceneHandle = 0;
    if (scene) {
        auto op = engine::Engine::Current().Scenes().UnloadSceneAsync(*scene);
        while (!op->isDone)
            co_await engine::NextFrame{};
    } else {
        // Keeps the routine running past its start; had it ended at once, UnloadSceneView would
        // take it for not started and send the unloaded signal a second time.
        co_await engine::NextFrame{};
    }
    if (unloaded) unloaded->Dispatch(*info);
}
