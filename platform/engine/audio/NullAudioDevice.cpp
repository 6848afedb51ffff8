/*
 * Simulates playback with a clock for each voice, without producing sound. Start takes the length
 * from the clip, Step advances the voices that are active and not paused, and the queries report
 * the result. A voice number is an index into the voice list, and calls with an unknown or freed
 * number do nothing or return an empty answer.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

NullAudioDevice::Voice* NullAudioDevice::Find(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices.size() || !voices[voice].used) return nullptr;
    return &voices[static_cast<std::size_t>(voice)];
}
const NullAudioDevice::Voice* NullAudioDevice::Find(int voice) const {
    return const_cast<NullAudioDevice*>(this)->Find(voice);
}

// Reuses the lowest free slot before growing, and slots are never removed, so the numbers of live
// voices stay valid.
int NullAudioDevice::CreateVoice() {
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (!voices[i].used) {
            voices[i] = Voice{};
            voices[i].used = true;
            return static_cast<int>(i);
        }
    voices.push_back(Voice{});
    voices.back().used = true;
    return static_cast<int>(voices.size() - 1);
}

void NullAudioDevice::DestroyVoice(int voice) {
    if (Voice* v = Find(voice)) *v = Voice{};
}

void NullAudioDevice::Start(int voice, const std::shared_ptr<AudioClip>& clip, float fromSeconds) {
    Voice* v = Find(voice);
    if (!v || !clip) return;
    v->length = std::max(clip->length(), 0.f);
    v->time = std::clamp(fromSeconds, 0.f, v->length);
    // A clip of no length never becomes active, which also keeps the fmod in Step from dividing by
    // zero.
    v->active = v->length > 0.f;
    v->paused = false;
}

void NullAudioDevice::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        v->active = v->paused = false;
        v->time = 0.f;
    }
}

void NullAudioDevice::SetPaused(int voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused && v->active;
}

void NullAudioDevice::Seek(int voice, float seconds) {
    if (Voice* v = Find(voice)) v->time = std::clamp(seconds, 0.f, v->length);
}

void NullAudioDevice::Apply(int voice, const VoiceSettings& settings) {
    if (Voice* v = Find(voice)) v->settings = settings;
}

bool NullAudioDevice::IsActive(int voice) const {
    const Voice* v = Find(voice);
    return v && v->active;
}

float NullAudioDevice::Position(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->time : 0.f;
}

const VoiceSettings* NullAudioDevice::Settings(int voice) const {
    const Voice* v = Find(voice);
    return v ? &v->settings : nullptr;
}

void NullAudioDevice::Step(float realSeconds) {
    for (Voice& v : voices) {
        if (!v.used || !v.active || v.paused) continue;
        // A negative pitch counts as 0: the voice stands still rather than running backwards.
        v.time += realSeconds * std::max(v.settings.pitch, 0.f);
        if (v.time < v.length) continue;
        if (v.settings.loop) {
            // Keeps the overshoot so loops do not drift: at 1.4 of 1.5 seconds, a step of 0.25
            // gives 1.65 and wraps to 0.15.
            v.time = std::fmod(v.time, v.length);
        } else {
            v.active = false;
            v.time = 0.f;
        }
    }
}

} // namespace engine
