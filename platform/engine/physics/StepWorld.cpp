#include "engine/physics/StepWorld.h"

#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

namespace {

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
           SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

// The matrix's nine figures against the identity's, as the library's comparison of two matrices goes.
bool IsIdentity(const btMatrix3x3& m) {
    return m[0][0] == 1 && m[1][0] == 0 && m[2][0] == 0 && m[0][1] == 0 && m[1][1] == 1 && m[2][1] == 0 &&
           m[0][2] == 0 && m[1][2] == 0 && m[2][2] == 1;
}

// A shape's bounds at a pose: a capsule's (most of what moves: walking enemies) by the library's own inline
// code without the virtual call, anything else as the shape gives them.
void ShapeBounds(const btCollisionShape& shape, const btTransform& pose, btVector3& lo, btVector3& hi) {
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
        static_cast<const btCapsuleShape&>(shape).btCapsuleShape::getAabb(pose, lo, hi);
    else
        shape.getAabb(pose, lo, hi);
}

} // namespace

void BodyCompound::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    if (m_children.size() == 1 && m_children[0].m_childShapeType == BOX_SHAPE_PROXYTYPE &&
        m_collisionMargin == 0.f && m_children[0].m_transform.getOrigin() == btVector3(0, 0, 0) &&
        IsIdentity(m_children[0].m_transform.getBasis())) {
        const auto* box = static_cast<const btBoxShape*>(m_children[0].m_childShape);
        const btScalar margin = box->btConvexInternalShape::getMargin();
        const btVector3 half = box->getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
        // The box may have been resized in place since: its size is part of what the kept bounds came from.
        if (kept && SameBits(t, keptPose) && SameBits(half, keptHalf)) {
            aabbMin = keptMin;
            aabbMax = keptMax;
            return;
        }
        const btMatrix3x3 turn = t.getBasis().absolute();
        const btVector3 extent = half.dot3(turn[0], turn[1], turn[2]);
        aabbMin = t.getOrigin() - extent;
        aabbMax = t.getOrigin() + extent;
        keptPose = t;
        keptHalf = half;
        keptMin = aabbMin;
        keptMax = aabbMax;
        kept = true;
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
        btVector3 lo2, hi2;
        ShapeBounds(shape, o.getInterpolationWorldTransform(), lo2, hi2);
        lo2 -= threshold;
        hi2 += threshold;
        lo.setMin(lo2);
        hi.setMax(hi2);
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
