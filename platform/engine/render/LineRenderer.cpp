/*
 * Yields a line's points in world space, passing them through the object's transform unless they
 * are there already.
 */
#include "engine/render/LineRenderer.h"

#include "engine/Transform.h"

namespace engine {

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (const auto& p : positions)
        out.push_back(transform().TransformPoint(p));
    return out;
}

} // namespace engine
