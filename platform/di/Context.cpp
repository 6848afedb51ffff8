/*
 * Keeps the running context in one file-level pointer, through which views register without
 * knowing a context. Views that come too early are parked as handles in a static list, which Start
 * empties. A hook in the engine flushes released commands at the end of a frame.
 */
#include "di/Context.h"

#include <algorithm>

#include "engine/Log.h"

namespace di {

namespace {
Context* current = nullptr;
// Views that woke while no launched context was there.
std::vector<engine::Handle<View>>& Waiting() {
    static std::vector<engine::Handle<View>> views;
    return views;
}
} // namespace

Context::Context(engine::GameObject* contextView) : view(contextView) {
    if (current) engine::Log::Error("Context -> a second context was created while one runs");
    current = this;
    hook.commands = &commands;
    engine = engine::Engine::TryCurrent();
    if (engine) engine->AddSystem(&hook);
}

Context::~Context() { Teardown(); }

Context* Context::Current() { return current; }

void Context::Start() {
    MapBindings();
    Launch();
    // Set before the waiting list is taken, so a view that wakes during the registrations below
    // registers directly instead of joining a list already emptied.
    launched = true;
    auto waiting = std::move(Waiting());
    Waiting().clear();
    for (auto& h : waiting)
        if (View* v = h.Get()) mediation.Register(*v);
}

void Context::RegisterView(View& view) {
    if (current && current->launched && !current->tornDown)
        current->mediation.Register(view);
    else
        Waiting().push_back(engine::Handle<View>(&view));
}

void Context::RemoveView(View& view) {
    if (current && !current->tornDown) current->mediation.Remove(view);
    auto& w = Waiting();
    w.erase(std::remove_if(w.begin(), w.end(), [&](const engine::Handle<View>& h) { return !h || h.Is(&view); }),
            w.end());
}

void Context::Teardown() {
    if (tornDown) return;
    tornDown = true;
    // Routines stop first, while the objects they may use still exist.
    if (view && engine::Engine::TryCurrent())
        for (auto& c : view->GetAllComponents())
            if (c->HasStartedRoutines()) engine::Engine::Current().Routines().StopAllOf(c.get());
    // Mediators and commands may hold injected objects, so the injector that owns those goes last.
    mediation.Teardown();
    commands.Teardown();
    injector.Teardown();
    if (engine && engine::Engine::TryCurrent() == engine) engine->RemoveSystem(&hook);
    if (current == this) current = nullptr;
}

} // namespace di
