/*
 * Opens the SDL window with its OpenGL context, feeds input to the engine, paces the frames and
 * draws them. Init sets things up in dependency order: window, context, world renderer, then ImGui
 * with its fonts; the destructor undoes that in reverse. Draw renders the 3-D primitives first and
 * the canvases over them through ImGui, and serves both Present and Screenshot. The stored width
 * and height become drawable pixels once Init succeeds, and Resize keeps them equal to the Screen
 * size that the canvas drawing relies on.
 */
#include "engine/backends/sdl_gl/SdlGlBackend.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <GL/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image_write.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/backends/sdl_gl/CanvasDrawer.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The atlas keeps a pointer to its glyph ranges until it is built: they live as long as the process.
ImVector<ImWchar> glyphRanges;

// The glyphs the font atlas holds: the basic Latin range, and every character of the texts the game
// ships (scenes and text resources), rather than whole scripts it might never show.
void CollectShippedGlyphs(ImFontGlyphRangesBuilder& glyphs) {
    glyphs.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
    const std::filesystem::path root = Resources::AssetsDir();
    std::error_code ec;
    // A missing or unreadable folder sets the error code instead of throwing, and its loop ends.
    // Characters that occur in neither the shipped texts nor the default range get no glyph.
    for (const char* folder : {"scenes", "Resources"}) {
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string ext = it->path().extension().string();
            if (ext != ".json" && ext != ".txt" && ext != ".csv" && ext != ".xml") continue;
            if (auto text = FileSystem::ReadAllText(it->path())) glyphs.AddText(text->c_str(), text->c_str() + text->size());
        }
    }
}
} // namespace

// These are the requested window units; Init replaces them with the drawable's pixels.
SdlGlBackend::SdlGlBackend(int w, int h) : width(w), height(h) {}

