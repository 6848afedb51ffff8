/*
 * Ties a popup's view to the life of its scene. OnRegister listens for scenes loading and
 * unloading; when its own scene has loaded, Init connects the view's events and starts the view.
 * After the fade-out, ProcessHidden returns the scene to the views manager, and OnRemove drops the
 * connections.
 */
#include "interface/popups/BaseScenePopupMediator.h"

#include "core/signals/Signals.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "interface/popups/BaseScenePopupView.h"

void BaseScenePopupMediator::Inject(di::Injector& in) {
    views = &in.Get<ViewsManager>();
    sceneLoaded = &in.Get<OnSceneViewLoadedSignal>();
    sceneUnloading = &in.Get<OnSceneViewUnloadingStartedSignal>();
}

BaseScenePopupView& BaseScenePopupMediator::BasePopupView() const {
    // An unchecked cast: this mediator must be paired with a view derived from BaseScenePopupView.
    return *static_cast<BaseScenePopupView*>(GetView());
}

void BaseScenePopupMediator::OnRegister() {
    connections.emplace_back(
        sceneLoaded->AddListener([this](SceneViewInfo& info) { ProcessSceneViewLoaded(info); }));
    connections.emplace_back(
        sceneUnloading->AddListener([this](SceneViewInfo& info) { ProcessSceneViewUnloading(info); }));
}

bool BaseScenePopupMediator::IsOwnScene(const SceneViewInfo& info) const {
    const engine::Scene* own = gameObject().scene();
    // The signals report other scenes as well, so the handles are compared to pick out this
    // popup's own.
    return info.Scene && own && info.SceneHandle == own->handle();
}

void BaseScenePopupMediator::ProcessSceneViewLoaded(SceneViewInfo& info) {
    if (IsOwnScene(info)) Init(info.Parameters);
}

void BaseScenePopupMediator::Init(const std::any&) {
    BaseScenePopupView& view = BasePopupView();
    // Connected before view.Init, so a view that shows itself from there is already heard.
    connections.emplace_back(view.OnShown.Connect([this] { ProcessShown(); }));
    connections.emplace_back(view.OnHidden.Connect([this] { ProcessHidden(); }));
    view.Init();
}

void BaseScenePopupMediator::ProcessHidden() {
    engine::GameObject& sceneObject = gameObject();
    sceneObject.SetActive(false);
    views->RemovePopup(sceneObject);
}

void BaseScenePopupMediator::ProcessSceneViewUnloading(SceneViewInfo& info) {
    if (IsOwnScene(info)) OnRemove();
}

void BaseScenePopupMediator::OnRemove() {
    // Removal can come from the scene's unloading as well as from outside; the flag lets Remove
    // run once.
    if (isRemoved) return;
    Remove();
    isRemoved = true;
    connections.clear();
}
