/*
 * Ties a collider's life to the physics world and turns its dimensions into world units. Each
 * collider counts as a user of the world from construction to destruction; enabling registers it
 * there and disabling takes it out. A setting write only marks the proxy, and the next step reads
 * the new values.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
std::uint64_t nextSerial = 1;
}

Collider::Collider(ColliderShape type) : type(type), serialNumber(nextSerial++) { PhysicsWorld::Acquire(); }

Collider::~Collider() {
    // Must come before Release, which may delete the world.
    if (proxy)
        if (auto* w = PhysicsWorld::Current()) w->RemoveCollider(*this);
    PhysicsWorld::Release();
}

void Collider::OnEnable() {
    if (auto* w = PhysicsWorld::Current()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::Current()) w->RemoveCollider(*this);
}

void Collider::SettingWritten() {
    if (proxy) proxy->settingsWritten = true;
}

int Collider::layer() const { return gameObject().layer; }
const std::string& Collider::tag() const { return gameObject().tag; }

Rigidbody* Collider::attachedRigidbody() const {
    if (auto* w = PhysicsWorld::Current()) return w->AttachedRigidbody(*this);
    return gameObject().GetComponentInParent<Rigidbody>();
}

ShapeSize SphereCollider::WorldSize(const glm::vec3& s) const {
    const glm::vec3 a = glm::abs(s);
    return {{std::abs(radius) * std::max({a.x, a.y, a.z}), 0.f, 0.f}, 1};
}

ShapeSize BoxCollider::WorldSize(const glm::vec3& s) const { return {glm::abs(size.get() * s) * 0.5f, 1}; }

ShapeSize CapsuleCollider::WorldSize(const glm::vec3& s) const {
    const int axis = std::clamp(direction.get(), 0, 2);
    const glm::vec3 a = glm::abs(s);
    float across = 0.f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, a[i]);
    const float r = std::abs(radius) * across;
    // Height 2, radius 0.5 along y: scale 1 gives 1 - 0.5 = 0.5; scale (2, 1, 1) gives 1 - 1 = 0,
    // a plain sphere.
    const float halfCylinder = std::max(0.f, 0.5f * std::abs(height) * a[axis] - r);
    return {{r, halfCylinder, 0.f}, axis};
}

} // namespace engine