SdlGlBackend::~SdlGlBackend() {
    // Each step checks its own handle because Init may have stopped halfway. ImGui's OpenGL part
    // and the world's buffers go while the context still exists, and the context goes before its
    // window.
    if (imguiReady) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (glContext) {
        world.Shutdown();
        SDL_GL_DeleteContext(glContext);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

bool SdlGlBackend::Init(Engine&) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SdlGlBackend -> Init -> ") + SDL_GetError());
        return false;
    }
    // SDL reads these when the window and context are created, so they have to be set beforehand.
    // Version 3.3 core matches the `#version 330` of the shaders.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("Ironcamp", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("SdlGlBackend -> Init -> no window: ") + SDL_GetError());
        return false;
    }
    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        Log::Error(std::string("SdlGlBackend -> Init -> no OpenGL 3.3 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window, glContext);
    // Asks for vsync; FrameSeconds does its own waiting in case the swap does not block.
    SDL_GL_SetSwapInterval(1);
    // Needs the context made current just above.
    if (!world.Init()) return false;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its window layout to a settings file.
    io.IniFilename = nullptr;
    ImFontGlyphRangesBuilder glyphs;
    CollectShippedGlyphs(glyphs);
    // BuildRanges appends a list that ends in 0, so ranges left from an earlier run would end the
    // list too soon.
    glyphRanges.clear();
    glyphs.BuildRanges(&glyphRanges);
    // The first font that exists is used. If none does, ImGui falls back on its built-in font.
    for (const char* font : kFonts)
        if (FileSystem::Exists(font)) {
            ImFontConfig config;
            io.Fonts->AddFontFromFileTTF(font, 28.f, &config, glyphRanges.Data);
            // Glyphs the first font lacks (Chinese texts) come from the second one.
            if (FileSystem::Exists(kCjkFont)) {
                // Merging adds to the font loaded just before, so the order of the two calls
                // matters.
                ImFontConfig merge;
                merge.MergeMode = true;
                io.Fonts->AddFontFromFileTTF(kCjkFont, 28.f, &merge, glyphRanges.Data);
            }
            break;
        }
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330");
    imguiReady = true;
    InstallCanvasTextMeasure();

    int w = 0, h = 0;
    // On a high-DPI display the drawable has more pixels than the window has units, so its size is
    // asked for separately.
    SDL_GL_GetDrawableSize(window, &w, &h);
    Resize(w, h);
    Application::isHeadless = false;
    // Frame timing starts here, which keeps the loading above out of the first frame.
    lastCounter = SDL_GetPerformanceCounter();
    return true;
}

// Without an engine or a main camera, the list, both matrices and the clear colour stay as they
// were; Draw passes in an empty list and identity matrices, so only the canvases show.
void SdlGlBackend::CollectRenderers(std::vector<DrawPrimitive>& out, glm::mat4& view, glm::mat4& projection) {
    Engine* engine = Engine::TryCurrent();
    Camera* camera = Camera::main();
    if (!engine || !camera) return;
    view = camera->worldToCameraMatrix();
    projection = camera->projectionMatrix();
    const glm::vec4 bg = camera->backgroundColor;
    clearColor = bg;
    for (Renderer* r : engine->FindObjectsOfType<Renderer>()) {
        if (!r->IsDrawn()) continue;
        glm::vec3 scale = r->size;
        switch (r->shape) {
        case PrimitiveShape::Sphere: scale = glm::vec3(r->size.x); break;
        // The capsule mesh is 2 units tall, so its height is halved: a size of 1.8 gives a scale
        // of 0.9. Round shapes take their depth from x.
        case PrimitiveShape::Capsule: scale = {r->size.x, r->size.y * 0.5f, r->size.x}; break;
        case PrimitiveShape::Cylinder:
        case PrimitiveShape::Cone: scale = {r->size.x, r->size.y, r->size.x}; break;
        // The plane mesh has no height, and a y scale of 1 keeps the matrix invertible for the
        // shader's normals.
        case PrimitiveShape::Plane: scale = {r->size.x, 1.f, r->size.z}; break;
        default: break;
        }
        // Read from the right: the unit mesh is scaled, moved to the centre, then placed by the
        // object's transform. The size therefore does not stretch the centre offset.
        glm::mat4 model = r->transform().localToWorldMatrix() * glm::translate(glm::mat4(1.f), r->center) *
                          glm::scale(glm::mat4(1.f), scale);
        out.push_back({r->shape, model, r->color});
    }
    // A line's segments are thin flat boxes along their direction.
    for (LineRenderer* line : engine->FindObjectsOfType<LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->material().color.a <= 0.f) continue;
        const auto points = line->WorldPositions();
        // Starts at the second point, so a line with fewer than two points draws nothing.
        for (std::size_t i = 1; i < points.size(); ++i) {
            const glm::vec3 d = points[i] - points[i - 1];
            const float length = glm::length(d);
            // Nearly equal points give no direction, and dividing by their distance would spoil
            // the matrix.
            if (length < 1e-4f) continue;
            const glm::vec3 x = d / length;
            // The box's width axis is level and at right angles to the segment. For a vertical
            // segment the cross product vanishes, so the world's z axis stands in. A segment along
            // x gets z as its width axis and y as its thin one.
            glm::vec3 z = glm::cross(x, glm::vec3(0.f, 1.f, 0.f));
            z = glm::length(z) < 1e-4f ? glm::vec3(0.f, 0.f, 1.f) : glm::normalize(z);
            const glm::vec3 y = glm::cross(z, x);
            // The axes are the matrix columns, and the origin is the midpoint because the box mesh
            // is centred.
            glm::mat4 model(glm::vec4(x, 0.f), glm::vec4(y, 0.f), glm::vec4(z, 0.f),
                            glm::vec4((points[i] + points[i - 1]) * 0.5f, 1.f));
            model = model * glm::scale(glm::mat4(1.f), glm::vec3(length, 0.03f, line->width));
            out.push_back({PrimitiveShape::Box, model, line->material().color});
        }
    }
}

void SdlGlBackend::Resize(int w, int h) {
    // A size of at least 1 keeps later divisions by it defined.
    width = std::max(w, 1);
    height = std::max(h, 1);
    Screen::SetSize(width, height);
}

bool SdlGlBackend::PumpEvents() {
    SDL_Event e;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window, &winW, &winH);
    // Mouse events come in window units with y down, while the game expects pixels with y up. In a
    // 600-unit-high window with 1200 pixels the factor is 2, and a click at y 100 arrives as 1200
    // - 200 = 1000.
    const float sx = static_cast<float>(width) / static_cast<float>(std::max(winW, 1));
    const float sy = static_cast<float>(height) / static_cast<float>(std::max(winH, 1));
    auto toScreen = [&](int x, int y, float& ox, float& oy) {
        ox = static_cast<float>(x) * sx;
        oy = static_cast<float>(height) - static_cast<float>(y) * sy;
    };
    while (SDL_PollEvent(&e)) {
        // ImGui sees each event first, including those the switch ignores.
        ImGui_ImplSDL2_ProcessEvent(&e);
        float x = 0, y = 0;
        switch (e.type) {
        // Leaves at once; events behind the quit stay in the queue.
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0, h = 0;
                SDL_GL_GetDrawableSize(window, &w, &h);
                Resize(w, h);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Application::isFocused = false;
                // A release outside the window may not reach us, so input still held is cancelled
                // now.
                InputFeed::CancelAll();
                if (auto* en = Engine::TryCurrent()) en->SendApplicationFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // A minimised window is the desktop's app in the background.
                if (auto* en = Engine::TryCurrent()) en->SendApplicationPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                if (auto* en = Engine::TryCurrent()) en->SendApplicationPause(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Application::isFocused = true;
                if (auto* en = Engine::TryCurrent()) en->SendApplicationFocus(true);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown = true;
            toScreen(e.button.x, e.button.y, x, y);
            InputFeed::MouseDown(x, y);
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only as a drag, while the left button is held.
            if (!mouseDown) break;
            toScreen(e.motion.x, e.motion.y, x, y);
            InputFeed::MouseMove(x, y);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press seen here is dropped, so the feed gets no MouseUp without
            // its MouseDown.
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
            mouseDown = false;
            toScreen(e.button.x, e.button.y, x, y);
            InputFeed::MouseUp(x, y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated down events; only the first is passed on.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE)
                e.type == SDL_KEYDOWN ? InputFeed::KeyDown(KeyCode::Escape) : InputFeed::KeyUp(KeyCode::Escape);
            break;
        default: break;
        }
    }
    return true;
}

