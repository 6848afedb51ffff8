// What the program's loop needs from a backend: events (input, quit), the length of a frame, and
// presenting it. The null backend steps a simulated clock; the window backend a real one.
#pragma once
#include <string>

namespace engine {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init(Engine& engine) = 0;
    // Reads window and input events; false when the user closed the window.
    virtual bool PumpEvents() = 0;
    // Seconds the coming frame stands for.
    virtual float FrameSeconds() = 0;
    virtual void Present() {}
    // Writes the last frame as a PNG; false where the backend draws nothing.
    virtual bool Screenshot(const std::string& /*path*/) { return false; }
    virtual bool IsHeadless() const = 0;
};

} // namespace engine
