// Draws the 3-D world as simple lit primitives (boxes, spheres, cylinders, capsules, planes, cones).
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

struct DrawPrimitive {
    PrimitiveShape shape;
    glm::mat4 model;
    glm::vec4 color;
};

class GlWorldRenderer {
public:
    bool Init();
    void Shutdown();
    void Draw(const std::vector<DrawPrimitive>& items, const glm::mat4& view, const glm::mat4& projection,
              const glm::vec3& lightDirection);

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0;
        int vertexCount = 0;
    };
    Mesh Upload(const std::vector<float>& interleaved);
    Mesh meshes[6];
    unsigned program = 0;
    int uModel = -1, uViewProj = -1, uColor = -1, uLight = -1;
};

} // namespace engine
