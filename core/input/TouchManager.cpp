#include "core/input/TouchManager.h"

#include "core/model/IGameModel.h"
#include "core/services/CoroutineExecutor.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasWalk.h"

void TouchManager::Inject(di::Injector& in) {
    model = &in.Get<IGameModel>();
    executor = &in.Get<CoroutineExecutor>();
    touchBegan = &in.Get<OnTouchBeganSignal>();
    touchMoved = &in.Get<OnTouchMovedSignal>();
    touchEnd = &in.Get<OnTouchEndSignal>();
}

void TouchManager::OnInjected() {
    engine::Input::multiTouchEnabled = false;
    mainCamera.Reset(engine::Camera::main());
    executor->StartCoroutine(Poll());
}

engine::Routine TouchManager::Poll() {
    while (true) {
        // While the game is not going touches are not read at all, so a touch in progress stays open.
        if (model->IsGameGoing() && engine::Input::touchCount() > 0) {
            const engine::Touch touch = engine::Input::GetTouch(0);
            ProcessTouch(touch.phase, glm::vec3(touch.position, 0.f));
        }
        co_await engine::NextFrame{};
    }
}

bool TouchManager::IsBlocked(glm::vec3 position) const {
    return engine::ui::RaycastHitsTagged(glm::vec2(position), DisableTouchesLayerTag);
}

void TouchManager::ProcessTouch(engine::TouchPhase phase, glm::vec3 position) {
    using engine::TouchPhase;
    position.z = 0.f;
    if (auto* camera = mainCamera.Get()) WorldTouchPosition = camera->ScreenToWorldPoint(position);

    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    // A finger lifted over a blocking element still ends the touch; a cancel there ends it too.
    if (phase != TouchPhase::Ended && IsBlocked(position)) {
        if (phase != TouchPhase::Canceled) return;
    }

    if (ends) {
        if (isTouched) touchEnd->Dispatch();
        isTouched = false;
        return;
    }
    if (phase == TouchPhase::Began) {
        isTouched = true;
        StartTouchPosition = position;
        ScreenTouchPosition = position;
        touchBegan->Dispatch();
        return;
    }
    // Moved or stationary: a finger held still reports a zero delta every frame.
    ScreenTouchDelta = position - ScreenTouchPosition;
    ScreenTouchPosition = position;
    if (isTouched) touchMoved->Dispatch();
}
