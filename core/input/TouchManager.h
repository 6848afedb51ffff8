// Turns the first finger on the screen into began / moved / ended signals and keeps the touch's start,
// current and world positions for the listeners. Touches that begin or move over interface elements
// tagged "DisableTouchesLayer" are not play input. Polled once a frame while the game is going.
#pragma once
#include <glm/vec3.hpp>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/input/Input.h"

namespace di {
class Injector;
}
namespace engine {
class Camera;
}
class IGameModel;
class CoroutineExecutor;
struct OnTouchBeganSignal;
struct OnTouchMovedSignal;
struct OnTouchEndSignal;

class TouchManager {
public:
    static constexpr const char* DisableTouchesLayerTag = "DisableTouchesLayer";

    void Inject(di::Injector& in);
    // Single touch only, the main camera, and the polling routine on the shared runner.
    void OnInjected();

    bool IsTouched() const { return isTouched; }
    glm::vec3 StartTouchPosition{0.f};
    glm::vec3 ScreenTouchPosition{0.f};
    glm::vec3 ScreenTouchDelta{0.f};
    glm::vec3 WorldTouchPosition{0.f};

    // One touch with its phase and screen position (pixels, origin bottom left).
    void ProcessTouch(engine::TouchPhase phase, glm::vec3 position);

private:
    engine::Routine Poll();
    bool IsBlocked(glm::vec3 position) const;

    bool isTouched = false;
    engine::Handle<engine::Camera> mainCamera;
    IGameModel* model = nullptr;
    CoroutineExecutor* executor = nullptr;
    OnTouchBeganSignal* touchBegan = nullptr;
    OnTouchMovedSignal* touchMoved = nullptr;
    OnTouchEndSignal* touchEnd = nullptr;
};
