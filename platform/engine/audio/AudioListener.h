// The ears of the scene, usually on the camera: sources are heard from its position and facing.
// `volume` scales everything; `pause` holds every source that does not ignore it.
#pragma once
#include "engine/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static inline float volume = 1.f;
    static inline bool pause = false;

    // The listener that hears: the first one enabled, or null.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
