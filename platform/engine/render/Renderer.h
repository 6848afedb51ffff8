// What the drawing backend shows for an object: a simple lit primitive centred on the object's
// transform. Data only; a headless run draws nothing and reads nothing here.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

// The shapes the drawing backend has meshes for, in its mesh order.
enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Plane, Cone };

class Renderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    // The shape's bounding box in local units, before the transform's scale: x and z across, y high
    // (a sphere takes x as its diameter; a plane lies flat in x-z, facing up, and ignores y).
    glm::vec3 size{1.f};
    glm::vec3 center{0.f}; // local offset from the object's pivot
    glm::vec4 color{1.f};  // RGBA in 0..1; alpha below 1 draws see-through
    bool visible = true;
    std::string label; // drawn over the object when not empty

    // Drawn this frame: the object is active, the component enabled and the flag set.
    bool IsDrawn() const { return visible && isActiveAndEnabled(); }
};

class GameObject;

// Gives an object a look in one call, as the object templates and the map builder draw their parts.
Renderer& AddLook(GameObject* object, PrimitiveShape shape, glm::vec3 size, glm::vec4 color,
                  glm::vec3 center = glm::vec3(0.f));

} // namespace engine
