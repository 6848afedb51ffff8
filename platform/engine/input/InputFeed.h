// How a backend hands raw input to the engine: the window backend calls these from its event pump, the
// headless runner from its script. Events queue up and are applied at the start of the next frame, at
// most one change per finger, button and key a frame (a press and release within one frame show as a
// press, then a release on the following frame), so no tap is lost. Coordinates are screen pixels with
// the origin at the bottom left (the window backend flips its y).
#pragma once
#include "engine/input/KeyCode.h"

namespace engine {

class InputFeed {
public:
    // The finger that the left mouse button drives.
    static constexpr int kMouseFingerId = 0;

    // The mouse: the left button is also a finger (press, drag, release become Began, Moved, Ended).
    static void MouseDown(float x, float y, int button = 0);
    static void MouseMove(float x, float y);
    static void MouseUp(float x, float y, int button = 0);

    // Touches without a mouse (scripts, several fingers).
    static void TouchDown(int fingerId, float x, float y);
    static void TouchMove(int fingerId, float x, float y);
    static void TouchUp(int fingerId, float x, float y);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);

    // Focus lost: every finger is canceled, every button and key released.
    static void CancelAll();

    static std::size_t PendingEvents();
};

} // namespace engine
