// A loaded object template: its resource path and its builder. Empty when the path has no template.
#pragma once
#include <string>

#include "engine/Resources.h"

namespace engine {
class GameObject;
}

struct Prefab {
    std::string path;
    engine::Resources::Template build;

    explicit operator bool() const { return static_cast<bool>(build); }
    // A new object from the template under `parent` (or at the scene root); null for an empty template.
    engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const {
        return build ? build(parent) : nullptr;
    }
};
