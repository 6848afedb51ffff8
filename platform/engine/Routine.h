// Resumable routines as C++20 coroutines. A member function returns `Routine` and waits with
// `co_await NextFrame{}`, `EndOfFrame{}`, `WaitForSeconds{t}` (game time), `WaitForSecondsRealtime{t}`,
// `WaitUntil{pred}`, `WaitWhile{pred}`, or another `Routine` (run to its end). Start it on a component:
// the first part runs at once, the rest after the frame's Update, as the game expects.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/SmallBlocks.h"

namespace engine {

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

struct RoutineEntry;

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct promise_type {
        // Routines start and end all through a battle: their frames come from the small-block lists.
        static void* operator new(std::size_t bytes) { return small_blocks::Allocate(bytes); }
        static void operator delete(void* block) noexcept { small_blocks::Free(block); }
        handle_type continuation; // the routine that awaits this one
        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(handle_type h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // The waits a routine may await.
        auto await_transform(NextFrame) noexcept;
        auto await_transform(EndOfFrame) noexcept;
        auto await_transform(WaitForSeconds w) noexcept;
        auto await_transform(WaitForSecondsRealtime w) noexcept;
        auto await_transform(WaitUntil w) noexcept;
        auto await_transform(WaitWhile w) noexcept;
        auto await_transform(Routine child) noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle); }
    handle_type Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(handle_type h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    handle_type handle;
};

// A started routine, as its starter holds it: stop it, or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry(std::move(e)) {}
    bool Running() const;
    void Stop();

private:
    std::weak_ptr<RoutineEntry> entry;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, While };
    Kind kind = Kind::None;
    long frame = 0;
    double until = 0;
    std::function<bool()> predicate;
};

class Trackable;
struct Lifetime;

struct RoutineEntry {
    Routine::handle_type top;  // the outermost frame; it owns the frames it awaits
    Routine::handle_type leaf; // the frame to resume
    RoutineWait wait;
    const void* owner = nullptr;           // the component that started it (or null)
    std::weak_ptr<Lifetime> ownerLifetime; // to skip routines whose owner is gone
    const Lifetime* ownerRecord = nullptr; // what it points at, read while it has not expired
    bool stopped = false;
    bool done = false;
    bool running = false;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Routine routine, const void* owner, std::weak_ptr<Lifetime> ownerLifetime);
    void StopAllOf(const void* owner);
    void StopAll();
    // Resumes routines whose wait is over; `endOfFrame` selects the end-of-frame waits.
    void Resume(bool endOfFrame);
    std::size_t Count() const;

    static RoutineEntry* CurrentEntry();

private:
    void Advance(RoutineEntry& entry);
    void Compact();
    using EntryList = small_blocks::Vector<std::shared_ptr<RoutineEntry>>; // grows from the small blocks' room
    EntryList entries;
    EntryList spareGone; // Compact's list, kept between passes
    int depth = 0;
};

namespace detail {
RoutineEntry* CurrentRoutineEntry();
void SetWait(RoutineWait wait);

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept { SetWait(std::move(wait)); }
    void await_resume() const noexcept {}
};

struct ChildAwaiter {
    Routine::handle_type child;
    ~ChildAwaiter() {
        if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Routine::handle_type parent) noexcept;
    void await_resume() const noexcept {}
};
WaitAwaiter MakeWait(RoutineWait::Kind kind, double seconds, std::function<bool()> predicate);
} // namespace detail

inline auto Routine::promise_type::await_transform(NextFrame) noexcept {
    return detail::MakeWait(RoutineWait::Kind::NextFrame, 0, {});
}
inline auto Routine::promise_type::await_transform(EndOfFrame) noexcept {
    return detail::MakeWait(RoutineWait::Kind::EndOfFrame, 0, {});
}
inline auto Routine::promise_type::await_transform(WaitForSeconds w) noexcept {
    return detail::MakeWait(RoutineWait::Kind::GameTime, w.seconds, {});
}
inline auto Routine::promise_type::await_transform(WaitForSecondsRealtime w) noexcept {
    return detail::MakeWait(RoutineWait::Kind::RealTime, w.seconds, {});
}
inline auto Routine::promise_type::await_transform(WaitUntil w) noexcept {
    return detail::MakeWait(RoutineWait::Kind::Until, 0, std::move(w.predicate));
}
inline auto Routine::promise_type::await_transform(WaitWhile w) noexcept {
    return detail::MakeWait(RoutineWait::Kind::While, 0, std::move(w.predicate));
}
inline auto Routine::promise_type::await_transform(Routine child) noexcept {
    return detail::ChildAwaiter{child.Release()};
}

} // namespace engine
