/*
 * Gathers the option components from the child objects, then binds them from that list, so
 * collecting comes before binding.
 */
#include "core/options/OptionsRoot.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void OptionsRoot::BindOptions(di::Injector& binder) {
    for (BaseOptions* option : options)
        if (option) option->OnBinding(binder);
}

// Clearing first keeps a repeated call from listing options twice.
void OptionsRoot::CollectOptions() {
    options.clear();
    for (auto& child : gameObject().children()) {
        if (auto* option = child->GetComponent<BaseOptions>())
            options.push_back(option);
        else
            engine::Log::Error("No BaseOptions Script -> " + child->name());
    }
}
