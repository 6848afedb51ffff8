/*
 * Translates between layer names and indices through a fixed table, where a name's position is its
 * index.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, LayerMask::kLayerCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Enemy", "DeadEnemy", "Currency", "TowerRange",
};
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots past the listed names are empty views, which an empty name would match.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return std::string(kNames[static_cast<std::size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        // "Water" (4) and "Enemy" (8) give 16 | 256 = 272.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

} // namespace engine
