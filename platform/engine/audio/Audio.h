// The process's sound output. It starts as the null device, so headless runs and tests never open
// anything; the window program clears Application::isHeadless, asks for the speakers once at start-up
// and goes back to the null device before it exits.
#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Audio {
public:
    static AudioDevice& Device();
    // Swaps the output; every source stops and gets a fresh voice on its next Play.
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    // The real output (OpenAL). False, keeping the null device, when headless or when none opens.
    static bool OpenSpeakers();
    static void UseNullDevice() { SetDevice(nullptr); }
};

} // namespace engine
