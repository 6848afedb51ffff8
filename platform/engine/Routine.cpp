/*
 * Runs coroutines in steps. Start runs a routine to its first wait; each Resume pass then tests
 * the waits of the live entries and resumes the innermost frame of those that are ready. While a
 * step runs, the thread-local `current` names its entry, which is how a wait or a nested routine
 * records itself there. Stopping only sets a flag: frames are destroyed in Compact, which is
 * called only while no Resume pass is under way.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
thread_local RoutineEntry* current = nullptr;

// A routine may start another in the middle of its own step, which nests Advance. Without putting
// `previous` back, the outer routine's next wait would not reach its own entry.
struct CurrentScope {
    RoutineEntry* previous;
    explicit CurrentScope(RoutineEntry* e) : previous(current) { current = e; }
    ~CurrentScope() { current = previous; }
};
} // namespace

namespace detail {
RoutineEntry* CurrentRoutineEntry() { return current; }

void SetWait(RoutineWait wait) {
    if (current) current->wait = std::move(wait);
}

// The deadline is fixed when the wait begins: at time 10, a wait of 0.5 gives `until` 10.5. The
// frame is kept so that even a wait of 0 seconds lasts into a later frame.
WaitAwaiter MakeWait(RoutineWait::Kind kind, double seconds, std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = kind;
    w.frame = Time::frameCount;
    if (kind == RoutineWait::Kind::GameTime) w.until = static_cast<double>(Time::time) + seconds;
    if (kind == RoutineWait::Kind::RealTime) w.until = static_cast<double>(Time::realtimeSinceStartup) + seconds;
    w.predicate = std::move(predicate);
    return WaitAwaiter{std::move(w)};
}

// Returning the child's handle starts it at once, without another level of resume on the stack.
// The awaiter that owns the child lives in the parent's frame, so destroying the parent destroys
// the child too.
std::coroutine_handle<> ChildAwaiter::await_suspend(Routine::handle_type parent) noexcept {
    child.promise().continuation = parent;
    if (current) current->leaf = child;
    return child;
}
} // namespace detail

// A finished child hands control straight back to its parent, which becomes the leaf again. The
// outermost frame has no continuation: it marks the entry done and returns to Advance, staying
// suspended until Compact destroys it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(handle_type h) noexcept {
    auto next = h.promise().continuation;
    if (next) {
        if (current) current->leaf = next;
        return next;
    }
    if (current) current->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("Routine -> unhandled exception in a routine");
    std::abort();
}

bool RoutineHandle::Running() const {
    auto e = entry.lock();
    return e && !e->done && !e->stopped;
}

void RoutineHandle::Stop() {
    if (auto e = entry.lock()) e->stopped = true;
    entry.reset();
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineEntry* RoutineScheduler::CurrentEntry() { return current; }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner, std::weak_ptr<Lifetime> ownerLifetime) {
    if (!routine.valid()) return {};
    auto entry = std::allocate_shared<RoutineEntry>(small_blocks::Allocator<RoutineEntry>{});
    entry->top = entry->leaf = routine.Release();
    entry->owner = owner;
    // Read before the move below empties `ownerLifetime`.
    entry->ownerRecord = ownerLifetime.lock().get();
    entry->ownerLifetime = std::move(ownerLifetime);
    // Listed before its first step, so that StopAllOf and StopAll already reach it during that
    // step.
    entries.push_back(entry);
    Advance(*entry);
    if (entry->done && depth == 0) Compact();
    return RoutineHandle(entry);
}

void RoutineScheduler::Advance(RoutineEntry& entry) {
    CurrentScope scope(&entry);
    entry.running = true;
    entry.wait.kind = RoutineWait::Kind::None; // set anew by the wait it stops at, if any
    if (entry.wait.predicate) entry.wait.predicate = nullptr;
    entry.leaf.resume();
    entry.running = false;
}

void RoutineScheduler::Resume(bool endOfFrame) {
    ++depth;
    // Routines started during this pass have already run their first part; they are first tested
    // in the next pass.
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Entries leave the list only in Compact, outside any pass; a routine started meanwhile may move
        // the list's pointers but not the entries.
        RoutineEntry* entry = entries[i].get();
        if (entry->done || entry->stopped) continue;
        if (entry->owner) {
            // An owner given with an empty lifetime counts as gone, so such a routine gets no
            // further than its first part. A null owner skips the test.
            if (entry->ownerLifetime.expired() || !entry->ownerRecord || !entry->ownerRecord->alive) {
                entry->stopped = true;
                continue;
            }
        }
        auto& w = entry->wait;
        bool ready = false;
        using K = RoutineWait::Kind;
        if (endOfFrame) {
            ready = w.kind == K::EndOfFrame;
        } else {
            switch (w.kind) {
            case K::None: ready = true; break;
            // A wait begun in frame 7 is over in frame 8, however many passes frame 7 has.
            case K::NextFrame: ready = Time::frameCount > w.frame; break;
            case K::EndOfFrame: ready = false; break;
            // The margin absorbs rounding, so a clock a hair short of `until` does not cost
            // another frame.
            case K::GameTime: ready = static_cast<double>(Time::time) >= w.until - 1e-6 && Time::frameCount > w.frame; break;
            case K::RealTime:
                ready = static_cast<double>(Time::realtimeSinceStartup) >= w.until - 1e-6 && Time::frameCount > w.frame;
                break;
            // With an empty predicate WaitUntil never ends by itself, while WaitWhile ends at the
            // next pass.
            case K::Until: ready = w.predicate && w.predicate(); break;
            case K::While: ready = !w.predicate || !w.predicate(); break;
            }
        }
        if (ready) Advance(*entry);
    }
    if (--depth == 0) Compact();
}

void RoutineScheduler::Compact() {
    // A routine that stopped itself is still on the stack: it is freed on a later pass.
    auto finished = [](const std::shared_ptr<RoutineEntry>& e) { return (e->done || e->stopped) && !e->running; };
    // The list of the gone is kept for its room (a routine freed here may stop others, and the nested
    // pass then has a list of its own).
    EntryList gone;
    gone.swap(spareGone);
    for (auto& e : entries)
        if (finished(e)) gone.push_back(e);
    if (!gone.empty()) {
        // Taken off the list before a frame is destroyed, since destructors of a routine's locals
        // may start or stop routines and so change `entries`.
        entries.erase(std::remove_if(entries.begin(), entries.end(), finished), entries.end());
        for (auto& e : gone) {
            auto h = std::exchange(e->top, {});
            e->leaf = {};
            if (h) h.destroy();
        }
        gone.clear();
    }
    // A nested pass may have left its own list here; the roomier one is kept.
    if (gone.capacity() > spareGone.capacity()) spareGone.swap(gone);
}

// A null `owner` stops the routines started without one. During a pass, flagged entries are
// skipped by Resume and freed when the outermost pass ends.
void RoutineScheduler::StopAllOf(const void* owner) {
    for (auto& e : entries)
        if (e->owner == owner) e->stopped = true;
    if (depth == 0) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries) e->stopped = true;
    if (depth == 0) Compact();
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (auto& e : entries) n += (e->done || e->stopped) ? 0 : 1;
    return n;
}

} // namespace engine
