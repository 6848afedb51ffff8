/*
 * Turns the upgrade trigger's transform about the point's centre until it lies along the given
 * direction on the ground, keeping its horizontal distance and height.
 */
#include "battle/towerpoints/TowerPointViews.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"

void CampTowerPointView::InitTriggerPosition(const engine::Transform& direction) {
    if (!upgradePointTransform) return;
    glm::vec3 forward = direction.forward();
    forward.y = 0.f;
    // A vertical direction flattens to nearly zero and can't be normalized, so nothing moves.
    if (glm::length(forward) < 1e-4f) return;
    forward = glm::normalize(forward);
    const glm::vec3 centre = transform().position();
    glm::vec3 offset = upgradePointTransform->position() - centre;
    const float height = offset.y;
    offset.y = 0.f;
    const float distance = glm::length(offset);
    upgradePointTransform->SetPosition(centre + forward * distance + glm::vec3(0.f, height, 0.f));
}
