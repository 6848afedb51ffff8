// The base of every popup dialog's mediator: starts the popup when the popup manager activates its own
// scene, hands the scene back when the view has faded out, and tears down once however it is removed.
#pragma once
#include <any>
#include <vector>

#include "di/View.h"
#include "engine/Event.h"
#include "engine/SmallBlocks.h"

class BaseScenePopupView;
class SceneViewInfo;
class ViewsManager;
struct OnSceneViewLoadedSignal;
struct OnSceneViewUnloadingStartedSignal;

class BaseScenePopupMediator : public di::Mediator {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() final;

    BaseScenePopupView& BasePopupView() const;
    // The popup's start, with what its opener passed; derived mediators call this first.
    virtual void Init(const std::any& parameters);
    // Derived mediators drop what they added here.
    virtual void Remove() {}
    virtual void ProcessSceneViewLoaded(SceneViewInfo& info);
    virtual void ProcessSceneViewUnloading(SceneViewInfo& info);
    virtual void ProcessHidden();
    virtual void ProcessShown() {}

    bool IsPopupRemoved() const { return isRemoved; }

protected:
    bool IsOwnScene(const SceneViewInfo& info) const;

    ViewsManager* views = nullptr;

private:
    OnSceneViewLoadedSignal* sceneLoaded = nullptr;
    OnSceneViewUnloadingStartedSignal* sceneUnloading = nullptr;
    // Come and go with the popup's scene: from the small-block lists.
    engine::small_blocks::Vector<engine::ScopedConnection> connections;
    bool isRemoved = false;
};
