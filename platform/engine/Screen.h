// The screen (window or phone) in pixels; the backend sets it, headless runs keep the default portrait size.
#pragma once

namespace engine {

struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpi = 160.f;
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }
};

} // namespace engine
