// One sound object: an audio source that plays the clips of one sound entry. One-shots come from the
// sound pool and go back to it a second after their clip; controllable sounds (loops, music) live on
// and are played and stopped by id. Music tracks also count their passes and fade out at the end of
// their last one.
#pragma once
#include <optional>
#include <random>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "tween/Tween.h"

namespace engine {
class AudioSource;
}
struct SoundParameters;
class SoundsOptions;
class SoundsPool;
class MusicManager;

class GameSound : public engine::Component {
public:
    int Id = 0;
    SoundsPool* Pool = nullptr;                 // one-shots
    class MusicManager* MusicManager = nullptr; // music tracks

    // Play-and-stop settings.
    bool FadeIn = false;
    float FadeInTime = 0.f;
    bool FadeOut = false; // a fade-out at the end of the track is pending
    float FadeOutTime = 0.f;
    bool InformOnStop = false;
    bool ResetPlayedLoopsCountOnStart = true;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // `target` empty: the sound stays where it is put (`at`).
    void Init(const SoundParameters& entry, int id, engine::Handle<engine::GameObject> target,
              const SoundsOptions* options, std::minstd_rand* random);
    void SetFixedPosition(glm::vec3 at) { fixedPosition = at; }
    void Play();
    void Stop();
    void SetLoop(bool loop);
    bool IsPlaying() const;
    // Back to the state of a fresh pooled object (called when it returns to its pool).
    void ResetSound();

    // Music.
    void PlayMusic();
    void StopMusicImmediately();
    void StopMusicAfterAttack();

    const SoundParameters* Entry() const { return _soundParams; }
    engine::AudioSource* Source() const { return source; }
    int LoopTimes() const { return _loopTimes; }
    int LoopedTimes() const { return _loopedTimes; }
    float CurrentPlayTime() const { return _currentPlayTime; }
    float ReturningToPoolTime() const { return _returningToPoolTime; }
    int CurrentPathIndex() const { return _currPathIdx; }

private:
    void Configure();
    void PlaceAtTarget();
    bool HasTarget() const;
    float ClipLength() const;
    void StartFadeOut(float seconds);
    void StopInternal();
    void CheckEndOfTrackFade();
    engine::Routine LoopCounting();
    float Random(float min, float max);
    int RandomIndex(std::size_t count);

    engine::AudioSource* source = nullptr;
    const SoundParameters* _soundParams = nullptr;
    const SoundsOptions* options = nullptr;
    std::minstd_rand* random = nullptr;
    engine::Handle<engine::GameObject> target;
    bool hasTarget = false;
    std::optional<glm::vec3> fixedPosition;
    int _currPathIdx = -1;
    int _loopTimes = 0;
    int _loopedTimes = 0;
    float _currentPlayTime = 0.f;
    float _returningToPoolTime = -1.f;
    engine::RoutineHandle loopRoutine;
    tween::Tweener volumeTween;
};
