/*
 * Keeps the process's sound output, its sources and its enabled listeners in one shared state, and
 * drives playback from it. Each frame first brings pauses up to date and moves the device's clock,
 * then, at draw time, starts the sources waiting to auto play and pushes fresh mixes to the voices
 * still sounding. A source takes a voice from the device on its first Play and keeps it through
 * Stop, until the source is destroyed or the device is swapped. Playback calls go straight to the
 * device; the frame hooks only keep the mix and pauses current.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// Gain for a distance, 1 up to the minimum. With distances 1 and 500, the logarithmic mode gives
// 1/4 = 0.25 at 4 and stays at 0.002 beyond 500. With 1 and 11, the linear mode gives 1 - 5/10 =
// 0.5 at 6 and 0 from 11 on. The small floor on the minimum matters because a minimum of 0 would
// make the logarithmic gain 0 at every other distance.
float Rolloff(const AudioSource& s, float distance) {
    const float minD = std::max(s.minDistance, 1e-3f), maxD = std::max(s.maxDistance, minD);
    if (distance <= minD) return 1.f;
    if (s.rolloffMode == AudioRolloffMode::Linear)
        return maxD > minD ? std::clamp(1.f - (distance - minD) / (maxD - minD), 0.f, 1.f) : 0.f;
    return minD / std::min(distance, maxD); // no further fall-off past the maximum distance
}

} // namespace

// Moves the output's clock at the start of a frame and hands it each source's mix after LateUpdate,
// once every object has moved.
class AudioSystem final : public EngineSystem {
public:
    static AudioSystem& Get() {
        static AudioSystem system;
        return system;
    }
    static void Attach() {
        if (auto* e = Engine::TryCurrent()) e->AddSystem(&Get()); // a no-op once attached
    }
    void OnFrameStart() override {
        // Pauses go out before the step, so a listener pause set since the last frame does not let
        // the null clock run on for this one.
        for (AudioSource* s : State().sources)
            if (s->isActiveAndEnabled()) s->SyncPause(); // the listener's pause holds from this frame on
        Audio::Device().Step(Time::unscaledDeltaTime);
    }
    void OnDraw() override {
        auto& sources = State().sources;
        auto& device = Audio::Device();
        AudioSource::Ear ear; // read once: nothing below moves the listener
        for (std::size_t i = 0; i < sources.size(); ++i) {
            AudioSource* s = sources[i];
            if (!s->isActiveAndEnabled()) continue;
            if (s->autoPlayPending) {
                // Cleared even when nothing plays: a clip assigned after this frame does not start
                // by itself until the source is enabled again.
                s->autoPlayPending = false;
                if (s->playOnAwake && s->clip) s->Play();
            }
            // A voice that is not sounding has no mix to follow: playing it again hands the mix over first.
            if (s->voice < 0 || !device.IsActive(s->voice)) continue;
            s->Sync(ear);
        }
    }
};

AudioDevice& Audio::Device() {
    return *State().device;
}

// Voice numbers have meaning only within the device that gave them, so each is forgotten here; a
// kept one could address another source's voice in the new device. A pending auto play survives
// the swap.
void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    auto& state = State();
    for (AudioSource* s : state.sources) { // their voices belong to the old output
        s->voice = -1;
        s->userPaused = s->devicePaused = false;
    }
    state.device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

bool Audio::OpenSpeakers() {
    if (Application::isHeadless) return false;
    auto device = OpenALAudioDevice::Open();
    if (!device) return false;
    SetDevice(std::move(device));
    return true;
}

AudioListener* AudioListener::Current() {
    // The list is in order of enabling, so when the front listener is disabled the next one takes
    // over.
    auto& listeners = State().listeners;
    return listeners.empty() ? nullptr : listeners.front();
}

void AudioListener::OnEnable() {
    State().listeners.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(State().listeners, this);
}

AudioSource::AudioSource() {
    State().sources.push_back(this);
}

AudioSource::~AudioSource() {
    DropVoice();
    std::erase(State().sources, this);
}

void AudioSource::DropVoice() {
    if (voice >= 0) Audio::Device().DestroyVoice(voice);
    voice = -1;
}

void AudioSource::OnEnable() {
    AudioSystem::Attach();
    autoPlayPending = true;
}

void AudioSource::OnDisable() {
    Stop();
}

// Starts the clip over on the voice it already has, or on a new one. A start time left by SetTime
// is used once: after SetTime(2) on a stopped source, this Play begins at 2 seconds and the next
// at 0. Without a clip the voice is left as it was.
void AudioSource::Play() {
    AudioSystem::Attach();
    autoPlayPending = false;
    if (!clip) return;
    auto& device = Audio::Device();
    if (voice < 0) voice = device.CreateVoice();
    userPaused = devicePaused = false;
    Sync(); // the mix is in place before the first sample
    device.Start(voice, clip, startAt);
    startAt = 0.f;
    Sync();
}

void AudioSource::Stop() {
    autoPlayPending = false;
    userPaused = devicePaused = false;
    startAt = 0.f;
    if (voice >= 0) Audio::Device().Stop(voice);
}

void AudioSource::Pause() {
    // isPlaying also holds for a source waiting to auto play, which may have no voice yet to
    // pause.
    if (!isPlaying() || voice < 0) return;
    userPaused = true;
    Sync();
}

void AudioSource::UnPause() {
    if (!userPaused) return;
    userPaused = false;
    Sync();
}

// A voice held only by the listener's pause still counts as playing, since the device keeps it
// active; one paused by its own Pause does not.
bool AudioSource::isPlaying() const {
    return (voice >= 0 && !userPaused && Audio::Device().IsActive(voice)) || AutoPlayDue();
}

float AudioSource::time() const {
    if (voice >= 0 && Audio::Device().IsActive(voice)) return Audio::Device().Position(voice);
    return startAt;
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(seconds, 0.f);
    if (voice >= 0 && Audio::Device().IsActive(voice))
        Audio::Device().Seek(voice, seconds);
    else
        startAt = seconds;
}

void AudioSource::Ear::Read() {
    read = true;
    if (AudioListener* l = AudioListener::Current()) {
        position = l->transform().position();
        inverseFacing = glm::inverse(l->transform().rotation());
    } else {
        inverseFacing = glm::inverse(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
}

void AudioSource::Sync() {
    Ear ear;
    Sync(ear);
}

void AudioSource::Sync(Ear& ear) {
    if (voice < 0) return;
    auto& device = Audio::Device();
    VoiceSettings settings;
    settings.pitch = pitch;
    settings.loop = loop;
    // The source's volume is capped at 1, but the listener's is only kept from going negative and
    // may amplify.
    float gain = mute ? 0.f : std::clamp(volume, 0.f, 1.f) * std::max(AudioListener::volume, 0.f);
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    if (blend > 0.f) {
        if (!ear.read) ear.Read();
        const glm::vec3 offset = transform().position() - ear.position;
        // Blends flat sound with distance fall-off. Volume 0.8 under listener volume 0.5 gives
        // 0.4; at blend 0.5 and a fall-off of 0.25 the factor is 0.5 + 0.5 * 0.25 = 0.625, so the
        // gain is 0.25.
        gain *= (1.f - blend) + blend * Rolloff(*this, glm::length(offset));
        settings.position = ear.inverseFacing * offset * blend;
    }
    settings.gain = lastGain = gain;
    device.Apply(voice, settings);
    SyncPause();
}

void AudioSource::SyncPause() {
    if (voice < 0) return;
    // Both reasons to pause fold into one flag, so lifting one does not resume a voice the other
    // still holds.
    const bool hold = userPaused || (AudioListener::pause && !ignoreListenerPause);
    if (hold != devicePaused) {
        Audio::Device().SetPaused(voice, hold);
        devicePaused = hold;
    }
}

} // namespace engine
