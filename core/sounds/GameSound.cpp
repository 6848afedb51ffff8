/*
 * Plays one sound entry through one audio source, from drawing the clip to giving the object back
 * or telling the music manager. Init must come first, as it stores the entry and sets up the
 * source; Play then draws a clip and a pitch and, if asked, fades in. Update counts a pooled sound
 * down to its return and moves a tracked one with its target. For music it also watches for the
 * end, where a fade leads to StopInternal and from there to the next track. Fades in and out share
 * one tween, so a new one replaces the old.
 */
#include "core/sounds/GameSound.h"

#include <algorithm>
#include <cmath>

#include "core/options/SoundsOptions.h"
#include "core/pools/SoundsPool.h"
#include "core/sounds/MusicManager.h"
#include "core/sounds/SoundParameters.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "tween/Tweens.h"

void GameSound::Awake() {
    source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
}

void GameSound::Init(const SoundParameters& entry, int id, engine::Handle<engine::GameObject> soundTarget,
                     const SoundsOptions* soundsOptions, std::minstd_rand* randomSource) {
    // The entry is kept by address, so it must outlive this sound.
    _soundParams = &entry;
    Id = id;
    target = soundTarget;
    hasTarget = static_cast<bool>(soundTarget);
    // A position left from an earlier use is dropped, so SetFixedPosition has to come after Init.
    fixedPosition.reset();
    options = soundsOptions;
    random = randomSource;
    // A pooled sound object mostly plays the same kind again: its name is made only when the kind changes.
    if (const auto* member = EnumHelper::Find(entry.Type)) {
        if (gameObject().name() != member->name) gameObject().SetName(member->name);
    } else {
        gameObject().SetName(EnumHelper::ToName(entry.Type));
    }
    Configure();
}

void GameSound::Configure() {
    if (!_soundParams || !source) return;
    const SoundParameters& e = *_soundParams;
    // The entry's own value counts when it overrides, or when there are no shared options to take
    // one from.
    source->spatialBlend = e.OverrideSpatialBlend || !options ? e.SpatialBlend : options->SpatialBlend;
    source->maxDistance =
        static_cast<float>(e.OverrideMaxDistance || !options ? e.MaxDistance : options->MaxDistance);
    source->minDistance = 1.f;
    source->rolloffMode = engine::AudioRolloffMode::Linear; // silent at the maximum distance
    source->ignoreListenerPause = e.IgnorePause;
    source->priority = e.Priority;
    if (e.IsLoopableMusic()) {
        // Whole passes, both ends included: a range of 2 to 4 gives lo 2, hi 4 and a draw of 0 to
        // 2, so 2, 3 or 4 passes. The result is at least 1.
        const int lo = static_cast<int>(std::floor(std::min(e.LoopTimes.min, e.LoopTimes.max)));
        const int hi = static_cast<int>(std::floor(std::max(e.LoopTimes.min, e.LoopTimes.max)));
        _loopTimes = std::max(1, lo + RandomIndex(static_cast<std::size_t>(std::max(0, hi - lo) + 1)));
    }
    if (e.Loopable) {
        source->loop = true;
        source->playOnAwake = false;
    }
}

float GameSound::Random(float min, float max) {
    if (!random || min == max) return min;
    // The distribution needs its lower bound first, so a reversed range is put in order.
    std::uniform_real_distribution<float> d(std::min(min, max), std::max(min, max));
    return d(*random);
}

int GameSound::RandomIndex(std::size_t count) {
    // An empty list also gives 0, so callers check for emptiness before they index with it.
    if (count <= 1 || !random) return 0;
    std::uniform_int_distribution<std::size_t> d(0, count - 1);
    return static_cast<int>(d(*random));
}

bool GameSound::HasTarget() const { return hasTarget && target; }

void GameSound::PlaceAtTarget() {
    if (HasTarget())
        transform().SetPosition(target->transform().position());
    else if (fixedPosition)
        transform().SetPosition(*fixedPosition);
}

float GameSound::ClipLength() const { return source && source->clip ? source->clip->length() : 0.f; }

bool GameSound::IsPlaying() const { return source && source->isPlaying(); }

void GameSound::SetLoop(bool loop) {
    if (source) source->loop = loop;
}

