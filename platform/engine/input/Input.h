// What the player's fingers, mouse and keys did, as read by game code during a frame. The state changes
// only at the start of a frame (from what the backend fed in), so every component sees the same picture
// and a "Down" or "Up" holds for exactly that one frame. Positions are screen pixels, origin bottom left.
#pragma once
#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f}; // since the previous frame
    float deltaTime = 0.f;        // real seconds since the touch last changed
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // With multi-touch off only the first finger down is reported; later fingers are ignored.
    static inline bool multiTouchEnabled = true;

    static int touchCount();
    // Touch `index` in the order the fingers went down; a default touch when out of range.
    static Touch GetTouch(int index);

    static glm::vec3 mousePosition();           // z is 0
    static bool GetMouseButton(int button);     // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button); // pressed this frame
    static bool GetMouseButtonUp(int button);   // released this frame

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();

    // Forgets every finger, button, key and queued event (a fresh engine does this by itself).
    static void Reset();
};

} // namespace engine
