// Commands run when their signal is dispatched and take its payload as Execute's arguments. A command
// that waits (a routine, a listener) calls Retain() and later Release(), which frees it safely.
#pragma once
#include "di/Signal.h"
#include "engine/SmallBlocks.h"

namespace di {

class Injector;
class CommandBinder;

class CommandBase {
public:
    virtual ~CommandBase() = default;
    // A command lives for one dispatch (or until it releases itself); many run every frame of a battle,
    // so their memory comes from the small-block lists.
    static void* operator new(std::size_t bytes) { return engine::small_blocks::Allocate(bytes); }
    static void operator delete(void* block) noexcept { engine::small_blocks::Free(block); }
    virtual void Inject(Injector&) {}
    void Retain() { retained = true; }
    void Release();
    bool IsRetained() const { return retained; }

private:
    friend class CommandBinder;
    CommandBinder* binder = nullptr;
    bool retained = false;
    bool released = false;
};

template <class... Args>
class CommandFor : public CommandBase {
public:
    virtual void Execute(Args... args) = 0;
};

// `class StartCommand : public di::Command<StartSignal>` — Execute takes StartSignal's payload.
template <class SignalT>
using Command = typename SignalT::CommandType;

} // namespace di
