/*
 * Holds the injector's untemplated half: cache stamps, deferred hooks and teardown. Teardown
 * clears instances but leaves the binding records in place, since per-type caches point at them.
 */
#include "di/Injector.h"

#include <atomic>

#include "engine/Log.h"

namespace di {

std::uint64_t Injector::NextStamp() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Injector::MissingBinding(const std::string& name) {
    engine::Log::Error("Injector -> Get -> No binding for " + name);
    std::abort(); // a wiring mistake: fail loudly in every build
}

void Injector::RunHooks() {
    // Each batch is moved out before it runs: a hook that creates another singleton re-enters this
    // method, and the nested call must see only the new hooks.
    while (!hooks.empty()) {
        auto pending = std::move(hooks);
        hooks.clear();
        for (auto& h : pending) h();
    }
}

std::vector<BindingInfo> Injector::Bindings() const {
    std::vector<BindingInfo> out;
    for (auto& key : order) {
        auto& b = bindings.at(key);
        out.push_back({b.name, b.implementation, b.kind});
    }
    return out;
}

void Injector::Forget(Binding* b) {
    for (auto* list : {&created, &createdSignals}) std::erase(*list, b);
}

void Injector::Teardown() {
    // Set first, so a destructor that calls TryGet gets null instead of creating a fresh instance.
    tornDown = true;
    hooks.clear();
    for (auto* list : {&created, &createdSignals}) {
        while (!list->empty()) {
            Binding* b = list->back();
            list->pop_back();
            auto deleter = std::move(b->deleter);
            b->deleter = {};
            b->instance = nullptr;
            if (deleter) deleter();
        }
    }
    for (auto& [key, b] : bindings)
        if (b.kind == BindingKind::Value) b.instance = nullptr;
}

} // namespace di
