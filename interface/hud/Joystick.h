// The on-screen stick: where the player's drag started and how far it goes. It only draws the drag that
// the touch manager already turns into the hero's movement; a touch that starts on the HUD shows none.
// Beside it, the billboard that keeps a world object turned to the main camera.
#pragma once
#include <glm/glm.hpp>

#include "core/context/BaseView.h"
#include "engine/Component.h"
#include "interface/hud/HudMediator.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
}
} // namespace engine

class JoystickView : public BaseView {
public:
    engine::ui::RectTransform* background = nullptr;
    engine::ui::RectTransform* handle = nullptr;
    float handleRange = 1.f;
    glm::vec2 radius{0.f};
    float PcDivider = 75.f;
    float MobileDivider = 1.f;

    void SetUp();
    void SetActive(bool active);
    bool IsShown() const;
    void SetHandlePosition(const glm::vec3& input);
    void ResetHandle();
};

class JoystickMediator : public HudMediator<JoystickView> {
public:
    void OnRegister() override;

    bool isClicked = false;
    bool StartTouch = false;

private:
    void OnTouchBegan();
    void OnTouchMoved();
    void OnTouchEnded();
    // The pointer is over an element of the interface (an object on the "UI" layer).
    static bool IsOverUi(glm::vec2 screenPoint);
};

class LookAtCameraComponent : public engine::Component {
public:
    engine::Camera* mainCamera = nullptr;
    void Awake() override;
    void LateUpdate() override;
};
