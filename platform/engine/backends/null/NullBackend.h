// The headless backend: no window and no sound device; every frame lasts 1 / target frame rate.
#pragma once
#include "engine/backends/Backend.h"

namespace engine {

class NullBackend : public Backend {
public:
    bool Init(Engine& engine) override;
    bool PumpEvents() override { return true; }
    float FrameSeconds() override;
    bool IsHeadless() const override { return true; }

private:
    Engine* engine = nullptr;
};

} // namespace engine
