// Frame time as the game reads it. Process-wide, written by the engine each frame; `timeScale` is the
// one value game code sets (0 stops fixed steps and game-time waits).
#pragma once

namespace engine {

struct Time {
    static inline float deltaTime = 0.f;
    static inline float unscaledDeltaTime = 0.f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.f;
    static inline float maximumDeltaTime = 1.f / 3.f;
    static inline float time = 0.f;
    static inline float unscaledTime = 0.f;
    static inline float fixedTime = 0.f;
    static inline float realtimeSinceStartup = 0.f;
    static inline long frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.f;
        fixedDeltaTime = 0.02f;
        timeScale = 1.f;
        time = unscaledTime = fixedTime = realtimeSinceStartup = 0.f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

} // namespace engine
