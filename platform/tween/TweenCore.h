// The state every running tween and sequence shares: timing, loops, ease, target lifetime and call-backs.
// Game code holds tweens through the handles of Tween.h; the manager and sequences own these cores.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Handle.h"
#include "engine/SmallBlocks.h"
#include "tween/Ease.h"

namespace tween {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class SequenceCore;

class Core {
public:
    virtual ~Core() = default;
    Core() = default;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Settings.
    std::string id;
    const void* targetKey = nullptr;            // what Kill(target) matches
    engine::Handle<engine::Trackable> lifetime; // the tween dies silently when this reads empty
    bool hasLifetime = false;
    float delay = 0.f;
    float duration = 0.f;
    int loops = 1; // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    float period = 0.f;
    float timeScale = 1.f;
    bool independentUpdate = false; // real (unscaled) time
    bool autoKill = true;
    bool relative = false;

    // Call-backs: kept apart and made with the first one set, as most tweens have none and the update
    // walks every tween.
    enum class Hook { Start, Update, StepComplete, Complete, Kill };
    void SetHook(Hook hook, engine::Callback<void()> fn);
    const engine::Callback<void()>& HookOf(Hook hook) const;

    // State.
    bool active = true; // false once killed
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool inSequence = false;
    SequenceCore* holder = nullptr; // the sequence this tween sits in (while it lives)
    float position = 0.f; // time since the tween began, delay included
    int completedLoops = 0;
    float loopPosition = -1.f; // inside the current loop; below 0 before its first step
    // Up to this loop-local time a step forward within the loop has nothing to do but move the clock
    // (a time line waiting for its next item); minus infinity when unknown.
    float idleUntil = -std::numeric_limits<float>::infinity();
    // Below this `position` a step does nothing but move the clock and look at the target's life (a time
    // line waiting for its next item): the manager steps it so, without Advance. Minus infinity when not
    // known; every change of state or setting puts it back there.
    float wakeAt = -std::numeric_limits<float>::infinity();

    float FullDuration() const {
        if (loops < 0) return std::numeric_limits<float>::infinity();
        return delay + duration * static_cast<float>(loops);
    }
    // The handle is read again only once some lifetime changed since it was last seen live (a tween's
    // walk asks several times a step; game code between frames kills and pools many objects).
    bool TargetGone() const {
        if (!hasLifetime || liveSeen == engine::Lifetime::changes) return false;
        if (!lifetime) return true;
        liveSeen = engine::Lifetime::changes;
        return false;
    }
    // The target was handed a new handle: read it at the next check.
    void ForgetLiveSeen() { liveSeen = kNeverSeen; }
    // A setting or the play state changed from outside (a handle): the sequence holding this tween, if
    // any, looks at all of its time line again.
    void Touched();

    // Moves forward to `to` seconds since the tween began, firing call-backs on the way.
    void Advance(float to);
    // Advance(to) for a top-level tween: below `wakeAt` the step is Advance's own for a tween that waits
    // (the life check, then the clock), taken without the call.
    void Step(float to) {
        if (!(to < wakeAt)) {
            Advance(to);
            return;
        }
        if (TargetGone()) {
            Kill(true);
            return;
        }
        position = to;
        loopPosition = (to - delay) - duration * static_cast<float>(completedLoops);
    }
    // Puts the tween at `to` without call-backs (rewinding inside sequences and yoyo loops).
    void Seek(float to);
    // Back to its beginning, as before its first step (start values kept).
    void Rewind();
    // Kills it: on-kill fires unless the target is gone or `silent`.
    void Kill(bool silent = false);
    // Jumps to its end (call-backs fire), then kills it if it auto-kills.
    void CompleteNow();

protected:
    // Called once, when the tween leaves its delay: capture start values.
    virtual void OnFirstStart() {}
    // Applies loop-local time `local` (0..duration), reached from `previous` (-1 when the loop just began).
    virtual void ApplyLoop(float previous, float local, int loopIndex, bool callbacks) = 0;
    // A new loop begins (restart loops rewind what the previous one did).
    virtual void OnLoopBegin(int /*loopIndex*/) {}
    virtual void OnKilled() {}
    bool Reversed(int loopIndex) const { return loopType == LoopType::Yoyo && loopIndex % 2 == 1; }
    bool Fire(const engine::Callback<void()>& fn); // false once the tween must stop
    // Fire(HookOf(hook)), without the call when the tween has no call-backs at all (most have none).
    bool FireHook(Hook hook) {
        if (hooks) return Fire(hooks->at[static_cast<int>(hook)]);
        return StillOn();
    }
    // Fire of an empty call-back: false (the tween killed at once) when it is dead or its target gone.
    bool StillOn() {
        if (!active) return false;
        if (TargetGone()) {
            Kill(true);
            return false;
        }
        return true;
    }
    // Fire of a call-back nothing can replace or free while it runs (a running time line's items).
    bool FireFixed(const engine::Callback<void()>& fn);

