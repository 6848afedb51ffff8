#include "tween/TweenManager.h"

#include <algorithm>

#include "engine/Time.h"
#include "tween/Tween.h"

namespace tween {

TweenManager::TweenManager() {
    order = 0;
}

TweenManager& TweenManager::Current() {
    static TweenManager instance;
    instance.AttachIfNeeded();
    return instance;
}

void TweenManager::AttachIfNeeded() {
    if (attached) return;
    if (auto* engine = engine::Engine::TryCurrent()) {
        engine->AddSystem(this);
        attached = engine;
    }
}

void TweenManager::Add(std::shared_ptr<detail::Core> tween) {
    if (!tween) return;
    if (updating > 0)
        added.push_back(std::move(tween));
    else
        tweens.push_back(std::move(tween));
}

void TweenManager::OnAfterRoutines() {
    Update(engine::Time::deltaTime, engine::Time::unscaledDeltaTime);
}

void TweenManager::OnEngineShutdown() {
    // The engine's objects are gone: nothing may be called back.
    for (auto& t : tweens)
        t->Kill(true);
    for (auto& t : added)
        t->Kill(true);
    if (updating > 0) { // a walk may still be inside one of them
        for (auto* list : {&tweens, &added})
            for (auto& t : *list)
                retired.push_back(std::move(t));
    }
    tweens.clear();
    added.clear();
    goneSeen = 0;
    attached = nullptr;
    timeScale = 1.f;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++updating;
    std::size_t gone = 0;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        detail::Core* t = tweens[i].get(); // the list keeps it while the walk runs (see `retired`)
        if (!t->active || t->inSequence) {
            ++gone;
            continue;
        }
        if (!t->playing) continue;
        const float step = (t->independentUpdate ? unscaledDeltaTime : deltaTime) * t->timeScale * timeScale;
        if (step <= 0.f) continue; // a stopped clock stops the tween, even one that has not begun
        t->Step(t->position + step);
    }
    --updating;
    goneSeen = gone;
    Compact();
}

void TweenManager::Compact() {
    if (updating > 0) return;
    retired.clear();
    // Every walk passes over dead entries (and ones placed on a time line), so they may wait: the list is
    // squeezed (which moves every entry behind the first dead one) once the last update met a quarter of
    // it dead, not each time some tween ends.
    if (goneSeen * 4 >= tweens.size()) {
        tweens.erase(std::remove_if(
                         tweens.begin(), tweens.end(),
                         [](const std::shared_ptr<detail::Core>& t) { return !t->active || t->inSequence; }),
                     tweens.end());
        goneSeen = 0;
    }
    for (auto& t : added)
        if (t->active && !t->inSequence) tweens.push_back(std::move(t));
    added.clear();
}

template <class Match> std::size_t TweenManager::KillWhere(Match&& match, bool complete) {
    ++updating; // kills run call-backs, which may make or kill tweens
    std::size_t n = 0;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        detail::Core* t = tweens[i].get();
        if (!t->active || t->inSequence || !match(*t)) continue;
        if (complete) t->CompleteNow();
        t->Kill();
        ++n;
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        detail::Core* t = added[i].get();
        if (!t->active || t->inSequence || !match(*t)) continue;
        if (complete) t->CompleteNow();
        t->Kill();
        ++n;
    }
    --updating;
    Compact();
    return n;
}

std::size_t TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const detail::Core& t) { return t.targetKey == target; }, complete);
}

std::size_t TweenManager::KillById(std::string_view id, bool complete) {
    return KillWhere([id](const detail::Core& t) { return !t.id.empty() && t.id == id; }, complete);
}

std::size_t TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::Core&) { return true; }, complete);
}

std::size_t TweenManager::Complete(const void* target) {
    if (!target) return 0;
    ++updating;
    std::size_t n = 0;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        detail::Core* t = tweens[i].get();
        if (!t->active || t->inSequence || t->targetKey != target) continue;
        t->CompleteNow();
        ++n;
    }
    --updating;
    Compact();
    return n;
}

bool TweenManager::IsTweening(const void* target) const {
    auto live = [target](const std::shared_ptr<detail::Core>& t) {
        return t->active && !t->inSequence && t->targetKey == target && !t->TargetGone();
    };
    return std::any_of(tweens.begin(), tweens.end(), live) || std::any_of(added.begin(), added.end(), live);
}

std::size_t TweenManager::ActiveCount() const {
    auto live = [](const std::shared_ptr<detail::Core>& t) { return t->active && !t->inSequence; };
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), live) +
                                    std::count_if(added.begin(), added.end(), live));
}

void TweenManager::SetTweensCapacity(std::size_t tweeners, std::size_t sequences) {
    tweens.reserve(tweeners + sequences);
}

Sequence Sequence::Create() {
    auto core = detail::MakeCore<detail::SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(core);
}

} // namespace tween
