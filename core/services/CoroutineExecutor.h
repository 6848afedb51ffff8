// The shared routine runner for code that is not a scene component: routines run on a component of the
// context root's object, so they all end when that object goes (a rebuild of the context).
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace di {
class Injector;
}

class CoroutineExecutor {
public:
    // The context view is the running context's root object.
    void Inject(di::Injector& in);
    // The context root's object; the runner component is taken from it on first use.
    void SetContextView(engine::GameObject* view);

    engine::RoutineHandle StartCoroutine(engine::Routine routine);
    void StopCoroutine(engine::RoutineHandle& handle);

private:
    engine::Component* Runner();
    engine::Handle<engine::GameObject> contextView;
    engine::Handle<engine::Component> runner;
};
