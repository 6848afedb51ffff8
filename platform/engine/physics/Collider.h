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

class Collider;

// A collider's setting (a dimension of its shape, its centre, its trigger flag): read as the value it
// holds; a write tells the physics layer that the collider's settings changed, so that it need not
// compare the settings of every collider at every step.
template <class T> class ColliderSetting {
public:
    ColliderSetting(Collider& owner, const T& value) : owner(owner), held(value) {}
    ColliderSetting(const ColliderSetting&) = delete;
    ColliderSetting& operator=(const T& value);
    ColliderSetting& operator=(const ColliderSetting& other) { return *this = other.held; }
    operator const T&() const { return held; }
    const T& get() const { return held; }

private:
    Collider& owner;
    T held;
};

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

    ColliderSetting<glm::vec3> center{*this, glm::vec3(0.f)}; // in the object's local space
    ColliderSetting<bool> isTrigger{*this, false};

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
    template <class T> friend class ColliderSetting;
    void SettingWritten();
    ColliderShape type;
    std::uint64_t serialNumber;
    ColliderProxy* proxy = nullptr;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    ColliderSetting<float> radius{*this, 0.5f};
    ShapeSize WorldSize(const glm::vec3& lossyScale) const override;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    ColliderSetting<glm::vec3> size{*this, glm::vec3(1.f)};
    ShapeSize WorldSize(const glm::vec3& lossyScale) const override;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    ColliderSetting<float> radius{*this, 0.5f};
    ColliderSetting<float> height{*this, 2.f}; // end to end, caps included
    ColliderSetting<int> direction{*this, 1};  // 0 = x, 1 = y, 2 = z
    ShapeSize WorldSize(const glm::vec3& lossyScale) const override;
};

template <class T> ColliderSetting<T>& ColliderSetting<T>::operator=(const T& value) {
    held = value;
    owner.SettingWritten();
    return *this;
}

// The inputs of the collider's WorldSize besides the scale, for telling cheaply whether it changed.
inline glm::vec4 ShapeInputs(const Collider& c) {
    switch (c.shape()) {
    case ColliderShape::Sphere:
        return {static_cast<const SphereCollider&>(c).radius.get(), 0.f, 0.f, 0.f};
    case ColliderShape::Box:
        return {static_cast<const BoxCollider&>(c).size.get(), 0.f};
    case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        return {capsule.radius.get(), capsule.height.get(), static_cast<float>(capsule.direction.get()), 0.f};
    }
    }
    return glm::vec4(0.f);
}

} // namespace engine
