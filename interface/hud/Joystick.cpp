#include "interface/hud/Joystick.h"

#include <cmath>

#include "core/input/TouchManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "engine/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "publisher/toolkit/YuansHTPanel.h"

// The stick: the background carries the handle; the view's object stays active so that it keeps
// listening while the stick is hidden.

void JoystickView::SetUp() {
    if (background) radius = background->sizeDelta * 0.5f;
    SetActive(false);
}

void JoystickView::SetActive(bool active) {
    if (background) background->gameObject().SetActive(active);
}

bool JoystickView::IsShown() const {
    return background && background->gameObject().activeSelf();
}

void JoystickView::SetHandlePosition(const glm::vec3& input) {
    if (handle)
        handle->SetAnchoredPosition({handleRange * input.x * radius.x, handleRange * input.y * radius.y});
}

void JoystickView::ResetHandle() {
    if (handle) handle->SetAnchoredPosition({0.f, 0.f});
}

void JoystickMediator::OnRegister() {
    if (!injector->Get<RemoteConfigOptions>().EnableJoystick()) {
        View().gameObject().SetActive(false);
        return;
    }
    Listen<OnTouchBeganSignal>([this] { OnTouchBegan(); });
    Listen<OnTouchMovedSignal>([this] { OnTouchMoved(); });
    Listen<OnTouchEndSignal>([this] { OnTouchEnded(); });
    View().SetUp();
}

bool JoystickMediator::IsOverUi(glm::vec2 screenPoint) {
    static const int uiLayer = engine::LayerMask::NameToLayer("UI");
    for (const auto& hit : engine::ui::RaycastAll(screenPoint))
        if (hit.gameObject && hit.gameObject->layer == uiLayer) return true;
    return false;
}

// The first drag of this mediator's life blocks the floating video ad.
void JoystickMediator::OnTouchBegan() {
    const glm::vec3 start = injector->Get<TouchManager>().StartTouchPosition;
    if (IsOverUi({start.x, start.y})) return;
    isClicked = true;
    View().transform().SetPosition(start);
    View().SetActive(true);
    if (StartTouch) return;
    QVTOOL::YuansHTPanel::HTState(false);
    StartTouch = true;
}

// The game runs on desktops here, whose pointers move in pixels: a drag of PcDivider pixels reaches the
// rim (a phone's divider is MobileDivider).
void JoystickMediator::OnTouchMoved() {
    if (!isClicked) return;
    auto& touches = injector->Get<TouchManager>();
    glm::vec3 d = (touches.ScreenTouchPosition - touches.StartTouchPosition) / View().PcDivider;
    d.z = 0.f;
    const float squared = d.x * d.x + d.y * d.y;
    if (squared > 1.f) d /= std::sqrt(squared);
    View().SetHandlePosition(d);
}

void JoystickMediator::OnTouchEnded() {
    isClicked = false;
    View().SetActive(false);
    View().ResetHandle();
}

// Billboard

void LookAtCameraComponent::Awake() {
    mainCamera = engine::Camera::main();
}

void LookAtCameraComponent::LateUpdate() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!mainCamera) return;
    const engine::Transform& cam = mainCamera->transform();
    transform().LookAt(cam.position(), cam.up());
}
