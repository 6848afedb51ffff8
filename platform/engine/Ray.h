// A half-line in world space: camera picking and physics casts share it.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f}; // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
