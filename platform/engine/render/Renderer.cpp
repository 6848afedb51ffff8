/*
 * Adds a renderer to an object, which must not be null, and copies the given look into it.
 */
#include "engine/render/Renderer.h"

#include "engine/GameObject.h"

namespace engine {

Renderer& AddLook(GameObject* object, PrimitiveShape shape, glm::vec3 size, glm::vec4 color,
                  glm::vec3 center) {
    auto& r = object->AddComponent<Renderer>();
    r.shape = shape;
    r.size = size;
    r.color = color;
    r.center = center;
    return r;
}

} // namespace engine
