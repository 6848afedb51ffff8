#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}
} // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; rotation = Ry * Rx * Rz.
    const float r12 = m[2][1];
    float x, y, z;
    if (std::abs(r12) < 0.99999f) {
        x = std::asin(-r12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

namespace {
std::uint64_t lastStamp = 0;

template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

const Transform::WorldPose& Transform::World() const {
    const WorldPose* up = parentTransform ? &parentTransform->World() : nullptr;
    const std::uint64_t upStamp = up ? up->stamp : 0;
    WorldPose& w = pose;
    if (w.stamp != 0 && w.fromParent == parentTransform && w.fromParentStamp == upStamp &&
        Same(w.fromPosition, localPosition) && Same(w.fromRotation, localRotation) && Same(w.fromScale, localScale))
        return w;
    const glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.f), localScale);
    w.matrix = up ? up->matrix * local : local;
    w.rotation = up ? up->rotation * localRotation : localRotation;
    w.lossyScale = up ? up->lossyScale * localScale : localScale;
    w.fromPosition = localPosition;
    w.fromRotation = localRotation;
    w.fromScale = localScale;
    w.fromParent = parentTransform;
    w.fromParentStamp = upStamp;
    w.stamp = ++lastStamp;
    return w;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    const WorldPose& w = World();
    if (w.inverseStamp != w.stamp) {
        pose.inverse = glm::inverse(w.matrix);
        pose.inverseStamp = w.stamp;
    }
    return w.inverse;
}

glm::vec3 Transform::position() const {
    if (!parentTransform) return localPosition;
    return parentTransform->TransformPoint(localPosition);
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return parentTransform ? World().rotation : localRotation; }

void Transform::SetRotation(const glm::quat& world) {
    localRotation = parentTransform ? glm::normalize(glm::inverse(parentTransform->rotation()) * world) : world;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }

glm::vec3 Transform::lossyScale() const { return parentTransform ? World().lossyScale : localScale; }

void Transform::SetForward(const glm::vec3& direction) { SetRotation(LookRotation(direction)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(World().matrix * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    localRotation = glm::normalize(localRotation * EulerToQuat(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 d = worldTarget - position();
    if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, worldUp));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (auto* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return *t;
}

int Transform::childCount() const { return static_cast<int>(owner->childObjects.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner->childObjects[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (auto& c : owner->childObjects)
        if (c->name() == head) {
            if (slash == std::string_view::npos) return &c->transform();
            return c->transform().Find(name.substr(slash + 1));
        }
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(*this)) return; // no cycles
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = owner->activeInHierarchy();

    // Take the object out of its current owner.
    std::unique_ptr<GameObject> self;
    if (owner->parentObject) {
        auto& siblings = owner->parentObject->childObjects;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const std::unique_ptr<GameObject>& p) { return p.get() == owner; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        Scene* scene = owner->rootScene;
        auto it = std::find_if(scene->roots.begin(), scene->roots.end(),
                               [&](const std::unique_ptr<GameObject>& p) { return p.get() == owner; });
        self = std::move(*it);
        scene->roots.erase(it);
    }
    Scene* oldScene = owner->scene() ? owner->scene() : owner->rootScene;

    if (newParent) {
        owner->parentObject = &newParent->gameObject();
        owner->rootScene = nullptr;
        parentTransform = newParent;
        newParent->gameObject().childObjects.push_back(std::move(self));
    } else {
        Scene* scene = oldScene ? oldScene : Engine::Current().Scenes().SceneForNewObjects();
        owner->parentObject = nullptr;
        owner->rootScene = scene;
        parentTransform = nullptr;
        scene->roots.push_back(std::move(self));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 ps = parentTransform ? parentTransform->lossyScale() : glm::vec3(1.f);
        localScale = worldScale / glm::max(ps, glm::vec3(1e-6f));
    }
    const bool isActive = owner->activeInHierarchy();
    if (wasActive != isActive) owner->PropagateActive(isActive);
}

} // namespace engine
