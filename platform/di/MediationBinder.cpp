/*
 * Pairs a registered view with a mediator, if a factory is bound for its type, and undoes the
 * pairing when the view goes. Records stay in registration order; a removal blanks its record, and
 * the holes are swept out together later.
 */
#include "di/MediationBinder.h"

#include <algorithm>

namespace di {

MediationBinder::~MediationBinder() { Teardown(); }

void MediationBinder::Register(View& view) {
    if (view.registered) return;
    view.registered = true;
    injector.InjectInto(view);
    // Looks up the exact runtime type, so a class derived from a bound view does not get its
    // base's mediator. A view without a factory is still injected and recorded.
    auto it = factories.find(std::type_index(typeid(view)));
    Mediator* mediator = nullptr;
    if (it != factories.end()) {
        mediator = it->second.create(view.gameObject());
        mediator->view = &view;
    }
    // Recorded before the mediator's own code runs, so a removal triggered from OnRegister finds
    // the pair.
    live.push_back({engine::Handle<View>(&view), &view, engine::Handle<Mediator>(mediator)});
    if (mediator) {
        injector.InjectInto(*mediator);
        mediator->OnRegister();
    }
}

void MediationBinder::Remove(View& view) {
    // The short-lived views (coin piles, effects made past their pools) came last: the search starts at the
    // back, past the thousands that stay.
    const auto found = std::find_if(live.rbegin(), live.rend(), [&](const Live& l) { return l.key == &view; });
    if (found == live.rend()) return;
    Mediator* mediator = found->mediator.GetIgnoringGeneration();
    *found = Live{};
    // Sweeps once holes outnumber half the list: of 8 records the fourth removal gives 8 > 8 and
    // waits, the fifth gives 10 > 8 and leaves 3.
    if (++holes * 2 > live.size()) {
        std::erase_if(live, [](const Live& l) { return l.key == nullptr; });
        holes = 0;
    }
    view.registered = false;
    if (mediator && !mediator->removed) {
        mediator->removed = true;
        mediator->OnRemove();
        mediator->view = nullptr;
        engine::Destroy(mediator);
    }
}

Mediator* MediationBinder::MediatorOf(const View& view) const {
    for (auto& l : live)
        if (l.key == &view) return l.mediator.GetIgnoringGeneration();
    return nullptr;
}

std::vector<MediationBindingInfo> MediationBinder::Bindings() const {
    std::vector<MediationBindingInfo> out;
    for (auto& key : order) {
        auto& f = factories.at(key);
        out.push_back({f.view, f.mediator});
    }
    return out;
}

void MediationBinder::Teardown() {
    while (!live.empty()) {
        Live l = live.back();
        // Popped before OnRemove is called, so the list is consistent if that call comes back to
        // this binder.
        live.pop_back();
        if (!l.key) { // a hole
            --holes;
            continue;
        }
        if (View* v = l.view.GetIgnoringGeneration()) v->registered = false;
        if (Mediator* m = l.mediator.GetIgnoringGeneration(); m && !m->removed) {
            m->removed = true;
            m->OnRemove();
            m->view = nullptr;
        }
    }
}

} // namespace di
