// Views are scene components that register with the context when they wake; the context injects them
// and creates their mediator. Mediators are components added on the view's object, removed with it.
#pragma once
#include "engine/Component.h"

namespace di {

class Injector;
class MediationBinder;

class View : public engine::Component {
public:
    virtual void Inject(Injector&) {}
    bool IsRegistered() const { return registered; }

    // The view's own Awake / OnDestroy: registration happens around them.
    virtual void OnAwake() {}
    virtual void OnViewDestroy() {}

    void Awake() final;
    void OnDestroy() final;

private:
    friend class MediationBinder;
    bool registered = false;
};

class Mediator : public engine::Component {
public:
    virtual void Inject(Injector&) {}
    virtual void OnRegister() {}
    virtual void OnRemove() {}

    View* GetView() const { return view; }
    bool IsRemoved() const { return removed; }

private:
    friend class MediationBinder;
    View* view = nullptr;
    bool removed = false;
};

} // namespace di
