/*
 * Builds a few unit meshes once and draws each world item as one of them, with its own matrix and
 * colour. Init compiles the shaders and fills the mesh table, which is indexed by the numeric
 * value of PrimitiveShape; Draw looks the mesh up there for each item. Vertices are plain triangle
 * lists of position and normal, six floats each, and Upload's attribute layout must match what
 * Push writes. Init, Draw and Shutdown need the OpenGL context to be current.
 */
#include "GlWorldRenderer.h"

#include <cmath>
#include <string>

#include <GL/gl.h>
#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"

namespace engine {

namespace {

// Normals go through the inverse transpose of the model matrix, which keeps them perpendicular to
// the surface when an item is stretched unevenly. A model matrix with a zero scale has no inverse,
// so callers must avoid it.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
void main() {
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

// The light vector points away from the light, hence the minus. A surface facing the light gets
// full colour, one turned away keeps 45%, and alpha passes through unlit.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -normalize(uLight)), 0.0);
    fragColor = vec4(uColor.rgb * (0.45 + 0.55 * diffuse), uColor.a);
}
)";

// A shader that fails to compile is logged but still returned; the link then fails, and Init
// reports that.
unsigned Compile(GLenum type, const char* source) {
    unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024];
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Log::Error(std::string("GlWorldRenderer -> shader -> ") + info);
    }
    return s;
}

void Push(std::vector<float>& v, glm::vec3 p, glm::vec3 n) {
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// Unit shapes centred on the origin, 1 unit across.
std::vector<float> BoxMesh() {
    std::vector<float> v;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (auto n : normals) {
        // The first edge direction must not be parallel to the normal, or the cross product would
        // be zero. The top and bottom faces therefore use x instead of y.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 w = glm::cross(n, u);
        glm::vec3 c = n * 0.5f;
        glm::vec3 q[4] = {c - u * 0.5f - w * 0.5f, c + u * 0.5f - w * 0.5f, c + u * 0.5f + w * 0.5f,
                          c - u * 0.5f + w * 0.5f};
        // Faces share no vertices, so each keeps its flat normal: 6 faces of 2 triangles make 36
        // vertices.
        for (int i : {0, 1, 2, 0, 2, 3}) Push(v, q[i], n);
    }
    return v;
}

std::vector<float> SphereMesh(int rings = 12, int sectors = 18) {
    std::vector<float> v;
    // Gives a point on the sphere of radius 1, from the top pole at r = 0 to the bottom one at r =
    // rings. That point is also the normal there, so the loop pushes it as it is and halves it for
    // the position.
    auto at = [&](int r, int s) {
        float phi = glm::pi<float>() * r / rings, theta = 2 * glm::pi<float>() * s / sectors;
        return glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
            glm::vec3 a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            // At the poles two corners of the patch meet, and one of its triangles has practically
            // no area.
            for (auto p : {a, b, c, a, c, d}) Push(v, p * 0.5f, p);
        }
    return v;
}

// With a top radius of 0 the upper rim shrinks to a point and the shape is a cone. Each sector
// adds two side triangles and one for each cap, 12 vertices, so 18 sectors make 216.
std::vector<float> CylinderMesh(float topRadius = 0.5f, int sectors = 18) {
    std::vector<float> v;
    for (int s = 0; s < sectors; ++s) {
        float t0 = 2 * glm::pi<float>() * s / sectors, t1 = 2 * glm::pi<float>() * (s + 1) / sectors;
        glm::vec3 d0(std::cos(t0), 0, std::sin(t0)), d1(std::cos(t1), 0, std::sin(t1));
        glm::vec3 b0 = d0 * 0.5f - glm::vec3(0, 0.5f, 0), b1 = d1 * 0.5f - glm::vec3(0, 0.5f, 0);
        glm::vec3 t0p = d0 * topRadius + glm::vec3(0, 0.5f, 0), t1p = d1 * topRadius + glm::vec3(0, 0.5f, 0);
        for (auto [p, n] : {std::pair{b0, d0}, {t0p, d0}, {t1p, d1}, {b0, d0}, {t1p, d1}, {b1, d1}}) Push(v, p, n);
        Push(v, {0, 0.5f, 0}, {0, 1, 0});
        Push(v, t1p, {0, 1, 0});
        Push(v, t0p, {0, 1, 0});
        Push(v, {0, -0.5f, 0}, {0, -1, 0});
        Push(v, b0, {0, -1, 0});
        Push(v, b1, {0, -1, 0});
    }
    return v;
}

std::vector<float> PlaneMesh() {
    std::vector<float> v;
    glm::vec3 q[4] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    // This order runs counter-clockwise seen from above, in line with the upward normal.
    for (int i : {0, 2, 1, 0, 3, 2}) Push(v, q[i], {0, 1, 0});
    return v;
}

std::vector<float> CapsuleMesh() {
    // A cylinder with half-spheres: 1 across, 2 tall.
    std::vector<float> v;
    // The cylinder spans y from -0.5 to 0.5, and its flat caps end up hidden inside the domes.
    auto cyl = CylinderMesh();
    for (std::size_t i = 0; i < cyl.size(); i += 6) {
        v.insert(v.end(), {cyl[i], cyl[i + 1] * 1.0f, cyl[i + 2], cyl[i + 3], cyl[i + 4], cyl[i + 5]});
    }
    auto sph = SphereMesh();
    for (std::size_t i = 0; i < sph.size(); i += 6) {
        // Each half of the sphere moves outwards by half a unit, taking the poles from 0.5 to 1
        // and from -0.5 to -1. Normals stay as they are, since a shift does not turn them.
        float y = sph[i + 1] + (sph[i + 1] >= 0 ? 0.5f : -0.5f);
        v.insert(v.end(), {sph[i], y, sph[i + 2], sph[i + 3], sph[i + 4], sph[i + 5]});
    }
    return v;
}

} // namespace