    void ForgetWake() { wakeAt = -std::numeric_limits<float>::infinity(); }

private:
    void Finish();
    // After a step that leaves the tween waiting inside its loop: the first `position` at which Advance
    // would do more than the waiting step. Most steps leave nothing to wait for (the next item is already
    // due), which the first test tells without the call.
    void FindWake() {
        if (idleUntil > loopPosition) FindWakeAhead();
    }
    void FindWakeAhead();

    static constexpr std::uint64_t kNeverSeen = ~std::uint64_t{0};
    mutable std::uint64_t liveSeen = kNeverSeen; // Lifetime::changes when the target was last seen live

    struct Hooks {
        engine::Callback<void()> at[5];
    };
    struct FreeHooks {
        void operator()(Hooks* h) const noexcept;
    };
    std::unique_ptr<Hooks, FreeHooks> hooks;
};

// One value driven from a start to an end: the kinds read their start when the tween leaves its delay
// and write the value for an eased progress (plus whole loops done, for incremental loops).
class TweenerCore : public Core {
protected:
    void ApplyLoop(float previous, float local, int loopIndex, bool callbacks) override;
    // Writes the value for an eased progress; false once there is nothing to write to.
    virtual bool ApplyValue(float /*eased*/, int /*loopsDone*/) { return false; }
    // Whether a write would reach anything (skips the ease when not).
    virtual bool CanApply() const { return false; }
};

// Makes a tween core from the small-block lists (tweens come and go every frame).
template <class T, class... Args> std::shared_ptr<T> MakeCore(Args&&... args) {
    return std::allocate_shared<T>(engine::small_blocks::Allocator<T>{}, std::forward<Args>(args)...);
}

// Puts a time line's items in the order of their starts. Most time lines are built in order, and all are
// short: an insertion sort keeps equal starts in the order they were placed, as a stable sort would,
// without taking a buffer.
template <class Items> void SortByStart(Items& items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!(items[i].start < items[i - 1].start)) continue;
        auto moving = std::move(items[i]);
        std::size_t j = i;
        for (; j > 0 && moving.start < items[j - 1].start; --j)
            items[j] = std::move(items[j - 1]);
        items[j] = std::move(moving);
    }
}

// A time line's step within one loop: forwards (call-backs fire unless seeking) or back (a seek back, or a
// yoyo loop's way back, where call-backs never fire).
template <class Forward, class Backward>
void StepTimeLine(float previous, float local, float duration, bool reversed, Forward&& forward,
                  Backward&& backward) {
    if (!reversed) {
        if (previous > local)
            backward(previous, local);
        else
            forward(previous, local);
        return;
    }
    const float from = previous < 0.f ? duration : duration - previous;
    backward(from, duration - local);
}

// Tweens and call-backs placed on one time line; it owns the tweens placed in it.
class SequenceCore : public Core {
public:
    struct Item {
        float start = 0.f;
        std::shared_ptr<Core> tween; // or
        engine::Callback<void()> callback;
    };

    void Append(const std::shared_ptr<Core>& t);
    void Join(const std::shared_ptr<Core>& t);
    void Insert(float at, const std::shared_ptr<Core>& t);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(engine::Callback<void()> fn);
    void InsertCallback(float at, engine::Callback<void()> fn);
    using Items_ = std::vector<Item, engine::small_blocks::Allocator<Item>>;
    const Items_& Items() const { return items; }
    ~SequenceCore() override;
    // Something outside the walk moved an item back (a handle rewound a tween on the time line).
    void ForgetDone() {
        done = 0;
        idleUntil = -std::numeric_limits<float>::infinity();
        ForgetWake();
    }

protected:
    void OnFirstStart() override;
    void ApplyLoop(float previous, float local, int loopIndex, bool callbacks) override;
    void OnLoopBegin(int loopIndex) override;
    void OnKilled() override;

private:
    bool Accepts(const std::shared_ptr<Core>& t, const char* step);
    void Place(float at, const std::shared_ptr<Core>& t);
    bool Forward(float previous, float to, bool callbacks);
    void Backward(float previous, float to);

    Items_ items;
    // Items before this one are through for the current loop: killed tweens, tweens at their end,
    // call-backs passed. The forward walk starts here; every way back in time (a backward walk, a new
    // loop, a jump, a handle touching an item) sets it to 0.
    std::size_t done = 0;
    float lastTweenStart = 0.f;
    // Forward walks in progress: a kill meanwhile leaves the items in place (the walk may be inside one
    // of them) and the outermost walk lets them go.
    int walking = 0;
};

} // namespace detail
} // namespace tween
