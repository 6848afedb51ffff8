// A line drawn through a list of points, as a flat ribbon of `width` lying on the ground plane. Its
// material is its own: changing its colour (a fade) changes this line only. Data only, as Renderer.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

struct Material {
    glm::vec4 color{1.f};
};

class LineRenderer : public Component {
public:
    // Points in the object's own space unless `useWorldSpace`.
    std::vector<glm::vec3> positions{glm::vec3(0.f), glm::vec3(0.f)};
    bool useWorldSpace = false;
    float width = 0.35f;

    Material& material() { return ownMaterial; }
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, glm::vec3 p) {
        if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
    }
    glm::vec3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)]
                                                     : glm::vec3(0.f);
    }
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;

private:
    Material ownMaterial;
};

} // namespace engine
