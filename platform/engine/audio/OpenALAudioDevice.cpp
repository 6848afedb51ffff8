/*
 * Plays voices through OpenAL while a null device, `silence`, mirrors them on its own clock. Both
 * use the same voice numbers, and most calls go to both. Position and activity come from OpenAL
 * for a voice that can be heard, and from the mirror for one without a source or a usable buffer,
 * so game code sees such a voice run and end as usual. Sample buffers are shared between voices by
 * clip name and live as long as the device.
 */
#include "engine/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace engine {

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Error("OpenALAudioDevice -> Open -> no sound output could be opened");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Error("OpenALAudioDevice -> Open -> no context on the sound output");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the destructor owns the device and context; the failures above had to release them
    // by hand.
    std::unique_ptr<OpenALAudioDevice> out(new OpenALAudioDevice());
    out->device = device;
    out->context = context;
    alDistanceModel(AL_NONE); // fall-off is worked out by the audio layer
    return out;
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, both deletions
// need the context current, and the context has to go before its device is closed.
OpenALAudioDevice::~OpenALAudioDevice() {
    for (const Voice& v : voices)
        if (v.source) alDeleteSources(1, &v.source);
    for (const auto& [name, buffer] : buffers)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(static_cast<ALCcontext*>(context));
    if (device) alcCloseDevice(static_cast<ALCdevice*>(device));
}

const OpenALAudioDevice::Voice* OpenALAudioDevice::Find(int voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices.size()) return nullptr;
    return &voices[static_cast<std::size_t>(voice)];
}

int OpenALAudioDevice::CreateVoice() {
    // The mirror picks the number and the list here grows to fit it, so one index reaches the same
    // voice in both.
    const int id = silence.CreateVoice();
    if (static_cast<std::size_t>(id) >= voices.size()) voices.resize(static_cast<std::size_t>(id) + 1);
    Voice& v = voices[static_cast<std::size_t>(id)];
    v = Voice{};
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
        v.source = 0; // out of sources: this voice stays silent
        Log::Error("OpenALAudioDevice -> CreateVoice -> no more sources");
    } else {
        // Positions arrive already relative to the listener, so OpenAL must not treat them as
        // places in the world.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    return id;
}

void OpenALAudioDevice::DestroyVoice(int voice) {
    if (const Voice* v = Find(voice)) {
        if (v->source) {
            alSourceStop(v->source);
            alDeleteSources(1, &v->source);
        }
        voices[static_cast<std::size_t>(voice)] = Voice{};
    }
    silence.DestroyVoice(voice);
}

// Loads a clip's samples on first use. A failure is stored as 0 too, so a broken clip is read and
// logged once, not on every Start.
unsigned OpenALAudioDevice::BufferFor(const AudioClip& clip) {
    if (auto it = buffers.find(clip.name()); it != buffers.end()) return it->second;
    unsigned buffer = 0;
    std::string error;
    if (auto wav = clip.ReadSamples(error)) {
        alGenBuffers(1, &buffer);
        // OpenAL places only mono sounds in space; a stereo clip keeps its distance fall-off
        // through the gain but has no direction.
        const ALenum format = wav->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, wav->pcm.data(),
                     static_cast<ALsizei>(wav->pcm.size() * sizeof(std::int16_t)), wav->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
            error = "the sound output refused its samples";
        }
    }
    if (!buffer)
        Log::Error("OpenALAudioDevice -> Load clip -> " + clip.name() + ": " + error + "; playing silence");
    buffers.emplace(clip.name(), buffer);
    return buffer;
}

void OpenALAudioDevice::Start(int voice, const std::shared_ptr<AudioClip>& clip, float fromSeconds) {
    const Voice* found = Find(voice);
    if (!found || !clip) return;
    Voice& v = voices[static_cast<std::size_t>(voice)];
    const unsigned buffer = v.source ? BufferFor(*clip) : 0;
    // Started for heard voices as well, since the mirror needs the clip's length to answer for any
    // voice that turns out silent.
    silence.Start(voice, clip, fromSeconds);
    v.silent = buffer == 0;
    if (v.silent) return;
    // OpenAL rejects a new buffer on a source that is playing or paused, so it is stopped first.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(v.source, AL_SEC_OFFSET, std::max(fromSeconds, 0.f));
    alSourcePlay(v.source);
}

void OpenALAudioDevice::Stop(int voice) {
    silence.Stop(voice);
    if (const Voice* v = Find(voice); v && v->source) alSourceStop(v->source);
}

void OpenALAudioDevice::SetPaused(int voice, bool paused) {
    silence.SetPaused(voice, paused);
    const Voice* v = Find(voice);
    if (!v || !v->source || v->silent) return;
    // The state is checked because alSourcePlay would restart a source that is already playing and
    // would start one that has ended.
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(v->source);
    if (!paused && state == AL_PAUSED) alSourcePlay(v->source);
}

void OpenALAudioDevice::Seek(int voice, float seconds) {
    silence.Seek(voice, seconds);
    if (const Voice* v = Find(voice); v && v->source && !v->silent)
        alSourcef(v->source, AL_SEC_OFFSET, std::max(seconds, 0.f));
}

void OpenALAudioDevice::Apply(int voice, const VoiceSettings& s) {
    silence.Apply(voice, s);
    const Voice* v = Find(voice);
    if (!v || !v->source) return;
    alSourcef(v->source, AL_GAIN, std::max(s.gain, 0.f));
    // OpenAL accepts only a pitch above zero, so 0 or less becomes a crawl at 0.01 here, whereas
    // the mirror stands still.
    alSourcef(v->source, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.f));
    alSourcei(v->source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // OpenAL looks down -z; the game's listener looks down +z.
    alSource3f(v->source, AL_POSITION, s.position.x, s.position.y, -s.position.z);
}

// A heard voice ends when its samples do, even if the clip's length was set to something else;
// only a silent one ends by that length.
bool OpenALAudioDevice::IsActive(int voice) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    if (!v->source || v->silent) return silence.IsActive(voice);
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenALAudioDevice::Position(int voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0.f;
    if (!v->source || v->silent) return silence.Position(voice);
    ALfloat seconds = 0.f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// OpenAL advances its own sources, so only the mirror's clock needs the frame time.
void OpenALAudioDevice::Step(float realSeconds) {
    silence.Step(realSeconds);
}

} // namespace engine
