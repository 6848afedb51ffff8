/*
 * Moves a real camera toward the live rig of highest priority. Rigs join a shared list when
 * enabled and leave it when disabled; on each late update the brain picks one, asks for its view
 * and blends position, rotation and field of view by one common factor.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

glm::vec3 VirtualCamera::ViewPosition() const {
    return follow ? follow->position() + followOffset : transform().position();
}

glm::quat VirtualCamera::ViewRotation() const {
    return follow ? EulerToQuat(eulerAngles) : transform().rotation();
}

namespace {
std::vector<VirtualCamera*>& LiveList() {
    static std::vector<VirtualCamera*> live;
    return live;
}
} // namespace

void VirtualCamera::OnEnable() { LiveList().push_back(this); }
void VirtualCamera::OnDisable() { std::erase(LiveList(), this); }
const std::vector<VirtualCamera*>& VirtualCamera::Live() { return LiveList(); }

VirtualCamera* CameraBrain::LiveCamera() const {
    VirtualCamera* best = nullptr;
    // The strict comparison lets the rig enabled first win a tie.
    for (VirtualCamera* v : VirtualCamera::Live())
        if (!best || v->priority > best->priority) best = v;
    return best;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = LiveCamera();
    if (!live) return;
    Transform& t = transform();
    const glm::vec3 target = live->ViewPosition();
    const glm::quat rotation = live->ViewRotation();
    const float dt = Time::unscaledDeltaTime;
    // Exponential decay makes the approach independent of frame rate: damping 6 over 0.1 s gives
    // about 0.45, and two steps of 0.05 s cover the same share.
    const float k = (!placed && cutOnFirstFrame) || damping <= 0.f ? 1.f : 1.f - std::exp(-damping * dt);
    t.SetPosition(t.position() + (target - t.position()) * k);
    t.SetRotation(glm::slerp(t.rotation(), rotation, k));
    if (auto* camera = gameObject().GetComponent<Camera>())
        camera->fieldOfView += (live->fieldOfView - camera->fieldOfView) * k;
    placed = true;
}

} // namespace engine
