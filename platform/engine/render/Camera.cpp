/*
 * Converts points between world, viewport and screen space through a view matrix and a projection
 * matrix. Both are derived on demand from the transform, the lens fields and the screen size, then
 * cached until one of those inputs changes. Screen conversions are viewport conversions scaled by
 * the pixel size, and a ray is built from two viewport points at different depths. The const
 * methods write the caches, so one camera is to be used from one thread at a time.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// Bit for bit: a cached matrix is reused only where computing it again would give the very same one.
template <class T>
bool Same(const T& a, const T& b) {
    // Unlike ==, this treats 0 and -0 as different and a NaN as equal to the same NaN. Padding
    // bytes would be compared too, so T must be tightly packed.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

Camera* Camera::main() {
    // Asked for every frame and for every world canvas: the tagged camera is remembered, and the scene
    // is searched again only once it is gone, disabled or retagged.
    static Handle<Camera> tagged;
    if (Camera* c = tagged.Get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    auto* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : engine->FindObjectsOfType<Camera>()) {
        if (c->CompareTag("MainCamera")) {
            tagged.Reset(c);
            return c;
        }
        // The fallback is not remembered, so while no camera carries the tag each call searches
        // the scene again.
        if (!first) first = c;
    }
    return first;
}

glm::vec4 Camera::pixelRect() const {
    return {0.f, 0.f, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}

int Camera::pixelWidth() const {
    return Screen::width;
}
int Camera::pixelHeight() const {
    return Screen::height;
}

float Camera::aspect() const {
    // A screen without height gives 1 instead of dividing by zero; 1080 by 1920 gives 0.5625.
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    ViewCache& c = viewCache;
    if (c.valid && Same(c.position, position) && Same(c.rotation, rotation)) return c.matrix;
    // The transform's scale is left out, so scaling the camera's object does not distort the view.
    const glm::mat4 eye = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
    // The camera looks along its own +z, while the projection expects -z, so z is mirrored after
    // the inverse. For an unrotated camera at the origin, the world point (0, 0, 5) becomes (0, 0,
    // -5).
    c = {true, position, rotation, glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(eye)};
    return c.matrix;
}

glm::mat4 Camera::projectionMatrix() const {
    const float ratio = aspect();
    ProjectionCache& c = projectionCache;
    const ProjectionCache now{true,  orthographic,  fieldOfView,  orthographicSize,
                              ratio, nearClipPlane, farClipPlane, {}};
    // The flag is compared on its own and the floats are packed into a vector, which keeps the
    // struct's padding out of the byte comparison.
    if (c.valid && c.orthographic == orthographic &&
        Same(glm::vec4(c.fieldOfView, c.orthographicSize, c.aspect, c.nearClipPlane),
             glm::vec4(now.fieldOfView, now.orthographicSize, now.aspect, now.nearClipPlane)) &&
        Same(c.farClipPlane, now.farClipPlane))
        return c.matrix;
    glm::mat4 matrix;
    if (orthographic) {
        // A size of 5 at a ratio of 0.5625 shows 10 units of height and 5.625 of width.
        const float h = orthographicSize, w = orthographicSize * ratio;
        matrix = glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    } else {
        matrix = glm::perspective(glm::radians(fieldOfView), ratio, nearClipPlane, farClipPlane);
    }
    // This also overwrites the cached matrix with the blank one in `now`, so the real matrix has
    // to be stored afterwards.
    c = now;
    c.matrix = matrix;
    return c.matrix;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = projectionMatrix() * eye;
    float w = clip.w;
    if (std::abs(w) < 1e-7f) w = w < 0.f ? -1e-7f : 1e-7f; // on the camera's plane: far off to the side
    // Clip coordinates from -1 to 1 become 0 to 1, and z is the distance ahead in world units, not
    // a depth-buffer value. ViewportToWorldPoint relies on that to undo this conversion.
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, -eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f, depth = viewport.z;
    glm::vec3 eye;
    if (orthographic) {
        eye = {nx * orthographicSize * aspect(), ny * orthographicSize, -depth};
    } else {
        // Half the view's height at this depth: with 60 degrees and depth 10 it is about 5.77, so
        // viewport y = 1 lies 5.77 above the axis. At depth 0 every point falls on the camera
        // itself.
        const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * depth;
        eye = {nx * halfHeight * aspect(), ny * halfHeight, -depth};
    }
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(eye, 1.f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const float w = static_cast<float>(std::max(pixelWidth(), 1)),
                h = static_cast<float>(std::max(pixelHeight(), 1));
    return {screen.x / w, screen.y / h, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::vec3 from = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // One unit deeper along the same line of sight. In an orthographic view both points share x
    // and y, so the rays are parallel.
    const glm::vec3 to = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.f});
    return {from, glm::normalize(to - from)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace engine
