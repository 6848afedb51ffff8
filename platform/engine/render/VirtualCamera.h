// Camera rigs: a VirtualCamera is a placed view (follow a target at an offset, or stand still); the
// CameraBrain on the real camera moves it to the live rig with the highest priority, smoothly.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class Transform;

class VirtualCamera : public Component {
public:
    Transform* follow = nullptr;     // none: the rig's own pose is the view
    glm::vec3 followOffset{0.f, 14.f, -10.f};
    glm::vec3 eulerAngles{55.f, 0.f, 0.f}; // the view's rotation while following
    float fieldOfView = 50.f;
    int priority = 10;

    // Where a camera on this rig stands and how it is turned.
    glm::vec3 ViewPosition() const;
    glm::quat ViewRotation() const;

    void OnEnable() override;
    void OnDisable() override;
    // The live rigs, in the order they were enabled.
    static const std::vector<VirtualCamera*>& Live();
};

class CameraBrain : public Component {
public:
    float damping = 6.f; // how fast the camera closes on the rig, per second (0: at once)
    bool cutOnFirstFrame = true;

    void LateUpdate() override;
    VirtualCamera* LiveCamera() const;

private:
    bool placed = false;
};

} // namespace engine
