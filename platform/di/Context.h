// The context: the three binders, the start-up (bindings, then Launch), and an orderly teardown
// (mediators, waiting commands, singletons in reverse order of creation, then signals). One context
// runs at a time; views that wake before it has launched wait and register right after.
#pragma once
#include <memory>
#include <vector>

#include "di/CommandBinder.h"
#include "di/Injector.h"
#include "di/MediationBinder.h"
#include "engine/Engine.h"

namespace di {

class Context {
public:
    explicit Context(engine::GameObject* contextView = nullptr);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context* Current();

    Injector& injectionBinder() { return injector; }
    CommandBinder& commandBinder() { return commands; }
    MediationBinder& mediationBinder() { return mediation; }
    engine::GameObject* contextView() const { return view; }
    bool IsLaunched() const { return launched; }

    // Binds everything, launches, then registers the views that were waiting.
    void Start();

    // Called by views.
    static void RegisterView(View& view);
    static void RemoveView(View& view);

protected:
    virtual void MapBindings() {}
    virtual void Launch() {}

private:
    struct FrameHook : engine::EngineSystem {
        CommandBinder* commands = nullptr;
        void OnEndOfFrame() override { commands->FlushReleased(); }
    };
    void Teardown();

    engine::GameObject* view;
    Injector injector;
    CommandBinder commands{injector};
    MediationBinder mediation{injector};
    FrameHook hook;
    engine::Engine* engine = nullptr;
    bool launched = false;
    bool tornDown = false;
};

} // namespace di
