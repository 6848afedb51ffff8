// Vector steps the hero's motion uses: turning a vector towards another by a bounded angle and length,
// and normalising that gives zero for vectors too short to have a direction.
#pragma once
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace vecmath {

inline glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.f);
}

inline glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0.f) return to;
    return from + delta / distance * maxStep;
}

// Turns `current` towards `target` by at most `maxRadians`, its length moving towards the target's by at
// most `maxLength`. A zero vector on either side moves straight towards the target.
inline glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians,
                               float maxLength) {
    const float currentLength = glm::length(current);
    const float targetLength = glm::length(target);
    if (currentLength < 1e-6f || targetLength < 1e-6f) return MoveTowards(current, target, maxLength);
    const glm::vec3 from = current / currentLength;
    const glm::vec3 to = target / targetLength;
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.f, 1.f));
    const float length = currentLength + std::clamp(targetLength - currentLength, -maxLength, maxLength);
    if (angle <= maxRadians || angle < 1e-6f) return to * length;
    // Rotate in the plane of the two directions; opposite directions turn about the up axis (or x).
    glm::vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        axis = glm::vec3(0.f, 1.f, 0.f);
        if (glm::length(glm::cross(from, axis)) < 1e-6f) axis = glm::vec3(1.f, 0.f, 0.f);
    }
    axis = glm::normalize(axis);
    const glm::vec3 ortho = glm::cross(axis, from);
    const glm::vec3 turned = from * std::cos(maxRadians) + ortho * std::sin(maxRadians);
    return glm::normalize(turned) * length;
}

} // namespace vecmath
