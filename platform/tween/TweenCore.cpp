#include "tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace tween::detail {

namespace {
const engine::Callback<void()> kNoHook{nullptr};
}

void Core::FreeHooks::operator()(Hooks* h) const noexcept {
    h->~Hooks();
    engine::small_blocks::Free(h);
}

void Core::SetHook(Hook hook, engine::Callback<void()> fn) {
    if (!hooks) {
        if (!fn) return;
        hooks.reset(::new (engine::small_blocks::Allocate(sizeof(Hooks))) Hooks{});
    }
    hooks->at[static_cast<int>(hook)] = std::move(fn);
}

const engine::Callback<void()>& Core::HookOf(Hook hook) const {
    return hooks ? hooks->at[static_cast<int>(hook)] : kNoHook;
}

bool Core::Fire(const engine::Callback<void()>& fn) {
    if (!fn) return FireFixed(fn);
    const auto call = fn; // the call-back may replace or clear its own slot
    return FireFixed(call);
}

bool Core::FireFixed(const engine::Callback<void()>& fn) {
    if (!active) return false;
    if (TargetGone()) {
        Kill(true);
        return false;
    }
    if (fn) fn();
    if (active && TargetGone()) Kill(true);
    return active;
}

void Core::Touched() {
    ForgetWake();
    if (holder) holder->ForgetDone();
}

void Core::Advance(float to) {
    ForgetWake();
    if (!active) return;
    if (TargetGone()) {
        Kill(true);
        return;
    }
    position = to;
    if (complete || to < delay) return;
    if (!started) {
        started = true;
        OnFirstStart();
        if (!FireHook(Hook::Start)) return;
    }
    const float t = to - delay;
    bool finished = false;
    while (active) {
        const float local = t - duration * static_cast<float>(completedLoops);
        if (duration > 0.f && local < duration) {
            // Nothing in the loop before `idleUntil`: no call-back runs, so nothing can have changed
            // since the checks above, and without an update call-back the step is the clock's alone.
            if (local < idleUntil && local >= loopPosition && loopPosition >= 0.f && !hooks) {
                loopPosition = local;
                FindWake();
                return;
            }
            ApplyLoop(loopPosition, local, completedLoops, true);
            loopPosition = local;
            break;
        }
        ApplyLoop(loopPosition, duration, completedLoops, true);
        if (!active) return;
        ++completedLoops;
        loopPosition = -1.f;
        if (!FireHook(Hook::StepComplete)) return;
        if (loops >= 0 && completedLoops >= loops) {
            finished = true;
            break;
        }
        OnLoopBegin(completedLoops);
        if (duration <= 0.f) break; // an endless loop of no length: one step per update
    }
    if (!FireHook(Hook::Update)) return;
    if (finished)
        Finish();
    else
        FindWake();
}

void Core::FindWakeAhead() {
    // Advance's waiting step holds for every later `to` whose loop-local time stays below both the loop's
    // end and the next item: alive, begun, not complete, no call-backs of its own, inside a loop of some
    // length. That local time, (to - delay) - loop start, never falls as `to` grows, so the wake is the
    // first `to` reaching `until`; it is found from its estimate by looking at the floats below it (a
    // wake found too early only costs one Advance).
    if (!(idleUntil > loopPosition) || !(loopPosition >= 0.f) || !active || complete || !started || hooks ||
        !(duration > 0.f))
        return;
    const float until = std::min(duration, idleUntil);
    const float loopStart = duration * static_cast<float>(completedLoops);
    float wake = (until + loopStart) + delay;
    if (!std::isfinite(wake)) return;
    for (int tries = 0; tries < 4; ++tries) {
        const float below = std::nextafter(wake, -std::numeric_limits<float>::infinity());
        if ((below - delay) - loopStart < until) {
            wakeAt = wake;
            return;
        }
        wake = below;
    }
}

void Core::Finish() {
    ForgetWake();
    complete = true;
    if (!FireHook(Hook::Complete)) return;
    if (autoKill && !inSequence) Kill();
}

void Core::Seek(float to) {
    ForgetWake();
    if (!active) return;
    if (!started) {
        if (to < delay) {
            position = to;
            return;
        }
        started = true;
        OnFirstStart();
    }
    const float t = std::max(0.f, to - delay);
    int loop = 0;
    float local = 0.f;
    if (duration > 0.f) {
        loop = static_cast<int>(std::floor(t / duration));
        local = t - duration * static_cast<float>(loop);
        if (loops >= 0 && loop >= loops) {
            loop = loops - 1;
            local = duration;
        }
    }
    ApplyLoop(complete ? duration : loopPosition, local, loop, false);
    position = to;
    completedLoops = loop;
    loopPosition = local;
    complete = loops >= 0 && to >= FullDuration();
}

void Core::Rewind() {
    ForgetWake();
    if (!active) return;
    if (started) ApplyLoop(complete ? duration : loopPosition, 0.f, 0, false);
    position = 0.f;
    completedLoops = 0;
    loopPosition = -1.f;
    complete = false;
}

void Core::Kill(bool silent) {
    ForgetWake();
    if (!active) return;
    active = false;
    playing = false;
    OnKilled();
    // A call-back still running holds its own copy (Fire), so the hooks can go now.
    engine::Callback<void()> kill = hooks ? std::move(hooks->at[static_cast<int>(Hook::Kill)]) : nullptr;
    hooks.reset();
    if (!silent && kill && !TargetGone()) kill();
}

