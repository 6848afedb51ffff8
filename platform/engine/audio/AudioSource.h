// A sound that plays on an object: one clip at a time, with volume, pitch, looping and distance
// fall-off from the listener. Playback runs on real time (pausing the game does not pause sound).
#pragma once
#include <memory>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    void SetClip(std::string_view name) { clip = AudioClip::Load(name); }

    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    // Plays each time the object becomes active (decided at the end of that frame, so a builder can
    // still set the clip or switch it off).
    bool playOnAwake = true;
    bool ignoreListenerPause = false;
    int priority = 128;
    float spatialBlend = 0.f; // 0 heard flat, 1 fully from its position
    float minDistance = 1.f;  // full volume up to here
    float maxDistance = 500.f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    void Play(); // from the start (or from `SetTime` when set before), also when already playing
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    float time() const; // playback position, seconds
    void SetTime(float seconds);

    // The gain handed to the output on the last update, after mute, listener and distance.
    float EffectiveGain() const { return lastGain; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    friend class Audio;
    // Where the listener is, read by the first source that needs it.
    struct Ear {
        bool read = false;
        glm::vec3 position{0.f};
        glm::quat inverseFacing{1.f, 0.f, 0.f, 0.f};
        void Read();
    };
    void Sync(); // pushes this frame's mix to the output
    void Sync(Ear& ear);
    void SyncPause();
    void DropVoice();
    bool AutoPlayDue() const { return autoPlayPending && playOnAwake && clip; }

    int voice = -1;
    bool userPaused = false;
    bool devicePaused = false; // what the output was last told
    bool autoPlayPending = false;
    float startAt = 0.f;
    float lastGain = 0.f;
};

} // namespace engine
