// A particle effect as the game drives it: started on activation or by Play, emitting for its duration
// (again and again when looping), its particles living out their lifetime after emission ends. The
// particles are only counted and aged here; the drawing backend shows them from this state.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/SmallBlocks.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.f; // seconds of one emission cycle
        bool loop = true;
        glm::vec4 startColor{1.f};
        float startLifetime = 5.f; // seconds each particle lives
        float startSpeed = 5.f;
        float startSize = 1.f;
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false; // on: keeps running while the game is paused
        bool playOnAwake = true;      // plays each time the object becomes active (read at the next frame)
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f; // particles a second
    };

    MainModule main;
    EmissionModule emission;

    // Each call also reaches the particle systems below this object unless `withChildren` is false.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    // Playing lasts until the last particle of a finished, non-looping cycle has died, or until Stop.
    bool isPlaying() const { return playing || AutoPlayDue(); }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !isPlaying() && !paused; }
    bool isEmitting() const { return (playing && emitting) || AutoPlayDue(); }
    float time() const { return cycleTime; }
    int particleCount() const { return static_cast<int>(ages.size()); }
    bool IsAlive(bool withChildren = true) const;

    // Moves the system on by `seconds` of its own time; Update calls it.
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Fn> void ForEach(bool withChildren, Fn&& fn);
    void PlaySelf();
    // Activation only marks the start, so a builder can still change `playOnAwake` right after adding.
    bool AutoPlayDue() const { return autoPlayPending && main.playOnAwake; }
    // Inline: every frame of every system asks, and the answer is nearly always no.
    void ResolveAutoPlay() {
        if (autoPlayPending) StartAutoPlay();
    }
    void StartAutoPlay();

    // Seconds each live particle has lived (small blocks: effects are made and dropped in battle).
    std::vector<float, small_blocks::Allocator<float>> ages;
    float cycleTime = 0.f;
    float emitDebt = 0.f;
    bool playing = false;
    bool paused = false;
    bool emitting = false;
    bool autoPlayPending = false;
};

} // namespace engine
