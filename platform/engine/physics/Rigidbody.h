// A body the physics world moves: a non-kinematic body falls, takes forces and pushes against
// colliders, and its pose is written back to its transform after every fixed step; a kinematic body
// follows its transform like any other collider. Its shape is the first enabled, non-trigger collider
// on its own object (without one it moves but touches nothing).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

struct BodyProxy;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    unsigned constraints = RigidbodyConstraints::None;
    // World-space velocities; read back from the world after every fixed step.
    glm::vec3 velocity{0.f};
    glm::vec3 angularVelocity{0.f}; // radians per second
    bool useGravity = true;
    bool isKinematic = false; // (next to the moves asked, which the step reads with it)

    // Ignored by a kinematic body. Impulse and velocity change act on `velocity` at once, force and
    // acceleration over the next fixed step.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Carried out at the next fixed step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    bool IsSleeping() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    bool hasMove = false;
    bool hasMoveRotation = false;
    glm::vec3 pendingForce{0.f};
    glm::vec3 movePosition{0.f};
    glm::quat moveRotation{1.f, 0.f, 0.f, 0.f};
    BodyProxy* proxy = nullptr;
};

} // namespace engine
