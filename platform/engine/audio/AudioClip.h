// A sound by name, as game data names it ("Sounds/Weapons/Pistol"): its file is
// assets/Audio/<name>.wav. Its length comes from the headless length table when set there, else from
// the file, else a default, so that a run without sound files still keeps the same time. Clips are
// cached for the whole process; loading never fails for a safe name (a missing file plays silence).
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/WavFile.h"

namespace engine {

class AudioClip {
public:
    static constexpr float kDefaultLength = 1.f;

    const std::string& name() const { return clipName; }
    float length() const { return seconds; }
    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    // The file exists and its header could be read.
    bool hasFile() const { return readable; }
    const std::filesystem::path& path() const { return file; }
    // The samples, read now (the devices that play sound call it once per clip); null when unreadable.
    std::optional<WavData> ReadSamples(std::string& error) const;

    // Null (and a logged error) only for a name that is empty or would leave the audio folder.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // Whether a clip of that name was loaded (and is kept).
    static bool IsLoaded(std::string_view name);
    // The length a clip has regardless of its file; affects clips loaded afterwards.
    static void SetLength(std::string name, float seconds);
    static void SetDefaultLength(float seconds);
    static void ClearCache(); // also forgets the length table

private:
    std::string clipName;
    std::filesystem::path file;
    float seconds = kDefaultLength;
    int channelCount = 0;
    int sampleRate = 0;
    bool readable = false;
};

} // namespace engine
