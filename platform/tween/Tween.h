// Handles on running tweens and sequences. A handle is cheap to copy and never dangles: once its tween is
// killed (or completes and auto-kills) it reads inactive and every call on it does nothing.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/Handle.h"
#include "tween/TweenCore.h"

namespace tween {

template <class Self> class TweenHandle {
public:
    bool IsActive() const { return core && core->active; }
    bool IsPlaying() const { return IsActive() && core->playing; }
    bool IsComplete() const { return core && core->complete; }
    explicit operator bool() const { return IsActive(); }

    // Length of one loop, or of every loop with the delay (endless: infinity).
    float Duration(bool includeLoops = true) const {
        return !core ? 0.f : includeLoops ? core->FullDuration() : core->duration;
    }
    float Elapsed() const { return core ? core->position : 0.f; }
    int CompletedLoops() const { return core ? core->completedLoops : 0; }
    float TimeScale() const { return core ? core->timeScale : 1.f; }
    const std::string& Id() const {
        static const std::string none;
        return core ? core->id : none;
    }

    Self& SetTimeScale(float scale) {
        return Set([&](detail::Core& c) { c.timeScale = scale; });
    }
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.f) {
        return Set([&](detail::Core& c) {
            c.ease = ease;
            c.overshoot = overshoot;
            c.period = period;
        });
    }
    Self& SetDelay(float seconds) {
        return Set([&](detail::Core& c) { c.delay = seconds > 0.f ? seconds : 0.f; });
    }
    // `count` -1 loops without end.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Set([&](detail::Core& c) {
            c.loops = count < 0 ? (c.inSequence ? 1 : -1) : (count == 0 ? 1 : count);
            c.loopType = type;
        });
    }
    // true: runs on real (unscaled) time, untouched by the game's time scale.
    Self& SetUpdate(bool independentUpdate) {
        return Set([&](detail::Core& c) { c.independentUpdate = independentUpdate; });
    }
    Self& SetId(std::string id) {
        return Set([&](detail::Core& c) { c.id = std::move(id); });
    }
    Self& SetAutoKill(bool autoKill) {
        return Set([&](detail::Core& c) { c.autoKill = autoKill; });
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        return Set([&](detail::Core& c) { c.relative = relative; });
    }
    // What Kill(target) matches.
    Self& SetTarget(const void* target) {
        return Set([&](detail::Core& c) { c.targetKey = target; });
    }
    // Ties the tween's life to an object: once the object is destroyed (or pooled) the tween dies
    // without calling anything back.
    Self& SetLink(engine::Trackable& owner) {
        return Set([&](detail::Core& c) {
            c.lifetime.Reset(&owner);
            c.hasLifetime = true;
            c.ForgetLiveSeen();
            if (!c.targetKey) c.targetKey = &owner;
        });
    }

    Self& OnStart(engine::Callback<void()> fn) {
        return Set([&](detail::Core& c) { c.SetHook(detail::Core::Hook::Start, std::move(fn)); });
    }
    Self& OnUpdate(engine::Callback<void()> fn) {
        return Set([&](detail::Core& c) { c.SetHook(detail::Core::Hook::Update, std::move(fn)); });
    }
    Self& OnStepComplete(engine::Callback<void()> fn) {
        return Set([&](detail::Core& c) { c.SetHook(detail::Core::Hook::StepComplete, std::move(fn)); });
    }
    Self& OnComplete(engine::Callback<void()> fn) {
        return Set([&](detail::Core& c) { c.SetHook(detail::Core::Hook::Complete, std::move(fn)); });
    }
    Self& OnKill(engine::Callback<void()> fn) {
        return Set([&](detail::Core& c) { c.SetHook(detail::Core::Hook::Kill, std::move(fn)); });
    }

    // Kills it; with `complete` it first jumps to its end (its call-backs fire).
    void Kill(bool complete = false) {
        if (!IsActive()) return;
        auto keep = core;
        if (complete && !keep->inSequence) keep->CompleteNow();
        keep->Kill();
    }
    void Complete() {
        if (IsActive() && !core->inSequence) {
            auto keep = core;
            keep->CompleteNow();
        }
    }
    void Pause() {
        Set([](detail::Core& c) { c.playing = false; });
    }
    void Play() {
        Set([](detail::Core& c) { c.playing = true; });
    }
    void TogglePause() {
        Set([](detail::Core& c) { c.playing = !c.playing; });
    }
    // Back to the beginning and playing (start values kept).
    void Restart() {
        Set([](detail::Core& c) {
            c.Rewind();
            c.playing = true;
        });
    }
    void Rewind() {
        Set([](detail::Core& c) {
            c.Rewind();
            c.playing = false;
        });
    }

    const std::shared_ptr<detail::Core>& GetCore() const { return core; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::Core> c) : core(std::move(c)) {}
    template <class Fn> Self& Set(Fn&& fn) {
        if (IsActive()) {
            fn(*core);
            core->Touched();
        }
        return static_cast<Self&>(*this);
    }
    std::shared_ptr<detail::Core> core;
};

// A single value tween.
class Tweener : public TweenHandle<Tweener> {
public:
    Tweener() = default;
    explicit Tweener(std::shared_ptr<detail::TweenerCore> c) : TweenHandle(std::move(c)) {}
};

// Tweens and call-backs on one time line.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    // A new, empty sequence; it starts playing on the next tween update.
    static Sequence Create();

    template <class H> Sequence& Append(const TweenHandle<H>& t) {
        if (auto* s = Seq()) s->Append(t.GetCore());
        return *this;
    }
    // Starts with the tween appended or inserted last.
    template <class H> Sequence& Join(const TweenHandle<H>& t) {
        if (auto* s = Seq()) s->Join(t.GetCore());
        return *this;
    }
    template <class H> Sequence& Insert(float atSeconds, const TweenHandle<H>& t) {
        if (auto* s = Seq()) s->Insert(atSeconds, t.GetCore());
        return *this;
    }
    Sequence& AppendInterval(float seconds) {
        if (auto* s = Seq()) s->AppendInterval(seconds);
        return *this;
    }
    Sequence& PrependInterval(float seconds) {
        if (auto* s = Seq()) s->PrependInterval(seconds);
        return *this;
    }
    Sequence& AppendCallback(engine::Callback<void()> fn) {
        if (auto* s = Seq()) s->AppendCallback(std::move(fn));
        return *this;
    }
    Sequence& InsertCallback(float atSeconds, engine::Callback<void()> fn) {
        if (auto* s = Seq()) s->InsertCallback(atSeconds, std::move(fn));
        return *this;
    }

private:
    explicit Sequence(std::shared_ptr<detail::SequenceCore> c) : TweenHandle(std::move(c)) {}
    detail::SequenceCore* Seq() const {
        return IsActive() ? static_cast<detail::SequenceCore*>(core.get()) : nullptr;
    }
};

// Any tween, as a field that may hold a tweener, a sequence or any other kind.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    template <class H> Tween(const TweenHandle<H>& t) : TweenHandle(t.GetCore()) {}
};

} // namespace tween
