// The window backend: an SDL2 window (portrait by default) with an OpenGL 3.3 core context. The mouse is
// the finger; Escape is the back key. It draws the world's primitives, then the canvases through Dear
// ImGui draw lists, and can write the last frame as a PNG.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backends/Backend.h"
#include "engine/backends/sdl_gl/GlWorldRenderer.h"

struct SDL_Window;

namespace engine {

class SdlGlBackend : public Backend {
public:
    SdlGlBackend(int width, int height);
    ~SdlGlBackend() override;

    bool Init(Engine& engine) override;
    bool PumpEvents() override;
    float FrameSeconds() override;
    void Present() override;
    bool Screenshot(const std::string& path) override;
    bool IsHeadless() const override { return false; }

    glm::vec4 clearColor{0.42f, 0.62f, 0.36f, 1.f}; // until a camera gives its background

private:
    void Resize(int w, int h);
    void Draw(); // the world and the canvases into the back buffer
    void CollectRenderers(std::vector<DrawPrimitive>& out, glm::mat4& view, glm::mat4& projection);
    int width, height;
    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    GlWorldRenderer world;
    std::vector<DrawPrimitive> primitives;
    std::vector<unsigned char> lastFrame;
    int lastFrameW = 0, lastFrameH = 0;
    unsigned long long lastCounter = 0;
    unsigned long long nextDeadline = 0;
    long long framesPresented = 0;
    bool imguiReady = false;
    bool mouseDown = false;
};

} // namespace engine
