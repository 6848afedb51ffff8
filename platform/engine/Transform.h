// Position, rotation and scale of a game object, local to its parent. Axes as the game was authored:
// +x right, +y up, +z forward; Euler angles in degrees, applied z, then x, then y.
// The world pose is cached behind a dirty mark: writing a local value or changing the parent marks the
// transform and its descendants (a clean transform never has a marked ancestor, so the walk stops at the
// first marked one), and the next read rebuilds the pose from the parent's. A clean read costs a test.
// A second mark covers the pose's rotation and scale (the matrix's first three columns, the world rotation
// and scale): a move alone leaves them standing in the transform and every descendant, so a transform
// marked by moves only rebuilds its translation, and answers its rotation and scale from the kept pose.
#pragma once
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Lanes.h"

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

    // The local values, relative to the parent; written only through the setters, which mark the pose.
    const glm::vec3& localPosition() const { return localPos; }
    const glm::quat& localRotation() const { return localRot; }
    const glm::vec3& localScale() const { return localScl; }
    void SetLocalPosition(const glm::vec3& value) {
        localPos = value;
        Touch();
    }
    void SetLocalRotation(const glm::quat& value) {
        localRot = value;
        TouchTurn();
    }
    void SetLocalScale(const glm::vec3& value) {
        localScl = value;
        TouchTurn();
    }

    // A marked transform answers these from its parent's pose without building its own matrix.
    glm::vec3 position() const {
        if (!parentTransform) return localPos;
        return dirty ? parentTransform->TransformPoint(localPos) : worldPos;
    }
    void SetPosition(const glm::vec3& world) {
        SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(world) : world);
    }
    glm::quat rotation() const {
        if (!parentTransform) return localRot;
        return turned ? parentTransform->rotation() * localRot : pose.rotation;
    }
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const {
        if (!parentTransform) return localScl;
        return turned ? parentTransform->lossyScale() * localScl : pose.lossyScale;
    }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& direction);

    glm::mat4 localToWorldMatrix() const { return World().matrix; }
    // Moves on every time the world pose is worked out again (whether or not it came out different):
    // while it stands, the world pose has not changed.
    std::uint64_t poseStamp() const { return World().stamp; }
    // The pose stamp as the rotation and scale part (the matrix's first three columns, the world rotation
    // and scale) was last worked out: while it stands, they have not changed.
    std::uint64_t turnStamp() const { return World().turnStamp; }
    glm::mat4 worldToLocalMatrix() const { return WorldInverse(); }
    glm::vec3 TransformPoint(const glm::vec3& local) const {
        return lanes::ApplyToPoint(World().matrix, local);
    }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const {
        return lanes::ApplyToPoint(WorldInverse(), world);
    }
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees); // about the object's own axes
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

private:
    friend class GameObject;
    // What every rebuild and most reads touch comes first, next to the local values; the inverse, which
    // few ask for, last, so that it does not stand between them in the caches.
    struct WorldPose {
        glm::mat4 matrix{1.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 lossyScale{1.f};
        std::uint64_t stamp = 0;
        std::uint64_t turnStamp = 0;
        glm::mat4 inverse{1.f}; // of matrix, while inverseBuilt
    };
    // The world pose, rebuilt first if it is marked.
    const WorldPose& World() const {
        if (dirty) Rebuild();
        return pose;
    }
    const glm::mat4& WorldInverse() const {
        const WorldPose& w = World();
        if (!inverseBuilt) BuildInverse();
        return w.inverse;
    }
    void BuildInverse() const;
    void Rebuild() const;
    // Marks this transform and its unmarked descendants.
    void Touch() {
        if (!dirty) MarkDirty();
    }
    void MarkDirty();
    // The same, for a change of rotation or scale (which moves the descendants too).
    void TouchTurn() {
        if (!turned) MarkTurned();
    }
    void MarkTurned();

    GameObject* owner;
    // What reading and writing a position looks at comes first, side by side (40 bytes, in one cache line
    // as a rule): a flight towards a target reads thousands of transforms a frame, each of them a miss.
    Transform* parentTransform = nullptr;
    glm::vec3 localPos{0.f};
    mutable bool dirty = true; // the pose is stale (never built, or an input changed)
    // Its rotation and scale part is stale too (never built, or a rotation, scale or parent changed here
    // or above); implies dirty. A transform not so marked never has an ancestor so marked.
    mutable bool turned = true;
    // Every child is marked (so every descendant is): a mark needs no walk over them. Set by the walk,
    // cleared by a child's rebuild (which has just read this pose, so the write costs no cache miss). A
    // moving object whose children nobody reads (a model's parts) is marked every frame, and the walk
    // would touch each child's record only to find it marked already.
    mutable bool childrenMarked = false;
    mutable bool childrenTurned = false; // the same for the second mark; implies childrenMarked
    mutable bool inverseBuilt = false;
    mutable glm::vec3 worldPos{0.f}; // of the pose: the parent's matrix applied to the local position
    glm::quat localRot{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScl{1.f};
    mutable WorldPose pose;
};

// Rotation helpers in the game's conventions.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q); // each angle in [0, 360)
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

} // namespace engine
