#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
// The particle systems of an object and of everything below it, active or not, in the order
// GetComponentsInChildren lists them, walked in place: a tower's flame played at every shot makes no
// list. `fn` only changes the systems' own state, never the objects.
template <class Object, class Fn> bool AnyInChildren(Object& object, Fn&& fn) {
    for (auto& c : object.GetAllComponents())
        if (!c->IsDestroyedComponent())
            if (auto* p = ComponentAs<ParticleSystem>(c.get()); p && fn(*p)) return true;
    for (auto& child : object.children())
        if (AnyInChildren(*child, fn)) return true;
    return false;
}
} // namespace

template <class Fn> void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    AnyInChildren(gameObject(), [&fn](ParticleSystem& p) {
        fn(p);
        return false;
    });
}

void ParticleSystem::StartAutoPlay() {
    autoPlayPending = false;
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::PlaySelf() {
    autoPlayPending = false;
    if (paused) {
        paused = false;
        return;
    }
    if (playing && emitting) return;
    playing = emitting = true;
    cycleTime = 0.f;
    emitDebt = 0.f;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) {
        p.autoPlayPending = false;
        p.playing = p.paused = p.emitting = false;
        p.cycleTime = 0.f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.ages.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.ResolveAutoPlay();
        if (p.playing) p.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.ages.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const auto alive = [](const ParticleSystem& p) { return p.isPlaying() || !p.ages.empty(); };
    if (!withChildren) return alive(*this);
    return AnyInChildren(gameObject(), alive);
}

void ParticleSystem::Simulate(float seconds) {
    ResolveAutoPlay();
    if (paused || seconds <= 0.f) return;
    const float lifetime = std::max(main.startLifetime, 0.f);
    for (float& age : ages)
        age += seconds;
    // Every particle ages by the same seconds and the born are added last, so the ages never rise along
    // the list (a NaN step makes them all NaN at once: NaNs only lead it). With the oldest short of its
    // lifetime, then, none has reached it.
    if (!ages.empty() && !(ages.front() < lifetime))
        std::erase_if(ages, [lifetime](float age) { return age >= lifetime; });
    if (!playing) return;

    if (emitting) {
        const float duration = std::max(main.duration, 1e-4f);
        float emitFor = seconds;
        cycleTime += seconds;
        if (cycleTime >= duration) {
            if (main.loop) {
                cycleTime = std::fmod(cycleTime, duration);
            } else {
                emitFor -= cycleTime - duration;
                cycleTime = duration;
                emitting = false;
            }
        }
        if (emission.enabled && emission.rateOverTime > 0.f && lifetime > 0.f) {
            emitDebt += emission.rateOverTime * std::max(emitFor, 0.f);
            // The whole part by a conversion where it is exact (the debt is small and not negative),
            // without a call into the maths library every frame.
            const float whole = emitDebt >= 0.f && emitDebt < 8388608.f
                                    ? static_cast<float>(static_cast<std::int32_t>(emitDebt))
                                    : std::floor(emitDebt);
            emitDebt -= whole;
            const auto room = static_cast<std::size_t>(std::max(main.maxParticles, 0)) -
                              std::min(ages.size(), static_cast<std::size_t>(std::max(main.maxParticles, 0)));
            const std::size_t born = std::min(static_cast<std::size_t>(whole), room);
            if (born > 0) ages.insert(ages.end(), born, 0.f); // most frames of a slow rate have none
        }
    }
    if (!emitting && ages.empty()) playing = false; // a finished cycle whose particles have all died
}

void ParticleSystem::OnEnable() {
    autoPlayPending = true;
}

void ParticleSystem::OnDisable() {
    autoPlayPending = false;
    playing = paused = emitting = false;
    cycleTime = emitDebt = 0.f;
    ages.clear();
}

void ParticleSystem::Update() {
    const float dt = main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    Simulate(dt * main.simulationSpeed);
}

} // namespace engine
