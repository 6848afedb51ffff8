/*
 * Reads touch 0 on each frame that has a touch and turns a begin and an end over one button into a
 * press. The button found at the begin is held in a handle until the end or a cancel, and at the
 * end a second raycast decides. Install hands the one static system to the current engine and
 * remembers which engine has it.
 */
#include "engine/ui/UiPointerEvents.h"

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalk.h"

namespace engine::ui {

namespace {

class PointerSystem : public EngineSystem {
public:
    PointerSystem() { order = -900; } // after the input system
    void OnFrameStart() override {
        if (Input::touchCount() == 0) return;
        const Touch touch = Input::GetTouch(0);
        const glm::vec2 p(touch.position.x, touch.position.y);
        switch (touch.phase) {
        case TouchPhase::Began: {
            pressed.Reset();
            auto hit = Raycast(p);
            if (hit && hit->interactable) pressed.Reset(dynamic_cast<Button*>(hit->handler));
            break;
        }
        case TouchPhase::Ended: {
            Button* button = pressed.Get();
            // Cleared before Press, so the finished touch is forgotten whatever the press sets
            // off.
            pressed.Reset();
            if (!button) break;
            auto hit = Raycast(p);
            if (hit && hit->handler == button) button->Press();
            break;
        }
        case TouchPhase::Canceled: pressed.Reset(); break;
        default: break;
        }
    }
    void OnEngineShutdown() override {
        // Forgotten so that Install attaches again, even to a later engine at the same address.
        attached = nullptr;
        pressed.Reset();
    }
    Engine* attached = nullptr;

private:
    Handle<Button> pressed;
};

PointerSystem& System() {
    static PointerSystem system;
    return system;
}

} // namespace

void UiPointerEvents::Install() {
    Engine* engine = Engine::TryCurrent();
    if (!engine || System().attached == engine) return;
    System().attached = engine;
    engine->AddSystem(&System());
}

} // namespace engine::ui
