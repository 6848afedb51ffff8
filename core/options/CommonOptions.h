// Scene references shared by many parts: containers, HUD targets, cameras, the camp's bodies and the hero.
#pragma once
#include "core/options/BaseOptions.h"

namespace engine {
class Transform;
class GameObject;
class Camera;
class Animator;
namespace ui {
class Text;
}
} // namespace engine
namespace spline {
class PathFollower;
}
class IPlayer;

class CommonOptions : public BaseOptions {
public:
    engine::Camera* MainCamera = nullptr; // set when binding
    engine::Transform* CurrenciesContainer = nullptr;
    engine::Transform* BulletsContainer = nullptr;
    engine::Transform* CoinsPoolContainer = nullptr;
    engine::Transform* FxPoolContainer = nullptr;
    engine::Transform* SoundsContainer = nullptr;
    engine::GameObject* DroneObject = nullptr;
    engine::Transform* HardCurrencyIcon = nullptr;
    engine::Transform* SoftCurrencyIcon = nullptr;
    engine::GameObject* PlayerVirtualCamera = nullptr;
    engine::ui::Text* InterTimerText = nullptr;
    engine::GameObject* CampVirtualCamera = nullptr;
    spline::PathFollower* CampFollower = nullptr;
    engine::Transform* CampBody = nullptr;
    engine::Transform* DestroyedCampBody = nullptr;
    engine::Transform* TruckBody = nullptr;
    engine::Animator* CampAnimator = nullptr;
    engine::Animator* PlayerAnimator = nullptr;
    IPlayer* PlayerView = nullptr; // the hero's view, as the rest of the game sees him
    IPlayer* Player = nullptr;     // the same hero, as other parts see him; set by the scene builder

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "CommonOptions"; }
};
