// Loads the clips of every non-music sound before play, so that battles never load a clip, and reads
// the music tracks' headers (music still draws its track when it plays). The loaded clips are kept for
// the whole process, keyed by their path.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class AudioClip;
}
class SoundsOptions;

class PreloadHelper : public engine::Component {
public:
    SoundsOptions* soundsOptions = nullptr; // set by the scene builder

    void PreloadResourcesIfNeed();

    // Null for a path whose clip could not be loaded.
    static std::map<std::string, std::shared_ptr<engine::AudioClip>>& CachedAudioClips();
};
