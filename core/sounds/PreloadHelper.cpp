#include "core/sounds/PreloadHelper.h"

#include "core/options/SoundsOptions.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

std::map<std::string, std::shared_ptr<engine::AudioClip>>& PreloadHelper::CachedAudioClips() {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    return clips;
}

void PreloadHelper::PreloadResourcesIfNeed() {
    if (!soundsOptions) return;
    auto& cache = CachedAudioClips();
    for (SoundParameters& entry : soundsOptions->Sounds) {
        if (entry.IsMusic()) {
            // Music draws its track when it plays; the tracks' headers are read now all the same, so
            // that the first play of a track in a battle reads no file. Its samples are read by the
            // device when it plays.
            for (const std::string& path : entry.Paths) engine::AudioClip::Load(path);
            continue;
        }
        entry.Clips.clear();
        for (const std::string& path : entry.Paths) {
            auto it = cache.find(path);
            if (it == cache.end()) it = cache.emplace(path, engine::AudioClip::Load(path)).first;
            if (it->second) entry.Clips.push_back(it->second);
            if (!it->second || !it->second->hasFile()) engine::Log::Error("PreloadHelper => No clip found: " + path);
        }
    }
}
