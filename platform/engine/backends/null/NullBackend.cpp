/*
 * Marks the application as headless and takes frame lengths from the engine, or 1/60 second before
 * Init.
 */
#include "engine/backends/null/NullBackend.h"

#include "engine/Application.h"
#include "engine/Engine.h"

namespace engine {

bool NullBackend::Init(Engine& e) {
    engine = &e;
    Application::isHeadless = true;
    return true;
}

float NullBackend::FrameSeconds() { return engine ? engine->FrameSeconds() : 1.f / 60.f; }

} // namespace engine