GlWorldRenderer::Mesh GlWorldRenderer::Upload(const std::vector<float>& data) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    // The vertex array must be bound before the attributes are set, as it records them together
    // with the buffer bound at that moment. One vertex is 24 bytes, with the normal 12 bytes in.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    m.vertexCount = static_cast<int>(data.size() / 6);
    return m;
}

bool GlWorldRenderer::Init() {
    unsigned vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; OpenGL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("GlWorldRenderer -> Init -> the shader program did not link");
        return false;
    }
    uModel = glGetUniformLocation(program, "uModel");
    uViewProj = glGetUniformLocation(program, "uViewProj");
    uColor = glGetUniformLocation(program, "uColor");
    uLight = glGetUniformLocation(program, "uLight");
    // The table has six places, so the shape values must stay within 0 to 5. A new shape needs a
    // larger table and an upload here.
    meshes[static_cast<int>(PrimitiveShape::Box)] = Upload(BoxMesh());
    meshes[static_cast<int>(PrimitiveShape::Sphere)] = Upload(SphereMesh());
    meshes[static_cast<int>(PrimitiveShape::Cylinder)] = Upload(CylinderMesh());
    meshes[static_cast<int>(PrimitiveShape::Capsule)] = Upload(CapsuleMesh());
    meshes[static_cast<int>(PrimitiveShape::Plane)] = Upload(PlaneMesh());
    meshes[static_cast<int>(PrimitiveShape::Cone)] = Upload(CylinderMesh(0.0f));
    return true;
}

// Must run before the context is deleted. Handles are zeroed as they are freed, so a repeated
// call, or one after a failed Init, does no harm.
void GlWorldRenderer::Shutdown() {
    for (auto& m : meshes) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        m = {};
    }
    if (program) glDeleteProgram(program);
    program = 0;
}

void GlWorldRenderer::Draw(const std::vector<DrawPrimitive>& items, const glm::mat4& view, const glm::mat4& projection,
                           const glm::vec3& lightDirection) {
    if (!program) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without culling, a plane is visible from below too and the meshes need no common winding.
    glDisable(GL_CULL_FACE);
    glUseProgram(program);
    // The view applies to a point first, then the projection, so the factors stand in this order.
    const glm::mat4 viewProj = projection * view;
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uLight, 1, glm::value_ptr(lightDirection));
    for (auto& item : items) {
        const Mesh& m = meshes[static_cast<int>(item.shape)];
        if (!m.vao) continue;
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniform4fv(uColor, 1, glm::value_ptr(item.color));
        glBindVertexArray(m.vao);
        glDrawArrays(GL_TRIANGLES, 0, m.vertexCount);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    // Depth testing goes off again so that flat drawing after the world is not hidden by it.
    glDisable(GL_DEPTH_TEST);
}

} // namespace engine
