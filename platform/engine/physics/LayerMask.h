// Physics layers by name, as the project's physics settings name them, and masks built from names.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    // The layer's index, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // One bit per named layer; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
