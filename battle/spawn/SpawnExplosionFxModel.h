// An explosion to show: where, and under which object.
#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

struct SpawnExplosionFxModel {
    SpawnExplosionFxModel() = default;
    SpawnExplosionFxModel(const glm::vec3& spawnPosition, engine::Transform* spawnContainer)
        : SpawnPosition(spawnPosition), SpawnContainer(spawnContainer) {}

    glm::vec3 SpawnPosition{0.f};
    engine::Transform* SpawnContainer = nullptr;
};