float SdlGlBackend::FrameSeconds() {
    // Cap at the target frame rate when vsync does not hold us back. Frames start on a fixed schedule
    // (each deadline one period after the last), so waits rounded to whole milliseconds do not add up:
    // the rate is the target on average. A frame that ran long starts the schedule again.
    const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto period = static_cast<unsigned long long>(freq / rate);
    // Zero means that no schedule exists yet, so the first deadline is one period after the last
    // measured time.
    if (nextDeadline == 0) nextDeadline = lastCounter + period;
    unsigned long long now = SDL_GetPerformanceCounter();
    while (now < nextDeadline) {
        const double left = static_cast<double>(nextDeadline - now) / freq;
        // Rounds up, so 4.2 ms left becomes a wait of 5. The deadline itself does not move, which
        // makes the next wait shorter by the excess.
        SDL_Delay(static_cast<Uint32>(std::ceil(left * 1000.0)));
        now = SDL_GetPerformanceCounter();
    }
    nextDeadline += period;
    // With a period of 16, a deadline of 100 and now at 110, the next deadline stays 116 and the
    // delay is caught up. At 120 that one has passed too, so it becomes 136 and no burst of short
    // frames follows.
    if (now > nextDeadline) nextDeadline = now + period;
    const double elapsed = static_cast<double>(now - lastCounter) / freq;
    lastCounter = now;
    // Returns the measured time, not the period. The cap turns a stall of 3 seconds into a step of
    // 0.25.
    return static_cast<float>(std::clamp(elapsed, 0.0, 0.25));
}

void SdlGlBackend::Present() {
    Draw();
    ++framesPresented;
    SDL_GL_SwapWindow(window);
}

void SdlGlBackend::Draw() {
    glViewport(0, 0, width, height);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Cleared rather than rebuilt, so the list keeps its memory from frame to frame.
    primitives.clear();
    glm::mat4 view(1.f), projection(1.f);
    CollectRenderers(primitives, view, projection);
    world.Draw(primitives, view, projection, glm::normalize(glm::vec3(-0.4f, -1.f, 0.3f)));

    // ImGui's two backends prepare their input and device state before NewFrame, and the canvases
    // can only be drawn after it.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawCanvases();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool SdlGlBackend::Screenshot(const std::string& path) {
    if (framesPresented == 0) {
        Log::Error("SdlGlBackend -> Screenshot -> no frame was drawn yet");
        return false;
    }
    // Nothing has moved since the last frame was shown: it is drawn again, off screen, and read back.
    // Frames that nobody photographs are never read back.
    Draw();
    lastFrameW = width;
    lastFrameH = height;
    lastFrame.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read before any swap, because the back buffer's content is undefined after one. Draw alone
    // does not swap, so the window keeps showing the last frame.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame.data());
    const int stride = lastFrameW * 4;
    std::vector<unsigned char> flipped(lastFrame.size());
    // OpenGL returns the bottom row first and a PNG starts at the top. With 3 rows, row 0 is taken
    // from row 2.
    for (int y = 0; y < lastFrameH; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * stride],
                    &lastFrame[static_cast<std::size_t>(lastFrameH - 1 - y) * stride], stride);
    if (!stbi_write_png(path.c_str(), lastFrameW, lastFrameH, 4, flipped.data(), stride)) {
        Log::Error("SdlGlBackend -> Screenshot -> cannot write " + path);
        return false;
    }
    return true;
}

} // namespace engine
