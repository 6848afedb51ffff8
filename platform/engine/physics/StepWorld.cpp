#include "engine/physics/StepWorld.h"

#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

namespace {

// Every figure of the two poses alike, bit for bit (their unused fourth lanes too, which bounds carry
// along): the position first, which is what differs most often.
[[gnu::always_inline]] inline bool SameBits(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a.getOrigin(), &b.getOrigin(), sizeof(btVector3)) == 0 &&
           std::memcmp(&a.getBasis(), &b.getBasis(), sizeof(btMatrix3x3)) == 0;
}

const btTransform& Identity() {
    static const btTransform identity(btMatrix3x3(1, 0, 0, 0, 1, 0, 0, 0, 1), btVector3(0, 0, 0));
    return identity;
}

// A box's or capsule's bounds at a pose, as the library works them out: its half extents (with the
// margin) turned by the pose.
void TurnedBounds(const btVector3& half, const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) {
    const btMatrix3x3 turn = t.getBasis().absolute();
    const btVector3 extent = half.dot3(turn[0], turn[1], turn[2]);
    aabbMin = t.getOrigin() - extent;
    aabbMax = t.getOrigin() + extent;
}

// A shape's bounds at a pose: a capsule's (most of what moves: walking enemies) as the library's inline
// code has them, without the virtual call; anything else as the shape gives them.
void ShapeBounds(const btCollisionShape& shape, const btTransform& pose, btVector3& lo, btVector3& hi) {
    if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) {
        shape.getAabb(pose, lo, hi);
        return;
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    const btScalar radius = capsule.getRadius();
    btVector3 half(radius, radius, radius);
    half[capsule.getUpAxis()] = radius + capsule.getHalfHeight();
    TurnedBounds(half, pose, lo, hi);
}

} // namespace

// The short way is taken only while the child's pose is the identity to the bit (the compound's own way,
// for anything else, gives the same figures the long way).
void BodyCompound::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    if (m_children.size() == 1 && m_children[0].m_childShapeType == BOX_SHAPE_PROXYTYPE &&
        m_collisionMargin == 0.f && SameBits(m_children[0].m_transform, Identity())) {
        const auto* box = static_cast<const btBoxShape*>(m_children[0].m_childShape);
        const btScalar margin = box->btConvexInternalShape::getMargin();
        TurnedBounds(box->getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin), t, aabbMin,
                     aabbMax);
        return;
    }
    btCompoundShape::getAabb(t, aabbMin, aabbMax);
}

// As the library's own: the shape's bounds at the pose, widened by the contact threshold, and for a moving
// body joined with those at the pose the step will take it to; an object grown beyond reason is taken out
// of the simulation instead.
void StepWorld::UpdateBounds(btCollisionObject& o) {
    const btCollisionShape& shape = *o.getCollisionShape();
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    btVector3 lo, hi;
    ShapeBounds(shape, o.getWorldTransform(), lo, hi);
    lo -= threshold;
    hi += threshold;
    if (getDispatchInfo().m_useContinuous && o.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
        !o.isStaticOrKinematicObject()) {
        // A body the step has just taken to its pose is headed nowhere else: the same bounds again.
        const btTransform& next = o.getInterpolationWorldTransform();
        if (!SameBits(next, o.getWorldTransform())) {
            btVector3 lo2, hi2;
            ShapeBounds(shape, next, lo2, hi2);
            lo2 -= threshold;
            hi2 += threshold;
            lo.setMin(lo2);
            hi.setMax(hi2);
        }
    }
    if (o.isStaticObject() || (hi - lo).length2() < btScalar(1e12))
        m_broadphasePairCache->setAabb(o.getBroadphaseHandle(), lo, hi, m_dispatcher1);
    else
        o.setActivationState(DISABLE_SIMULATION);
}

void StepWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (m_forceUpdateAllAabbs || o->isActive()) UpdateBounds(*o);
    }
}

// Predictive contacts are made only for a body swept for tunnelling (one given a motion threshold, which
// no body here is): otherwise the pass predicts every body's pose to throw it away, and only its reset of
// the hit fractions counts.
void StepWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0.f) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        m_nonStaticRigidBodies[i]->setHitFraction(1.f);
}

} // namespace engine
