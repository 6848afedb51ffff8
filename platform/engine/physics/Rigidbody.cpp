/*
 * Ties a body to the current physics world: added on enable, removed on disable, or on destruction
 * if it still has a proxy. Forces and moves wait in fields, while impulses and velocity changes
 * alter the velocity at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() { PhysicsWorld::Acquire(); }

Rigidbody::~Rigidbody() {
    // Removal comes before Release, while this body's own Acquire is still unmatched.
    if (proxy)
        if (auto* w = PhysicsWorld::Current()) w->RemoveBody(*this);
    PhysicsWorld::Release();
}

void Rigidbody::OnEnable() {
    if (auto* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* w = PhysicsWorld::Current()) w->RemoveBody(*this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic || !isActiveAndEnabled()) return;
    // Zero or negative mass counts as 1e-4, so the impulse case never divides by zero.
    const float m = mass > 0.f ? mass : 1e-4f;
    switch (mode) {
    case ForceMode::Force:
        pendingForce += force;
        break;
    case ForceMode::Acceleration:
        // Scaled by mass to share one sum with plain forces: 3 on mass 2 adds 6.
        pendingForce += force * m;
        break;
    case ForceMode::Impulse:
        velocity += force / m;
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // A second call replaces the first target; moves do not add up.
    hasMove = true;
    movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    hasMoveRotation = true;
    moveRotation = rotation;
}

bool Rigidbody::IsSleeping() const {
    auto* w = PhysicsWorld::Current();
    // False when there is no world.
    return w && w->IsSleeping(*this);
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

} // namespace engine
