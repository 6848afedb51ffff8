// The base of the sphere, box and capsule colliders: a shape on its object, with the object's tag and
// layer, an offset from the object's origin and a trigger flag. An enabled collider on an active object
// stands in the physics world. A trigger touching any other collider (of another object and another body)
// raises enter, stay and exit on every component of both objects once per fixed step; disabling,
// deactivating or destroying a collider ends its contacts at once, and an object that is going away or
// inactive hears none.
#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

enum class ColliderShape { Sphere, Box, Capsule };

// A collider's dimensions in world units: the sphere's radius, the box's half extents, the capsule's
// radius and half the distance between its two cap centres along `axis`.
struct ShapeSize {
    glm::vec3 extents{0.f};
    int axis = 1;
    bool operator==(const ShapeSize&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    glm::vec3 center{0.f}; // in the object's local space
    bool isTrigger = false;

    ColliderShape shape() const { return type; }
    int layer() const;
    const std::string& tag() const;
    // The rigid body on this object or the nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;
    // Creation order: a stable order for contacts and query results.
    std::uint64_t serial() const { return serialNumber; }

    // Dimensions in world units for an object of this lossy scale.
    virtual ShapeSize WorldSize(const glm::vec3& lossyScale) const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider(ColliderShape type);

private:
    friend class PhysicsWorld;
    ColliderShape type;
    std::uint64_t serialNumber;
    ColliderProxy* proxy = nullptr;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float radius = 0.5f;
    ShapeSize WorldSize(const glm::vec3& lossyScale) const override;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    glm::vec3 size{1.f};
    ShapeSize WorldSize(const glm::vec3& lossyScale) const override;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float radius = 0.5f;
    float height = 2.f; // end to end, caps included
    int direction = 1;  // 0 = x, 1 = y, 2 = z
    ShapeSize WorldSize(const glm::vec3& lossyScale) const override;
};

// The inputs of the collider's WorldSize besides the scale, for telling cheaply whether it changed.
inline glm::vec4 ShapeInputs(const Collider& c) {
    switch (c.shape()) {
    case ColliderShape::Sphere:
        return {static_cast<const SphereCollider&>(c).radius, 0.f, 0.f, 0.f};
    case ColliderShape::Box:
        return {static_cast<const BoxCollider&>(c).size, 0.f};
    case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        return {capsule.radius, capsule.height, static_cast<float>(capsule.direction), 0.f};
    }
    }
    return glm::vec4(0.f);
}

} // namespace engine
