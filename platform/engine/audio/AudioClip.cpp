/*
 * Turns clip names into cached clip objects that carry a file path, a length and the wav format.
 * Load checks the cache first, then resolves the path, reads the file if there is one and settles
 * the length before storing the clip. The cache and the length settings share one set of tables,
 * so lengths must be set before the first Load of a clip to affect it.
 */
#include "engine/audio/AudioClip.h"

#include <unordered_map>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// The transparent hash, paired with std::equal_to<>, is what lets find take a string_view without
// building a string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};
struct ClipTables {
    // Looked up by the caller's view, so that playing a cached clip copies no name.
    std::unordered_map<std::string, std::shared_ptr<AudioClip>, NameHash, std::equal_to<>> clips;
    std::unordered_map<std::string, float> lengths;
    float defaultLength = AudioClip::kDefaultLength;
};
ClipTables& Tables() {
    static ClipTables tables;
    return tables;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    auto& t = Tables();
    if (auto it = t.clips.find(name); it != t.clips.end()) return it->second;
    const std::string key(name);

    const auto path = name.empty() ? std::nullopt : Resources::AssetPath("Audio/" + key + ".wav");
    // A refused name is not cached, so each further attempt logs again.
    if (!path) {
        Log::Error("AudioClip -> Load -> unsafe or empty clip name \"" + key + "\"");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->clipName = key;
    clip->file = *path;
    clip->seconds = t.defaultLength;
    if (FileSystem::Exists(*path)) {
        std::string error;
        if (auto wav = ReadWavFile(*path, true, error)) {
            clip->readable = true;
            clip->seconds = wav->Seconds();
            clip->channelCount = wav->channels;
            clip->sampleRate = wav->sampleRate;
        } else {
            Log::Error("AudioClip -> Load -> " + key + ": " + error);
        }
    }
    // Comes last so that the table wins: a 2.5 second file with a table length of 1 gives a clip
    // of 1 second.
    if (auto it = t.lengths.find(key); it != t.lengths.end()) clip->seconds = it->second;
    t.clips.emplace(key, clip);
    return clip;
}

bool AudioClip::IsLoaded(std::string_view name) {
    return Tables().clips.find(name) != Tables().clips.end();
}

std::optional<WavData> AudioClip::ReadSamples(std::string& error) const {
    if (!FileSystem::Exists(file)) {
        error = "no file " + file.string();
        return std::nullopt;
    }
    return ReadWavFile(file, false, error);
}

void AudioClip::SetLength(std::string name, float seconds) {
    Tables().lengths[std::move(name)] = seconds;
}
void AudioClip::SetDefaultLength(float seconds) {
    Tables().defaultLength = seconds;
}

// Clips still held elsewhere stay alive, but a later Load of the same name makes a separate
// object.
void AudioClip::ClearCache() {
    auto& t = Tables();
    t.clips.clear();
    t.lengths.clear();
    t.defaultLength = kDefaultLength;
}

} // namespace engine