void GameSound::Play() {
    if (!_soundParams || !source || source->isPlaying()) return;
    const SoundParameters& e = *_soundParams;
    // Named only in the error messages: no string is made for a sound that plays as it should.
    const auto typeName = [&e] { return EnumHelper::ToName(e.Type); };
    // Clips holds the preloaded variants; the preloader leaves it alone for music, which loads a
    // drawn path instead.
    if (!e.Clips.empty()) {
        source->clip = e.Clips[static_cast<std::size_t>(RandomIndex(e.Clips.size()))];
    } else {
        if (!e.IsMusic()) engine::Log::Error("GameSound -> No cached clips for Type: " + typeName());
        if (e.Paths.empty()) {
            // Nothing to draw from: the source keeps the clip it had.
            if (e.IsMusic()) engine::Log::Error("GameSound -> No clip paths for Type: " + typeName());
        } else {
            _currPathIdx = RandomIndex(e.Paths.size());
            const std::string& path = e.Paths[static_cast<std::size_t>(_currPathIdx)];
            if (auto clip = engine::AudioClip::Load(path))
                source->clip = std::move(clip);
            else
                engine::Log::Error("GameSound -> Can't load audioClip from : " + path +
                                   " for type: " + typeName());
        }
    }

    PlaceAtTarget();
    source->volume = e.Volume;
    source->pitch = Random(e.MinMaxPitch.min, e.MinMaxPitch.max);
    if (e.FadeInSound) {
        FadeIn = true;
        FadeInTime = e.SoundFadeInTime;
    }
    if (ResetPlayedLoopsCountOnStart) {
        _loopedTimes = 0;
        ResetPlayedLoopsCountOnStart = false;
    }
    if (FadeIn) {
        // An older fade must not go on writing the volume against this one.
        volumeTween.Kill();
        source->volume = 0.f;
        engine::AudioSource* s = source;
        volumeTween = tween::To<float>(*this, [s] { return s->volume; }, [s](const float& v) { s->volume = v; },
                                       e.Volume, FadeInTime)
                          .SetUpdate(true);
        FadeIn = false;
    }
    if (e.IsLoopableMusic()) {
        // Two counters running at once would count each pass twice.
        StopCoroutine(loopRoutine);
        loopRoutine = StartCoroutine(LoopCounting());
    }
    if (!source->clip) {
        // A one-shot without a clip plays nothing and goes back at once.
        if (Pool) Pool->ReturnSound(*this);
        return;
    }
    source->Play();
    if (Pool) {
        _currentPlayTime = 0.f;
        // A clip of 0.4 s goes back once more than 1.4 s of play time have passed.
        _returningToPoolTime = ClipLength() + 1.f;
    }
}

void GameSound::Update() {
    if (Pool && _returningToPoolTime > 0.f) {
        _currentPlayTime += engine::Time::deltaTime;
        if (_currentPlayTime > _returningToPoolTime) {
            Pool->ReturnSound(*this);
            return;
        }
    }
    if (!_soundParams || !source || !source->clip) return;
    // What there is to follow comes first: most sounds (one-shots at a fixed place) have nothing, and need
    // not ask the device whether they still play.
    const bool track = _soundParams->TrackPosition && HasTarget();
    const bool music = _soundParams->IsMusic();
    if (!(track || music) || !source->isPlaying()) return;
    if (track) PlaceAtTarget();
    if (music) CheckEndOfTrackFade();
}

void GameSound::CheckEndOfTrackFade() {
    if (!FadeOut) return;
    if (_soundParams->IsLoopableMusic() && _loopedTimes != _loopTimes - 1) return;
    const float length = ClipLength();
    const float position = source->time();
    if (position >= length - FadeOutTime) StartFadeOut(std::max(0.f, length - position));
}

void GameSound::StartFadeOut(float seconds) {
    // Cleared so that Update starts no second fade, and so that a Stop during this one ends the
    // sound at once.
    FadeOut = false;
    volumeTween.Kill();
    engine::AudioSource* s = source;
    volumeTween = tween::To<float>(*this, [s] { return s->volume; }, [s](const float& v) { s->volume = v; }, 0.f,
                                   seconds)
                      .OnComplete([this] { StopInternal(); });
}

void GameSound::Stop() {
    _loopedTimes = _loopTimes;
    if (FadeOut) {
        // The track ends by its fade; started now, so that it does end.
        StartFadeOut(FadeOutTime);
        return;
    }
    StopInternal();
}

void GameSound::StopInternal() {
    _loopedTimes = _loopTimes;
    volumeTween.Kill();
    if (source) source->Stop();
    StopCoroutine(loopRoutine);
    if (InformOnStop) {
        // Cleared before the call, because the manager may start this very track again, and
        // PlayMusic then sets the flag anew.
        InformOnStop = false;
        if (MusicManager) MusicManager->OnSoundStopped();
    }
}

void GameSound::PlayMusic() {
    // Configuring again draws a new number of passes for this play of a loopable track.
    Configure();
    FadeIn = true;
    FadeInTime = options ? options->TrackFadeInTime : 0.f;
    FadeOut = true;
    FadeOutTime = options ? options->TrackFadeOutTime : 0.f;
    InformOnStop = true;
    ResetPlayedLoopsCountOnStart = true;
    Play();
}

void GameSound::StopMusicImmediately() {
    FadeOut = false;
    // The manager is not told, so no next track starts from here.
    InformOnStop = false;
    StopInternal();
}

void GameSound::StopMusicAfterAttack() {
    InformOnStop = false;
    StartFadeOut(options ? options->TrackWinFadeOutTime : 0.f);
}

engine::Routine GameSound::LoopCounting() {
    for (int i = 0; i < _loopTimes; ++i) {
        const float length = ClipLength();
        co_await engine::WaitForSeconds{length};
        // The wait can end before the track wraps. At 59.2 s of a 60 s clip the pass is still
        // running, so another 0.8 + 0.5 s go by before it is counted; at 0.3 s the next pass has
        // begun and the count rises at once.
        if (source && source->time() > length * 0.5f) co_await engine::WaitForSeconds{length - source->time() + 0.5f};
        ++_loopedTimes;
    }
}

void GameSound::ResetSound() {
    volumeTween.Kill();
    if (source) {
        source->Stop();
        // Without this, a later use that finds no clip of its own would play the old one.
        source->clip.reset();
    }
    StopAllCoroutines();
    _currentPlayTime = 0.f;
    _returningToPoolTime = -1.f;
}

void GameSound::OnDisable() { volumeTween.Kill(); }
