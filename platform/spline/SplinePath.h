// A path placed in the scene: a spline whose points are local to the path's object, answered in world
// space (evaluation, length, projection, travel). The enemies' road and the camp's drive are such paths.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "spline/Spline.h"

namespace spline {

class SplinePath : public engine::Component {
public:
    void SetPoints(std::vector<glm::vec3> localPoints);
    const std::vector<glm::vec3>& Points() const { return local.Points(); }
    void SetClosed(bool value);
    bool IsClosed() const { return local.IsClosed(); }

    float Length() const { return World().Length(); }
    float CalculateLength(double from = 0.0, double to = 1.0) const {
        return World().CalculateLength(from, to);
    }
    SplineSample Evaluate(double percent) const { return World().Evaluate(percent); }
    glm::vec3 EvaluatePosition(double percent) const { return World().Evaluate(percent).position; }
    // The sample nearest to a world point, searched between two percents.
    SplineSample Project(const glm::vec3& worldPoint, double from = 0.0, double to = 1.0) const;
    double Travel(double from, float distance) const { return World().Travel(from, distance); }

    // The curve in world space, rebuilt when the points or the path's transform change. Every walker on
    // the path asks every frame; the pose stamp tells whether the path's matrix can have changed at all
    // since the last one asked.
    const Spline& World() const {
        if (!worldDirty && own && own->poseStamp() == worldStamp) return world;
        return Refresh();
    }

private:
    const Spline& Refresh() const;
    mutable const engine::Transform* own = nullptr; // the path's transform, once it was asked
    Spline local;
    mutable Spline world;
    mutable glm::mat4 worldMatrix{0.f};
    mutable std::uint64_t worldStamp = 0; // the path's pose stamp when worldMatrix was last checked
    mutable bool worldDirty = true;
};

} // namespace spline
