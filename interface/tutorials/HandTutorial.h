// The hand tutorial: a hand and its drag trajectory on screen until the player's first touch. The flag
// is saved once, and a save that has it keeps them hidden.
#pragma once
#include "core/context/BaseMediator.h"
#include "core/context/BaseView.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
}
class DataManager;
class RemoteConfigOptions;
struct OnTouchBeganSignal;

class HandTutorialView : public BaseView {
public:
    engine::GameObject* hand = nullptr;
    engine::GameObject* trajectory = nullptr;
    void Hide();
    bool IsShown() const;
};

class HandTutorialMediator : public BaseMediator<HandTutorialView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void ProcessTouchBegan();
    DataManager* dataManager = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    OnTouchBeganSignal* touchBegan = nullptr;
    engine::ScopedConnection onTouch;
};
