/*
 * Lends out a component of the context root's object as the host for routines. Runner finds it on
 * first use and keeps it in a handle, looking again once that handle gives null.
 */
#include "core/services/CoroutineExecutor.h"

#include "core/debug/Debugger.h"
#include "di/Context.h"
#include "engine/GameObject.h"

void CoroutineExecutor::Inject(di::Injector&) {
    if (auto* context = di::Context::Current()) SetContextView(context->contextView());
}

void CoroutineExecutor::SetContextView(engine::GameObject* view) {
    contextView.Reset(view);
    // The kept runner belongs to the previous view; without this, routines would go on starting
    // there.
    runner.Reset();
}

engine::Component* CoroutineExecutor::Runner() {
    if (auto* found = runner.Get()) return found;
    auto* view = contextView.Get();
    if (!view) return nullptr;
    // The context root object's first component (the context root itself).
    engine::Component* host = view->GetComponent<engine::Component>();
    runner.Reset(host);
    return runner.Get();
}

engine::RoutineHandle CoroutineExecutor::StartCoroutine(engine::Routine routine) {
    auto* host = Runner();
    if (!host) {
        Debugger::LogError("CoroutineExecutor -> StartCoroutine -> No context view to run routines on");
        return {};
    }
    return host->StartCoroutine(std::move(routine));
}

void CoroutineExecutor::StopCoroutine(engine::RoutineHandle& handle) {
    if (auto* host = Runner()) {
        host->StopCoroutine(handle);
        return;
    }
    // With no host to ask, the routine is stopped through its own handle.
    handle.Stop();
}
