// The sound output of the window build, on OpenAL Soft: one source per voice, one buffer per clip
// (read from its WAV file the first time it plays). A clip without a readable file is played as
// silence that still keeps time, and its error is logged once.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

class OpenALAudioDevice : public AudioDevice {
public:
    // Null (with a logged error) when no output could be opened.
    static std::unique_ptr<OpenALAudioDevice> Open();
    ~OpenALAudioDevice() override;

    bool IsNull() const override { return false; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Start(int voice, const std::shared_ptr<AudioClip>& clip, float fromSeconds) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void Seek(int voice, float seconds) override;
    void Apply(int voice, const VoiceSettings& settings) override;
    bool IsActive(int voice) const override;
    float Position(int voice) const override;
    void Step(float realSeconds) override;

private:
    OpenALAudioDevice() = default;
    unsigned BufferFor(const AudioClip& clip);
    struct Voice {
        unsigned source = 0;
        bool silent = false; // timed by `silence` instead of the source
    };
    const Voice* Find(int voice) const;

    void* device = nullptr;
    void* context = nullptr;
    std::vector<Voice> voices; // indexed like the voices of `silence`
    NullAudioDevice silence;
    std::unordered_map<std::string, unsigned> buffers; // 0: the clip could not be read
};

} // namespace engine
