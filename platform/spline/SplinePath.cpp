/*
 * Keeps a world-space copy of the local spline and rebuilds it only on demand. The setters just
 * mark the copy stale, so several edits before a query cost one rebuild.
 */
#include "spline/SplinePath.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace spline {

void SplinePath::SetPoints(std::vector<glm::vec3> localPoints) {
    local.SetPoints(std::move(localPoints));
    worldDirty = true;
}

void SplinePath::SetClosed(bool value) {
    local.SetClosed(value);
    worldDirty = true;
}

const Spline& SplinePath::Refresh() const {
    const engine::Transform& t = gameObject().transform();
    // Remembered so that World can compare stamps itself and skip this call.
    own = &t;
    const std::uint64_t stamp = t.poseStamp();
    if (!worldDirty && stamp == worldStamp) return world;
    worldStamp = stamp;
    const glm::mat4 m = t.localToWorldMatrix();
    // A new stamp can come with an equal matrix; then the old world points still hold.
    if (worldDirty || m != worldMatrix) {
        std::vector<glm::vec3> points;
        points.reserve(local.Points().size());
        for (const glm::vec3& p : local.Points())
            points.push_back(glm::vec3(m * glm::vec4(p, 1.f)));
        world.SetPoints(std::move(points));
        world.SetClosed(local.IsClosed());
        worldMatrix = m;
        worldDirty = false;
    }
    return world;
}

SplineSample SplinePath::Project(const glm::vec3& worldPoint, double from, double to) const {
    const Spline& w = World();
    return w.Evaluate(w.Project(worldPoint, from, to));
}

} // namespace spline
