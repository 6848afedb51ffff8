// Position, rotation and scale of a game object, local to its parent. Axes as the game was authored:
// +x right, +y up, +z forward; Euler angles in degrees, applied z, then x, then y.
// The world pose is cached: it is rebuilt only when the local values it came from, the parent or the
// parent's own world pose changed since it was built (each build gets a fresh stamp the children check).
#pragma once
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    GameObject& gameObject() const { return *owner; }
    Transform* parent() const { return parentTransform; }
    // Re-parents the game object (moving its ownership); keeps the world pose unless told otherwise.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const; // true for itself too
    Transform& root();

    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view name) const; // a direct child by name, or a "a/b" path

    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& direction);

    glm::mat4 localToWorldMatrix() const { return World().matrix; }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees); // about the object's own axes
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

private:
    friend class GameObject;
    struct WorldPose {
        glm::mat4 matrix{1.f};
        glm::mat4 inverse{1.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 lossyScale{1.f};
        // What the pose was built from.
        glm::vec3 fromPosition{0.f};
        glm::quat fromRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 fromScale{1.f};
        const Transform* fromParent = nullptr;
        std::uint64_t fromParentStamp = 0;
        std::uint64_t stamp = 0; // 0: never built
        std::uint64_t inverseStamp = 0;
    };
    // The world pose, rebuilt first if it is stale.
    const WorldPose& World() const;

    GameObject* owner;
    Transform* parentTransform = nullptr;
    mutable WorldPose pose;
};

// Rotation helpers in the game's conventions.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q); // each angle in [0, 360)
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

} // namespace engine
