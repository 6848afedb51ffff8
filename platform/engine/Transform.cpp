#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lanes.h"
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

void Transform::MarkDirty() {
    dirty = true;
    if (childrenMarked) return;
    for (auto& child : owner->childObjects)
        child->ownTransform.Touch();
    childrenMarked = true;
}

void Transform::MarkTurned() {
    dirty = true;
    turned = true;
    if (childrenTurned) return;
    for (auto& child : owner->childObjects)
        child->ownTransform.TouchTurn();
    childrenTurned = true;
    childrenMarked = true;
}

void Transform::Rebuild() const {
    using lanes::Lanes;
    const WorldPose* up = parentTransform ? &parentTransform->World() : nullptr;
    WorldPose& w = pose;
    // Translation * rotation * scale, and the parent's matrix times it, written out for affine matrices:
    // the sums of the general products in their order, less the terms that multiply by a zero entry.
    // Only moves since the last build (here and above): the first three columns, the rotation and the
    // scale are made from what has not changed, so they stand as they are.
    if (up) {
        const glm::mat4& m = up->matrix;
        const Lanes p0 = lanes::Load(m[0]), p1 = lanes::Load(m[1]), p2 = lanes::Load(m[2]),
                    p3 = lanes::Load(m[3]);
        if (turned) {
            const glm::mat3 r = glm::mat3_cast(localRot);
            const glm::vec3 c0 = r[0] * localScl.x, c1 = r[1] * localScl.y, c2 = r[2] * localScl.z;
            lanes::Store(w.matrix[0], p0 * c0.x + p1 * c0.y + p2 * c0.z);
            lanes::Store(w.matrix[1], p0 * c1.x + p1 * c1.y + p2 * c1.z);
            lanes::Store(w.matrix[2], p0 * c2.x + p1 * c2.y + p2 * c2.z);
            w.rotation = up->rotation * localRot;
            w.lossyScale = up->lossyScale * localScl;
        }
        const Lanes x = p0 * localPos.x, y = p1 * localPos.y, z = p2 * localPos.z;
        lanes::Store(w.matrix[3], x + y + z + p3);
        // The position as the parent's TransformPoint gives it (which sums in pairs).
        worldPos = lanes::Vec3((x + y) + (z + p3));
    } else {
        if (turned) {
            const glm::mat3 r = glm::mat3_cast(localRot);
            w.matrix[0] = glm::vec4(r[0] * localScl.x, 0.f);
            w.matrix[1] = glm::vec4(r[1] * localScl.y, 0.f);
            w.matrix[2] = glm::vec4(r[2] * localScl.z, 0.f);
            w.rotation = localRot;
            w.lossyScale = localScl;
        }
        w.matrix[3] = glm::vec4(localPos, 1.f);
        worldPos = localPos;
    }
    ++w.stamp;
    if (turned) w.turnStamp = w.stamp;
    inverseBuilt = false;
    dirty = false;
    turned = false;
    if (parentTransform) {
        parentTransform->childrenMarked = false;
        parentTransform->childrenTurned = false;
    }
}

void Transform::BuildInverse() const {
    pose.inverse = glm::inverse(pose.matrix);
    inverseBuilt = true;
}

void Transform::SetRotation(const glm::quat& world) {
    const glm::quat local =
        parentTransform ? glm::normalize(glm::inverse(parentTransform->rotation()) * world) : world;
    // A body at rest written back, a look at a target that stands: the rotation already held marks
    // nothing, as the pose made from it would come out the same. The same bits decide (a -0 is not a 0),
    // and a NaN is always a change (the readers of a pose compare it with != and take a NaN for one).
    if (SameBits(local, localRot) && local == local) return;
    SetLocalRotation(local);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRot);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetForward(const glm::vec3& direction) {
    SetRotation(LookRotation(direction));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(glm::normalize(localRot * EulerToQuat(eulerDegrees)));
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
    while (t->parentTransform)
        t = t->parentTransform;
    return *t;
}

int Transform::childCount() const {
    return static_cast<int>(owner->childObjects.size());
}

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

namespace {
// Takes the object out of its owner's list, searched from the back: a pool hands out the object it took
// back last, which is the last child of its container.
std::unique_ptr<GameObject> TakeOut(ChildObjects& list, GameObject* object) {
    auto it = std::find(list.rbegin(), list.rend(), object);
    list.erase(std::next(it).base());
    return std::unique_ptr<GameObject>(object);
}
std::unique_ptr<GameObject> TakeOut(small_blocks::Vector<std::unique_ptr<GameObject>>& list,
                                    const GameObject* object) {
    auto it = std::find_if(list.rbegin(), list.rend(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
    std::unique_ptr<GameObject> taken = std::move(*it);
    list.erase(std::next(it).base());
    return taken;
}
} // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(*this)) return; // no cycles
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = owner->activeInHierarchy();

    // Take the object out of its current owner.
    std::unique_ptr<GameObject> self = owner->parentObject ? TakeOut(owner->parentObject->childObjects, owner)
                                                           : TakeOut(owner->rootScene->roots, owner);
    Scene* oldScene = owner->scene() ? owner->scene() : owner->rootScene;

    if (newParent) {
        owner->parentObject = &newParent->gameObject();
        owner->rootScene = nullptr;
        parentTransform = newParent;
        newParent->gameObject().childObjects.push_back(self.get());
        self.release();
    } else {
        Scene* scene = oldScene ? oldScene : Engine::Current().Scenes().SceneForNewObjects();
        owner->parentObject = nullptr;
        owner->rootScene = scene;
        parentTransform = nullptr;
        scene->roots.push_back(std::move(self));
    }
    MarkTurned();
    if (auto* engine = Engine::TryCurrent()) engine->NotifyReparented(*owner);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 ps = parentTransform ? parentTransform->lossyScale() : glm::vec3(1.f);
        SetLocalScale(worldScale / glm::max(ps, glm::vec3(1e-6f)));
    }
    const bool isActive = owner->activeInHierarchy();
    if (wasActive != isActive) owner->PropagateActive(isActive);
}

} // namespace engine
