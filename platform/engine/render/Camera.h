// The eye the world is drawn from, and the conversions between world, viewport and screen points that
// game code uses for touches, markers and picking. Screen points are pixels of engine::Screen with the
// origin at the bottom left; their z is the distance in front of the camera along its forward axis.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Ray.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f; // half the view's height in world units
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* main();

    glm::vec4 pixelRect() const; // x, y, width, height: the whole screen
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to eye space, looking down the eye's -z as drawing expects.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // A point behind the camera gets a negative z (and x, y mirrored through the centre).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the pixel; z of the point is ignored.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

private:
    // The matrices of the last conversion, kept while the camera's pose and lens stay as they were
    // (markers convert many points a frame through an unmoved camera).
    struct ViewCache {
        bool valid = false;
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::mat4 matrix{1.f};
    };
    struct ProjectionCache {
        bool valid = false;
        bool orthographic = false;
        float fieldOfView = 0.f, orthographicSize = 0.f, aspect = 0.f, nearClipPlane = 0.f, farClipPlane = 0.f;
        glm::mat4 matrix{1.f};
    };
    mutable ViewCache viewCache;
    mutable ProjectionCache projectionCache;
};

} // namespace engine
