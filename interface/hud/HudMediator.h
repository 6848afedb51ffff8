// The base of the HUD's mediators: keeps the injector for what registration needs, and holds every
// signal listener added through Listen so that removing the mediator removes them all.
#pragma once
#include <utility>
#include <vector>

#include "core/context/BaseMediator.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

template <class V> class HudMediator : public BaseMediator<V> {
public:
    void Inject(di::Injector& in) override { injector = &in; }
    void OnRemove() override { connections.clear(); }

protected:
    template <class S> S& Signal() const { return injector->Get<S>(); }
    template <class S, class F> void Listen(F&& fn) {
        connections.emplace_back(injector->Get<S>().AddListener(std::forward<F>(fn)));
    }
    void Keep(engine::Connection c) { connections.emplace_back(std::move(c)); }
    // The object hides around popups that hide the HUD and flips on the debug toggle.
    void FollowUi(engine::GameObject& object) {
        Listen<HideUiSignal>([&object] { object.SetActive(false); });
        Listen<ShowUiSignal>([&object] { object.SetActive(true); });
        Listen<ToggleUiSignal>([&object] { object.SetActive(!object.activeSelf()); });
    }

    di::Injector* injector = nullptr;

private:
    std::vector<engine::ScopedConnection> connections;
};
