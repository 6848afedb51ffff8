// Holds the scene's option components in the order of the scene data and binds them into the context.
#pragma once
#include <vector>

#include "core/options/BaseOptions.h"

class OptionsRoot : public engine::Component {
public:
    std::vector<BaseOptions*> options;

    // Each option binds itself as a value under its own class, in list order.
    void BindOptions(di::Injector& binder);
    // Fills `options` from the root's child objects, in child order.
    void CollectOptions();
};
