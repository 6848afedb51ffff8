// The headless sound output: voices keep their playback position on the real-time clock (faster or
// slower with pitch) and end, or wrap when looping, at their clip's length. Nothing is opened or heard.
#pragma once
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    bool IsNull() const override { return true; }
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

    // The last mix handed to a voice (what would be heard).
    const VoiceSettings* Settings(int voice) const;

private:
    struct Voice {
        bool used = false, active = false, paused = false;
        float length = 0.f, time = 0.f;
        VoiceSettings settings;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    std::vector<Voice> voices;
};

} // namespace engine
