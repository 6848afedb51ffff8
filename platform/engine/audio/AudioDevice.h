// What the audio layer asks of a sound output: voices that play a clip from a position, loop or end,
// pause, and report where they are. The null device only keeps time; the OpenAL device is heard.
#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class AudioClip;

// A voice's mix, worked out by the audio layer: `gain` already holds volume, mute, the listener's volume
// and distance fall-off; `position` is relative to the listener (x right, y up, z ahead).
struct VoiceSettings {
    float gain = 1.f;
    float pitch = 1.f;
    bool loop = false;
    glm::vec3 position{0.f};
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool IsNull() const = 0;

    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void Start(int voice, const std::shared_ptr<AudioClip>& clip, float fromSeconds) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Seek(int voice, float seconds) = 0;
    virtual void Apply(int voice, const VoiceSettings& settings) = 0;
    // Started and not yet at its end (a paused voice is still active).
    virtual bool IsActive(int voice) const = 0;
    virtual float Position(int voice) const = 0;
    // Once a frame with the real time that passed.
    virtual void Step(float realSeconds) = 0;
};

} // namespace engine