void Core::CompleteNow() {
    ForgetWake();
    if (!active || complete) return;
    if (loops < 0) { // an endless tween ends where it stands
        Finish();
        if (active && !autoKill) return;
        Kill();
        return;
    }
    Advance(FullDuration());
}

// --- single values ---

void TweenerCore::ApplyLoop(float, float local, int loopIndex, bool) {
    if (!CanApply()) return;
    float p = duration > 0.f ? local / duration : 1.f;
    if (Reversed(loopIndex)) p = 1.f - p;
    const int loopsDone = loopType == LoopType::Incremental ? loopIndex : 0;
    ApplyValue(Evaluate(ease, p, overshoot, period), loopsDone);
}


// --- sequences ---

bool SequenceCore::Accepts(const std::shared_ptr<Core>& t, const char* step) {
    if (started) {
        engine::Log::Warning(std::string("Sequence -> ") + step + " -> the sequence already runs; ignored");
        return false;
    }
    if (!t || !t->active || t->inSequence || t.get() == this) {
        engine::Log::Warning(std::string("Sequence -> ") + step + " -> not a free, live tween; ignored");
        return false;
    }
    return true;
}

void SequenceCore::Place(float at, const std::shared_ptr<Core>& t) {
    if (t->loops < 0) t->loops = 1; // an endless tween cannot sit on a time line
    t->inSequence = true;
    t->holder = this;
    items.push_back(Item{at, t, nullptr});
    lastTweenStart = at;
    duration = std::max(duration, at + t->FullDuration());
}

void SequenceCore::Append(const std::shared_ptr<Core>& t) {
    if (Accepts(t, "Append")) Place(duration, t);
}

void SequenceCore::Join(const std::shared_ptr<Core>& t) {
    if (Accepts(t, "Join")) Place(lastTweenStart, t);
}

void SequenceCore::Insert(float at, const std::shared_ptr<Core>& t) {
    if (Accepts(t, "Insert")) Place(std::max(0.f, at), t);
}

void SequenceCore::AppendInterval(float seconds) {
    if (!started) duration += std::max(0.f, seconds);
}

void SequenceCore::PrependInterval(float seconds) {
    if (started || seconds <= 0.f) return;
    for (auto& item : items)
        item.start += seconds;
    lastTweenStart += seconds;
    duration += seconds;
}

void SequenceCore::AppendCallback(engine::Callback<void()> fn) {
    if (!started) items.push_back(Item{duration, nullptr, std::move(fn)});
}

void SequenceCore::InsertCallback(float at, engine::Callback<void()> fn) {
    if (started) return;
    at = std::max(0.f, at);
    items.push_back(Item{at, nullptr, std::move(fn)});
    duration = std::max(duration, at);
}

void SequenceCore::OnFirstStart() {
    SortByStart(items);
}

void SequenceCore::ApplyLoop(float previous, float local, int loopIndex, bool callbacks) {
    StepTimeLine(
        previous, local, duration, Reversed(loopIndex),
        [&](float from, float to) { Forward(from, to, callbacks); },
        [&](float from, float to) { Backward(from, to); });
}

bool SequenceCore::Forward(float previous, float to, bool callbacks) {
    struct Walk {
        SequenceCore& sequence;
        explicit Walk(SequenceCore& s) : sequence(s) { ++sequence.walking; }
        ~Walk() {
            if (--sequence.walking == 0 && !sequence.active) sequence.items.clear();
        }
    } walk(*this);
    if (previous < 0.f) done = 0; // a loop begins (or the time line was rewound)
    idleUntil = -std::numeric_limits<float>::infinity();
    for (std::size_t i = done; i < items.size(); ++i) {
        const Item& item = items[i]; // stays put: the time line is fixed once it runs, and a kill waits
        if (item.start > to) break;
        if (Core* child = item.tween.get()) {
            if (child->active) {
                const float full = child->FullDuration();
                const float childTime = std::min(to - item.start, full);
                if (!child->started || childTime > child->position) {
                    if (callbacks)
                        child->Advance(childTime);
                    else
                        child->Seek(childTime);
                }
            }
            // A tween at its end is passed over from here on, as is a dead one.
            if (i == done && (!child->active || (child->started && child->position >= child->FullDuration())))
                ++done;
        } else {
            // Reached now: fired now (or passed over, when seeking); later walks begin after it.
            if (i == done) ++done;
            if (callbacks && item.start > previous && !FireFixed(item.callback)) return false;
        }
        if (!active) return false;
    }
    // Waiting for the next item: until it begins, later steps have nothing to walk.
    if (callbacks) idleUntil = done < items.size() ? items[done].start : std::numeric_limits<float>::infinity();
    return true;
}

void SequenceCore::Backward(float previous, float to) {
    ForgetDone();
    for (std::size_t i = items.size(); i-- > 0;) {
        const Item& item = items[i];
        if (!item.tween || !item.tween->active || !item.tween->started || item.start > previous) continue;
        item.tween->Seek(std::max(0.f, to - item.start));
    }
}

void SequenceCore::OnLoopBegin(int) {
    ForgetDone();
    if (loopType == LoopType::Yoyo) return;
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i].tween) items[i].tween->Rewind();
}

SequenceCore::~SequenceCore() {
    for (auto& item : items)
        if (item.tween && item.tween->holder == this) item.tween->holder = nullptr;
}

void SequenceCore::OnKilled() {
    for (auto& item : items)
        if (item.tween) {
            item.tween->Kill(true);
            item.tween->holder = nullptr;
        }
    if (walking == 0) items.clear();
}

} // namespace tween::detail
