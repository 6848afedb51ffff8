// Commands run when their signal is dispatched and take its payload as Execute's arguments. A command
// that waits (a routine, a listener) calls Retain() and later Release(), which frees it safely.
#pragma once
#include "di/Signal.h"

namespace di {

class Injector;
class CommandBinder;

class CommandBase {
public:
    virtual ~CommandBase() = default;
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
