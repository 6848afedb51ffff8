#include "engine/physics/StepWorld.h"

#include <cstdint>
#include <limits>
#include <typeinfo>

#include <emmintrin.h>
#include <xmmintrin.h>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/Lanes.h"
#include "engine/physics/ClassedBroadphase.h"

// The library's count of the rows pushed out of penetration, kept as its own rows keep it.
extern int gNumSplitImpulseRecoveries;

namespace engine {

namespace {

const btTransform& Identity() {
    static const btTransform identity(btMatrix3x3(1, 0, 0, 0, 1, 0, 0, 0, 1), btVector3(0, 0, 0));
    return identity;
}

__m128 Load(const btVector3& v) {
    return _mm_loadu_ps(v.m_floats);
}
void Store(btVector3& v, __m128 lanes) {
    _mm_storeu_ps(v.m_floats, lanes);
}

// Lanes of the same bits (all ones where they are).
__m128i same(__m128 a, __m128 b) {
    return _mm_cmpeq_epi32(_mm_castps_si128(a), _mm_castps_si128(b));
}

// The first three lanes kept, the fourth +0 (as the library's vectors made from three figures have it).
__m128 Xyz(__m128 lanes) {
    return _mm_and_ps(lanes, _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)));
}

// A box's or capsule's bounds at a pose, as the library works them out (its half extents with the margin
// turned by the pose: each axis's reach is x, y and z of the half extents times that row of the turn
// without signs, added in that order), the three axes at once: the same figures to the bit.
[[gnu::always_inline]] inline void TurnedBounds(const btVector3& half, const btTransform& t,
                                                btVector3& aabbMin, btVector3& aabbMax) {
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const btMatrix3x3& turn = t.getBasis();
    __m128 c0 = _mm_and_ps(Load(turn[0]), signless);
    __m128 c1 = _mm_and_ps(Load(turn[1]), signless);
    __m128 c2 = _mm_and_ps(Load(turn[2]), signless);
    __m128 c3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3); // the rows' x figures in c0, y in c1, z in c2
    const __m128 h = Load(half);
    const __m128 extent =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(h, h, _MM_SHUFFLE(0, 0, 0, 0)), c0),
                              _mm_mul_ps(_mm_shuffle_ps(h, h, _MM_SHUFFLE(1, 1, 1, 1)), c1)),
                   _mm_mul_ps(_mm_shuffle_ps(h, h, _MM_SHUFFLE(2, 2, 2, 2)), c2));
    const __m128 centre = Load(t.getOrigin());
    Store(aabbMin, Xyz(_mm_sub_ps(centre, extent)));
    Store(aabbMax, Xyz(_mm_add_ps(centre, extent)));
}

} // namespace

void BoxBounds(const btBoxShape& box, const btTransform& pose, btVector3& aabbMin, btVector3& aabbMax) {
    const btScalar margin = box.btConvexInternalShape::getMargin();
    TurnedBounds(box.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin), pose, aabbMin,
                 aabbMax);
}

namespace {
// Row r of a 3 × 3 product: r.x × the first row + r.y × the second + r.z × the third, in that order,
// the fourth lane +0.
[[gnu::always_inline]] inline __m128 RowTimes(__m128 r, __m128 first, __m128 second, __m128 third) {
    return Xyz(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(r, r, _MM_SHUFFLE(0, 0, 0, 0)), first),
                                     _mm_mul_ps(_mm_shuffle_ps(r, r, _MM_SHUFFLE(1, 1, 1, 1)), second)),
                          _mm_mul_ps(_mm_shuffle_ps(r, r, _MM_SHUFFLE(2, 2, 2, 2)), third)));
}
} // namespace

// The library's product, figure by figure: a basis figure (i, j) is pose(i, 0) × child(0, j) +
// pose(i, 1) × child(1, j) + pose(i, 2) × child(2, j), added in that order, an origin figure i is the
// child's origin turned by row i the same way plus the pose's origin i, fourth lanes +0. Here row by row
// and column by column: the same products and sums in the same order. With finite figures at most one
// operand of a sum can be a figure that is not a number (an infinity less an infinity), so which operand
// the library's code puts first cannot show in the result. Finite figures are known by their sum being
// finite (a sum that overflows only sends finite figures the library's way as well).
btTransform ChildPose(const btTransform& pose, const btTransform& child) {
    const btMatrix3x3 &a = pose.getBasis(), &b = child.getBasis();
    __m128 a0 = Load(a[0]), a1 = Load(a[1]), a2 = Load(a[2]);
    const __m128 b0 = Load(b[0]), b1 = Load(b[1]), b2 = Load(b[2]);
    const __m128 at = Load(pose.getOrigin()), x = Load(child.getOrigin());
    const __m128 all = _mm_add_ps(_mm_add_ps(_mm_add_ps(a0, a1), _mm_add_ps(a2, at)),
                                  _mm_add_ps(_mm_add_ps(b0, b1), _mm_add_ps(b2, x)));
    const __m128 size = _mm_andnot_ps(_mm_set1_ps(-0.f), all);
    if ((_mm_movemask_ps(_mm_cmplt_ps(size, _mm_set1_ps(std::numeric_limits<float>::infinity()))) & 7) != 7)
        return pose * child;
    btTransform out;
    btMatrix3x3& basis = out.getBasis();
    Store(basis[0], RowTimes(a0, b0, b1, b2));
    Store(basis[1], RowTimes(a1, b0, b1, b2));
    Store(basis[2], RowTimes(a2, b0, b1, b2));
    __m128 a3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(a0, a1, a2, a3); // the pose's columns
    Store(out.getOrigin(), Xyz(_mm_add_ps(RowTimes(x, a0, a1, a2), at)));
    return out;
}

// The short way is taken only while the child's pose is the identity to the bit (the compound's own way,
// for anything else, gives the same figures the long way).
void BodyCompound::LookAtChildren() {
    boxAtCentre = m_children.size() == 1 && m_children[0].m_childShapeType == BOX_SHAPE_PROXYTYPE &&
                  m_collisionMargin == 0.f && SameBits(m_children[0].m_transform, Identity());
}

void BodyCompound::addChildShape(const btTransform& localTransform, btCollisionShape* shape) {
    btCompoundShape::addChildShape(localTransform, shape);
    LookAtChildren();
}

void BodyCompound::updateChildTransform(int childIndex, const btTransform& newChildTransform,
                                        bool shouldRecalculateLocalAabb) {
    btCompoundShape::updateChildTransform(childIndex, newChildTransform, shouldRecalculateLocalAabb);
    LookAtChildren();
}

void BodyCompound::removeChildShapeByIndex(int childShapeIndex) {
    btCompoundShape::removeChildShapeByIndex(childShapeIndex);
    LookAtChildren();
}

void BodyCompound::removeChildShape(btCollisionShape* shape) {
    btCompoundShape::removeChildShape(shape);
    LookAtChildren();
}

void BodyCompound::setLocalScaling(const btVector3& scaling) {
    btCompoundShape::setLocalScaling(scaling);
    LookAtChildren();
}

void BodyCompound::setMargin(btScalar margin) {
    btCompoundShape::setMargin(margin);
    LookAtChildren();
}

inline bool BodyCompound::BoxHalf(btVector3& half) const {
    if (!boxAtCentre) return false;
    const auto* box = static_cast<const btBoxShape*>(m_children[0].m_childShape);
    const btScalar margin = box->btConvexInternalShape::getMargin();
    half = box->getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
    return true;
}

void BodyCompound::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    if (btVector3 half; BoxHalf(half))
        TurnedBounds(half, t, aabbMin, aabbMax);
    else
        btCompoundShape::getAabb(t, aabbMin, aabbMax);
}

namespace {

// The half extents whose turn by a pose gives the shape's bounds there, for the shapes bounded the short
// way (most of what moves): a capsule (walking enemies), as the library's inline code has it, and a
// body's compound while its box is at its centre; false for anything else, which gives its own bounds.
[[gnu::always_inline]] inline bool TurnedHalf(const btCollisionShape& shape, btVector3& half) {
    const int type = shape.getShapeType();
    if (type == CAPSULE_SHAPE_PROXYTYPE) {
        // The radius on the axes across, radius and half height along the up axis (0, 1 or 2): the
        // capsule's own figures, made in one store.
        // (Constant data, not lanes made at the first call: no guard to pass on every bound.)
        alignas(16) static constexpr std::int32_t kAlong[3][4] = {
            {-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}};
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const int up = capsule.getUpAxis();
        const btScalar* dimensions = capsule.getImplicitShapeDimensions().m_floats;
        const btScalar radius = dimensions[up == 0 ? 2 : up - 1]; // (up + 2) % 3
        const __m128 across = Xyz(_mm_set1_ps(radius)), length = _mm_set1_ps(radius + dimensions[up]);
        const __m128 along = _mm_load_ps(reinterpret_cast<const float*>(kAlong[up]));
        Store(half, _mm_or_ps(_mm_andnot_ps(along, across), _mm_and_ps(along, length)));
        return true;
    }
    return type == COMPOUND_SHAPE_PROXYTYPE && typeid(shape) == typeid(BodyCompound) &&
           static_cast<const BodyCompound&>(shape).BoxHalf(half);
}

// A shape's bounds at a pose: turned half extents where it has them, the shape's own otherwise.
[[gnu::always_inline]] inline void ShapeBounds(const btCollisionShape& shape, bool turned,
                                               const btVector3& half, const btTransform& pose, btVector3& lo,
                                               btVector3& hi) {
    if (turned)
        TurnedBounds(half, pose, lo, hi);
    else
        shape.getAabb(pose, lo, hi);
}

} // namespace

// The contact threshold on the first three lanes, subtracted below and added above; the fourth lane left as
// it is (x - +0 and x + -0 are x).
struct StepWorld::Reach {
    __m128 below, above;
    Reach() {
        const btScalar reach = gContactBreakingThreshold;
        below = _mm_setr_ps(reach, reach, reach, 0.f);
        above = _mm_setr_ps(reach, reach, reach, -0.f);
    }
};

// As the library's own: the shape's bounds at the pose, widened by the contact threshold, and for a moving
// body joined with those at the pose the step will take it to; an object grown beyond reason is taken out
// of the simulation instead. Inline in the pass over the world, with the broad phase's move inline too
// where it is the layer's.
[[gnu::always_inline]] inline void StepWorld::Bound(btCollisionObject& o, const Reach& reach, bool continuous,
                                                    ClassedBroadphase* classed) {
    const btCollisionShape& shape = *o.getCollisionShape();
    btVector3 half, lo, hi;
    const bool turned = TurnedHalf(shape, half); // the same for both poses
    ShapeBounds(shape, turned, half, o.getWorldTransform(), lo, hi);
    __m128 low = _mm_sub_ps(Load(lo), reach.below), high = _mm_add_ps(Load(hi), reach.above);
    if (continuous && o.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
        !o.isStaticOrKinematicObject()) {
        // A body the step has just taken to its pose is headed nowhere else: the same bounds again.
        const btTransform& next = o.getInterpolationWorldTransform();
        if (!SameBits(next, o.getWorldTransform())) {
            btVector3 lo2, hi2;
            ShapeBounds(shape, turned, half, next, lo2, hi2);
            // As the library's: a lane takes the other's figure only where that is below (above) its own.
            low = _mm_min_ps(_mm_sub_ps(Load(lo2), reach.below), low);
            high = _mm_max_ps(_mm_add_ps(Load(hi2), reach.above), high);
        }
    }
    Store(lo, low);
    Store(hi, high);
    // Within reason, as the library tells it (the square of the diagonal below 1e12), known without the
    // square while every side is shorter than 5e5 (the square is then below 7.5e11, however rounded; a
    // side that is not a number is not known short).
    const __m128 side = _mm_andnot_ps(_mm_set1_ps(-0.f), _mm_sub_ps(high, low));
    const bool small = (_mm_movemask_ps(_mm_cmplt_ps(side, _mm_set1_ps(5e5f))) & 7) == 7;
    if (o.isStaticObject() || small || (hi - lo).length2() < btScalar(1e12)) {
        if (classed)
            classed->MoveProxy(o.getBroadphaseHandle(), lo, hi);
        else
            m_broadphasePairCache->setAabb(o.getBroadphaseHandle(), lo, hi, m_dispatcher1);
    } else {
        o.setActivationState(DISABLE_SIMULATION);
    }
}

ClassedBroadphase* StepWorld::Classed() const {
    return typeid(*m_broadphasePairCache) == typeid(ClassedBroadphase)
               ? static_cast<ClassedBroadphase*>(m_broadphasePairCache)
               : nullptr;
}

inline ClassedBroadphase* StepWorld::KnownClassed() {
    if (m_broadphasePairCache != classedOf) {
        classedOf = m_broadphasePairCache;
        knownClassed = Classed();
    }
    return knownClassed;
}

void StepWorld::UpdateBounds(btCollisionObject& o) {
    Bound(o, Reach(), getDispatchInfo().m_useContinuous, KnownClassed());
}

void StepWorld::updateAabbs() {
    const Reach reach;
    const bool continuous = getDispatchInfo().m_useContinuous, all = m_forceUpdateAllAabbs;
    ClassedBroadphase* classed = KnownClassed();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject& o = *m_collisionObjects[i];
        if (all || o.isActive()) Bound(o, reach, continuous, classed);
    }
}

inline const StepWorld::Damping& StepWorld::DampingOf(const btRigidBody& body, btScalar step) {
    const btScalar linear = body.getLinearDamping(), angular = body.getAngularDamping();
    const auto is = [&](const Damping& d) {
        return SameBits(d.linear, linear) && SameBits(d.angular, angular) && SameBits(d.step, step);
    };
    if (knownDampings > 0 && is(dampings[lastDamping])) return dampings[lastDamping];
    for (int i = 0; i < knownDampings; ++i)
        if (is(dampings[i])) return dampings[lastDamping = i];
    // A new one takes the place after the last known (the oldest, once all are known).
    lastDamping = knownDampings < 4 ? knownDampings++ : (lastDamping + 1) % 4;
    Damping& d = dampings[lastDamping];
    d = {linear, angular, step, btPow(btScalar(1) - linear, step), btPow(btScalar(1) - angular, step)};
    return d;
}

// As the library's: every loose body that is neither static nor kinematic (asleep or not) has its
// velocities damped over the step, then the pose it is headed for predicted from them. The damping is the
// library's own (the velocity times (1 - damping) ^ step; the layer's bodies have no additional damping),
// written into the body's velocities as it writes them.
void StepWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject()) continue;
        const Damping& d = DampingOf(body, timeStep);
        const_cast<btVector3&>(body.getLinearVelocity()) *= d.linearFactor;
        const_cast<btVector3&>(body.getAngularVelocity()) *= d.angularFactor;
        Predict(body, i, timeStep, body.getInterpolationWorldTransform());
    }
}

// The library's prediction: the origin moved by the velocity over the step (three products and sums, the
// fourth lane +0), and the basis turned by the spin, which is the kept turn when its inputs are the same.
inline void StepWorld::Predict(btRigidBody& body, int place, btScalar step, btTransform& next) {
    if (turns.size() <= place) KeepTurns();
    Turn& turn = turns[place];
    const btTransform& now = body.getWorldTransform();
    const btMatrix3x3& basis = now.getBasis();
    const btVector3& spin = body.getAngularVelocity();
    const __m128 from0 = Load(basis[0]), from1 = Load(basis[1]), from2 = Load(basis[2]);
    const __m128 spinStep = _mm_setr_ps(spin.x(), spin.y(), spin.z(), step);
    if (turn.known &&
        _mm_movemask_epi8(_mm_and_si128(
            _mm_and_si128(same(from0, turn.from[0]), same(from1, turn.from[1])),
            _mm_and_si128(same(from2, turn.from[2]), same(spinStep, turn.spinStep)))) == 0xffff) {
        next.setOrigin(now.getOrigin() + body.getLinearVelocity() * step);
        btMatrix3x3& to = next.getBasis();
        Store(to[0], turn.to[0]);
        Store(to[1], turn.to[1]);
        Store(to[2], turn.to[2]);
        return;
    }
    Turned(body, turn, step, next);
}

// The library's prediction made, and its turn kept for these inputs.
void StepWorld::Turned(btRigidBody& body, Turn& turn, btScalar step, btTransform& next) {
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3& spin = body.getAngularVelocity();
    turn.from[0] = Load(basis[0]);
    turn.from[1] = Load(basis[1]);
    turn.from[2] = Load(basis[2]);
    turn.spinStep = _mm_setr_ps(spin.x(), spin.y(), spin.z(), step);
    body.predictIntegratedTransform(step, next);
    const btMatrix3x3& to = next.getBasis();
    const __m128 to0 = Load(to[0]), to1 = Load(to[1]), to2 = Load(to[2]);
    // The inertia held was worked out for the basis the turn gave: unknown once it gives another.
    if (!turn.known ||
        _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(same(to0, turn.to[0]), same(to1, turn.to[1])),
                                        same(to2, turn.to[2]))) != 0xffff)
        turn.localInertia = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
    turn.to[0] = to0;
    turn.to[1] = to1;
    turn.to[2] = to2;
    turn.known = true;
}

// As the library's move of a body that is neither kinematic nor static to its new pose: its interpolation
// pose and velocities take the new pose and its velocities, its pose the new one (every lane), and its world
// inverse inertia is worked out anew for the new basis, unless it holds what the library's update gave for
// the same bits of the basis (the one the body's kept turn gave) and local inverse inertia (a body that does
// not turn).
inline void StepWorld::Proceed(btRigidBody& body, int place, const btTransform& next) {
    Turn& turn = turns[place]; // its turn gave the new basis
    const btMatrix3x3& inertia = body.getInvInertiaTensorWorld();
    const __m128 local = Xyz(Load(body.getInvInertiaDiagLocal()));
    const __m128 inertia0 = Load(inertia[0]), inertia1 = Load(inertia[1]), inertia2 = Load(inertia[2]);
    if (_mm_movemask_epi8(_mm_and_si128(
            _mm_and_si128(same(local, turn.localInertia), same(inertia0, turn.inertia[0])),
            _mm_and_si128(same(inertia1, turn.inertia[1]), same(inertia2, turn.inertia[2])))) != 0xffff) {
        body.proceedToTransform(next);
        turn.localInertia = local;
        turn.inertia[0] = Load(inertia[0]);
        turn.inertia[1] = Load(inertia[1]);
        turn.inertia[2] = Load(inertia[2]);
        return;
    }
    body.getInterpolationWorldTransform() = next;
    const_cast<btVector3&>(body.getInterpolationLinearVelocity()) = body.getLinearVelocity();
    const_cast<btVector3&>(body.getInterpolationAngularVelocity()) = body.getAngularVelocity();
    body.getWorldTransform() = next;
}

// A place for each body of the loose list, the room taken as the list takes its own (by doubling, not
// one more at each new high).
void StepWorld::KeepTurns() {
    if (turns.capacity() < m_nonStaticRigidBodies.capacity())
        turns.reserve(m_nonStaticRigidBodies.capacity());
    turns.resize(m_nonStaticRigidBodies.size(), Turn{});
}

// As the library's: every loose body's hit fraction reset, and each awake one that is neither static nor
// kinematic moved to its predicted pose. A body swept for tunnelling (given a motion threshold, which no
// body here is) goes through the library's own pass, at its place in the order.
void StepWorld::integrateTransforms(btScalar timeStep) {
    if (m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    btTransform next;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.getCcdSquareMotionThreshold() != 0.f) {
            integrateTransformsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
            continue;
        }
        body.setHitFraction(1.f);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        Predict(body, i, timeStep, next);
        Proceed(body, i, next);
    }
}

// As the library's: a body neither asleep nor kept awake adds the step to its time at rest while both its
// velocities are below their thresholds, and otherwise starts it anew and is set to 0; then a body that
// wants sleep (not kept awake, sleep not turned off, asleep or wanting it already, or at rest for longer than
// the library's time) is put to sleep if static or kinematic, else made to want it if active, and has its
// velocities cleared if asleep; any other not kept awake is set active. Each setting leaves a body kept
// awake or out of the simulation as it is, as the library's does.
void StepWorld::updateActivationState(btScalar timeStep) {
    const bool sleepAllowed = !gDisableDeactivation && gDeactivationTime != btScalar(0.);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body) continue;
        const int was = body->getActivationState();
        int state = was;
        const auto set = [&state](int to) {
            if (state != DISABLE_DEACTIVATION && state != DISABLE_SIMULATION) state = to;
        };
        if (state != ISLAND_SLEEPING && state != DISABLE_DEACTIVATION) {
            const btScalar linear = body->getLinearSleepingThreshold();
            const btScalar angular = body->getAngularSleepingThreshold();
            if (body->getLinearVelocity().length2() < linear * linear &&
                body->getAngularVelocity().length2() < angular * angular) {
                body->setDeactivationTime(body->getDeactivationTime() + timeStep);
            } else {
                body->setDeactivationTime(btScalar(0.));
                set(0);
            }
        }
        const bool wantsSleep =
            state != DISABLE_DEACTIVATION && sleepAllowed &&
            (state == ISLAND_SLEEPING || state == WANTS_DEACTIVATION ||
             body->getDeactivationTime() > gDeactivationTime);
        if (wantsSleep) {
            if (body->isStaticOrKinematicObject()) {
                set(ISLAND_SLEEPING);
            } else {
                if (state == ACTIVE_TAG) set(WANTS_DEACTIVATION);
                if (state == ISLAND_SLEEPING) {
                    body->setAngularVelocity(btVector3(0, 0, 0));
                    body->setLinearVelocity(btVector3(0, 0, 0));
                }
            }
        } else if (state != DISABLE_DEACTIVATION) {
            set(ACTIVE_TAG);
        }
        if (state != was) body->forceActivationState(state);
    }
}

void StepWorld::synchronizeMotionStates() {
    if (m_synchronizeAllMotionStates) {
        btDiscreteDynamicsWorld::synchronizeMotionStates();
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getMotionState() && body->isActive()) synchronizeSingleMotionState(body);
    }
}

// As the library's: every object's hit fraction reset, an object that can be in an island (neither static
// nor kinematic) numbered in the world's order and its companion cleared, the others marked as in none;
// the numbers joined by the pairs that merge islands, then by the predicted contacts and the enabled
// constraints of two such objects; then each numbered object, in the same order, takes its island (the
// union's root) and its number's element the object's place in the world.
void StepWorld::calculateSimulationIslands() {
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    islandObjects.resize(0);
    // Room taken when the world's own list takes it (not in a frame of its own).
    if (islandObjects.capacity() < m_collisionObjects.size())
        islandObjects.reserve(m_collisionObjects.capacity());
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject& o = *m_collisionObjects[i];
        if (o.isStaticOrKinematicObject()) {
            o.setIslandTag(-1);
            o.setCompanionId(-2);
        } else {
            o.setIslandTag(islandObjects.size());
            o.setCompanionId(-1);
            islandObjects.push_back(i);
        }
        o.setHitFraction(btScalar(1.));
    }
    islands.initUnionFind(islandObjects.size());
    islands.findUnions(m_dispatcher1, this);
    btUnionFind& unions = islands.getUnionFind();
    const auto join = [&](const btCollisionObject* a, const btCollisionObject* b) {
        if (a && !a->isStaticOrKinematicObject() && b && !b->isStaticOrKinematicObject())
            unions.unite(a->getIslandTag(), b->getIslandTag());
    };
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        join(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
    for (int i = 0; i < m_constraints.size(); ++i)
        if (m_constraints[i]->isEnabled())
            join(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
    for (int n = 0; n < islandObjects.size(); ++n) {
        btCollisionObject& o = *m_collisionObjects[islandObjects[n]];
        o.setIslandTag(unions.find(n));
        unions.getElement(n).m_sz = islandObjects[n];
    }
}

namespace {

// Room for `size` elements, taken ahead of a rising need (not at each new high).
template <class T> void Room(btAlignedObjectArray<T>& list, int size) {
    if (list.capacity() < size) list.reserve(2 * size);
}

// The island a contact manifold belongs to, as the library's sort of them has it: its first object's, or
// its second's where the first is in none.
int IslandOf(const btPersistentManifold* m) {
    const btCollisionObject* a = m->getBody0();
    return a->getIslandTag() >= 0 ? a->getIslandTag() : m->getBody1()->getIslandTag();
}

struct ByIsland {
    bool operator()(const btPersistentManifold* a, const btPersistentManifold* b) const {
        return IslandOf(a) < IslandOf(b);
    }
};

} // namespace

// As the library's: with constraints, unsplit islands, islands solved one by one or pairs taken in their
// own order, its own way; otherwise the islands (their objects grouped in the order of their numbers, each
// island's in the world's order) are put to sleep or woken, the contacts to solve gathered and sorted by
// island with the library's own sort (their order within an island is the solver's), and every island with
// an awake object handed over with its contacts, gathered into batches as the library gathers them (a batch
// goes to the solver once it holds more manifolds than the smallest batch, the rest at the end). The order
// of the objects within an island differs from the library's (its sort is not stable), which changes
// nothing: the solver works each body out on its own and its rows in the manifolds' order.
void StepWorld::solveConstraints(btContactSolverInfo& info) {
    if (m_constraints.size() || !getSimulationIslandManager()->getSplitIslands() ||
        info.m_minimumSolverBatchSize <= 1 || getDispatchInfo().m_deterministicOverlappingPairs) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
    GroupIslands();
    CollectManifolds();
    SolveIslands(info);
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

// The numbered objects (each holding its island's number, below their count) put island by island, in
// the order of the numbers and, within an island, of the world: a count of each island's objects (and a
// look at whether one is awake: active or kept from sleep), then each object put after the ones before it.
// As they are put, each is put to sleep or woken as the library's pass over the islands has it (the
// islands share no object, so the order of the islands does not count): an island with no object awake is
// put to sleep whole; in any other, the objects asleep are woken to a deactivation that starts anew. An
// island is marked active if one of its objects is after that.
void StepWorld::GroupIslands() {
    const int count = islandObjects.size();
    Room(islandEnds, count + 1);
    Room(islandStates, count);
    Room(grouped, count);
    islandEnds.resize(count + 1);
    islandStates.resize(count);
    grouped.resize(count);
    for (int i = 0; i < count; ++i) {
        islandEnds[i] = 0;
        islandStates[i] = 0;
    }
    islandEnds[count] = 0;
    for (int n = 0; n < count; ++n) {
        const btCollisionObject& o = *m_collisionObjects[islandObjects[n]];
        const int island = o.getIslandTag(), state = o.getActivationState();
        ++islandEnds[island + 1];
        if (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION) islandStates[island] = kAwake;
    }
    for (int i = 1; i <= count; ++i)
        islandEnds[i] += islandEnds[i - 1];
    for (int n = 0; n < count; ++n) {
        btCollisionObject* o = m_collisionObjects[islandObjects[n]];
        const int island = o->getIslandTag();
        grouped[islandEnds[island]++] = o;
        if (!(islandStates[island] & kAwake)) {
            o->setActivationState(ISLAND_SLEEPING);
        } else if (o->getActivationState() == ISLAND_SLEEPING) {
            o->setActivationState(WANTS_DEACTIVATION);
            o->setDeactivationTime(0.f);
        }
        if (o->isActive()) islandStates[island] |= kActive;
    }
}

// As the library's: every contact manifold with an object not asleep, in the dispatcher's order, has an
// awake kinematic object of it wake the other (if it answers contacts; its island is then active if it
// is) and is kept if its objects answer each other; the kept ones then sorted by island.
inline void StepWorld::Activate(const btCollisionObject& o) {
    o.activate();
    if (o.getIslandTag() >= 0 && o.isActive()) islandStates[o.getIslandTag()] |= kActive;
}

void StepWorld::CollectManifolds() {
    btDispatcher& dispatcher = *m_dispatcher1;
    const int count = dispatcher.getNumManifolds();
    Room(islandManifolds, count);
    islandManifolds.resize(0);
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if ((a && a->getActivationState() != ISLAND_SLEEPING) ||
            (b && b->getActivationState() != ISLAND_SLEEPING)) {
            if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING &&
                a->hasContactResponse())
                Activate(*b);
            if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING &&
                b->hasContactResponse())
                Activate(*a);
            if (dispatcher.needsResponse(a, b)) islandManifolds.push_back(manifold);
        }
    }
    islandManifolds.quickSort(ByIsland());
}

// As the library's walk over the islands in the order of their numbers: an island's contacts are the run of
// sorted manifolds that starts where the last island's ended, if the run's first is the island's; an
// island with an object awake goes into the batch with them.
void StepWorld::SolveIslands(btContactSolverInfo& info) {
    const int count = islandStates.size(), manifolds = islandManifolds.size();
    Room(batchObjects, count);
    Room(batchManifolds, manifolds);
    batchObjects.resize(0);
    batchManifolds.resize(0);
    int startManifold = 0, endManifold = 1;
    for (int island = 0, start = 0; island < count; start = islandEnds[island++]) {
        const int end = islandEnds[island];
        if (start == end) continue; // a number no island has
        int islandCount = 0;
        if (startManifold < manifolds && IslandOf(islandManifolds[startManifold]) == island) {
            for (endManifold = startManifold + 1;
                 endManifold < manifolds && IslandOf(islandManifolds[endManifold]) == island; ++endManifold) {
            }
            islandCount = endManifold - startManifold;
        }
        if (islandStates[island] & kActive) {
            // Appended in runs, in the room taken above (every object and manifold fits).
            const int objects = batchObjects.size(), contacts = batchManifolds.size();
            batchObjects.resizeNoInitialize(objects + (end - start));
            btCollisionObject** object = &batchObjects[objects];
            for (int i = start; i < end; ++i)
                *object++ = grouped[i];
            if (islandCount) {
                batchManifolds.resizeNoInitialize(contacts + islandCount);
                btPersistentManifold** manifold = &batchManifolds[contacts];
                for (int m = startManifold; m < startManifold + islandCount; ++m)
                    *manifold++ = islandManifolds[m];
            }
            if (batchManifolds.size() > info.m_minimumSolverBatchSize) SolveBatch(info);
        }
        if (islandCount) startManifold = endManifold;
    }
    SolveBatch(info);
}

void StepWorld::SolveBatch(btContactSolverInfo& info) {
    m_constraintSolver->solveGroup(batchObjects.size() ? &batchObjects[0] : nullptr, batchObjects.size(),
                                   batchManifolds.size() ? &batchManifolds[0] : nullptr,
                                   batchManifolds.size(), nullptr, 0, info, getDebugDrawer(), m_dispatcher1);
    batchObjects.resize(0);
    batchManifolds.resize(0);
}

void StepWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    btRigidBody* body = btRigidBody::upcast(o);
    // A body the loose list took has just been put at its end.
    const int loose = m_nonStaticRigidBodies.size();
    if (body && (loose == 0 || m_nonStaticRigidBodies[loose - 1] != body)) otherBodies.push_back(body);
    if (turns.size() < loose) KeepTurns();
}

void StepWorld::removeCollisionObject(btCollisionObject* o) {
    if (btRigidBody* body = btRigidBody::upcast(o)) otherBodies.remove(body);
    btDiscreteDynamicsWorld::removeCollisionObject(o);
}

void StepWorld::removeRigidBody(btRigidBody* body) {
    otherBodies.remove(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void StepWorld::saveKinematicState(btScalar timeStep) {
    const auto save = [timeStep](btRigidBody& body) {
        if (body.getActivationState() != ISLAND_SLEEPING && body.isKinematicObject())
            body.saveKinematicState(timeStep);
    };
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        save(*m_nonStaticRigidBodies[i]);
    for (int i = 0; i < otherBodies.size(); ++i)
        save(*otherBodies[i]);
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

namespace {

// A mark on a body of the group while the group's manifolds and constraints are read.
constexpr int kTouched = -3;

bool Free(const btCollisionObject& o) {
    const btRigidBody* body = btRigidBody::upcast(&o);
    return o.getCompanionId() != kTouched && body && body->getInvMass() != 0.f &&
           !(body->getFlags() &
             (BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
              BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY));
}

// What the library's solver does to a body of the group that nothing in the group touches (a rigid body with
// mass and no gyroscopic forces), with split impulses: its solver body starts with its velocities, no
// change to them, and the impulses of the force, (force × inverse mass) × step, and of the torque, (torque ×
// world inverse inertia) × step; the write-back adds the change (+0) to each figure, then the impulse, and
// hands back the pose it took (no push or turn to apply). The velocities' fourth lanes are +0, the body's
// revision moves by three (two velocities and the pose set), and it is left in no solver body.
void MoveFree(btRigidBody& body, btScalar step) {
    const btVector3 force = body.getTotalForce() * body.getInvMass() * step;
    const btVector3 torque = body.getTotalTorque() * body.getInvInertiaTensorWorld() * step;
    const btVector3 &v = body.getLinearVelocity(), &w = body.getAngularVelocity();
    body.setLinearVelocity(
        btVector3((v.x() + 0.f) + force.x(), (v.y() + 0.f) + force.y(), (v.z() + 0.f) + force.z()));
    body.setAngularVelocity(
        btVector3((w.x() + 0.f) + torque.x(), (w.y() + 0.f) + torque.y(), (w.z() + 0.f) + torque.z()));
    body.setWorldTransform(btTransform(body.getWorldTransform()));
    body.setCompanionId(-1);
}

} // namespace

// The group's bodies touched by one of its manifolds or constraints are marked (they hold -1 as the solver
// starts: each step's islands and each solve leave them so); the others are moved here, the touched ones
// handed to the library's solver in their order, which gives them what it would give them among all (a
// body in no contact row takes no part in the rows' work, and their order is the rows').
btScalar StepSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                btDispatcher* dispatcher) {
    if (!info.m_splitImpulse)
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                               constraints, numConstraints, info, debugDrawer,
                                                               dispatcher);
    for (int i = 0; i < numBodies; ++i)
        bodies[i]->setCompanionId(-1);
    const auto mark = [](const btCollisionObject* o, int from, int to) {
        if (o->getCompanionId() == from) const_cast<btCollisionObject*>(o)->setCompanionId(to);
    };
    const auto marks = [&](int from, int to) {
        for (int m = 0; m < numManifolds; ++m) {
            mark(manifolds[m]->getBody0(), from, to);
            mark(manifolds[m]->getBody1(), from, to);
        }
        for (int c = 0; c < numConstraints; ++c) {
            mark(&constraints[c]->getRigidBodyA(), from, to);
            mark(&constraints[c]->getRigidBodyB(), from, to);
        }
    };
    marks(-1, kTouched);
    if (touched.capacity() < numBodies) touched.reserve(2 * numBodies);
    touched.resize(0);
    for (int i = 0; i < numBodies; ++i) {
        if (Free(*bodies[i]))
            MoveFree(*btRigidBody::upcast(bodies[i]), info.m_timeStep);
        else
            touched.push_back(bodies[i]);
    }
    marks(kTouched, -1);
    return btSequentialImpulseConstraintSolver::solveGroup(
        touched.size() ? &touched[0] : nullptr, touched.size(), manifolds, numManifolds, constraints,
        numConstraints, info, debugDrawer, dispatcher);
}

namespace {

// A dot product as the library's adds it: (x + y) + z of the lanes' products.
[[gnu::always_inline]] inline btScalar Dot(__m128 a, __m128 b) {
    const __m128 p = _mm_mul_ps(a, b);
    return _mm_cvtss_f32(
        _mm_add_ss(_mm_add_ss(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1))), _mm_movehl_ps(p, p)));
}

// A change added to x, y and z of a vector, as the library's `+=` of three figures: the fourth lane takes
// -0, which leaves any figure as it is.
[[gnu::always_inline]] inline void AddXyz(btVector3& v, __m128 change) {
    Store(v, _mm_add_ps(Load(v), _mm_or_ps(Xyz(change), _mm_setr_ps(0.f, 0.f, 0.f, -0.f))));
}

// A solver body's velocities (or its push and turn) under an impulse of a row, as the library's solver
// body takes it: ((normal × inverse mass) × impulse) × linear factor, angular component × (angular factor
// × impulse), each lane on its own; a body of no simulation (the fixed one) takes nothing.
[[gnu::always_inline]] inline void Impulse(const btSolverBody& body, btVector3& linear, btVector3& angular,
                                           const btVector3& normal, const btVector3& angularComponent,
                                           btScalar impulse) {
    if (!body.m_originalBody) return;
    const __m128 size = _mm_set1_ps(impulse);
    AddXyz(linear, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.m_invMass)), size),
                              Load(body.m_linearFactor)));
    AddXyz(angular, _mm_mul_ps(_mm_mul_ps(Load(body.m_angularFactor), size), Load(angularComponent)));
}

enum class Row { kPush, kLowerLimit, kLimits };

// One row of the library's solver, as its own (scalar) rows work it out: the impulse the row is short of,
// less what the two bodies' velocities along it already give, held at its lower limit (and its upper one,
// for a friction row), added to both bodies; the row's residual comes back. The push out of penetration
// works on the pushes and turns, and does nothing for a row with no penetration to recover.
template <Row kRow>
[[gnu::always_inline]] inline btScalar SolveRow(btSolverBody& a, btSolverBody& b, btSolverConstraint& c) {
    constexpr bool push = kRow == Row::kPush;
    btScalar delta = 0.f;
    if (!push || c.m_rhsPenetration != 0.f) {
        if (push) ++gNumSplitImpulseRecoveries;
        btScalar& applied = push ? c.m_appliedPushImpulse : c.m_appliedImpulse;
        btVector3& linearA = push ? a.m_pushVelocity : a.m_deltaLinearVelocity;
        btVector3& angularA = push ? a.m_turnVelocity : a.m_deltaAngularVelocity;
        btVector3& linearB = push ? b.m_pushVelocity : b.m_deltaLinearVelocity;
        btVector3& angularB = push ? b.m_turnVelocity : b.m_deltaAngularVelocity;
        delta = (push ? c.m_rhsPenetration : c.m_rhs) - applied * c.m_cfm;
        const btScalar alongA = Dot(Load(c.m_contactNormal1), Load(linearA)) +
                                Dot(Load(c.m_relpos1CrossNormal), Load(angularA));
        const btScalar alongB = Dot(Load(c.m_contactNormal2), Load(linearB)) +
                                Dot(Load(c.m_relpos2CrossNormal), Load(angularB));
        delta -= alongA * c.m_jacDiagABInv;
        delta -= alongB * c.m_jacDiagABInv;
        const btScalar sum = applied + delta;
        if (sum < c.m_lowerLimit) {
            delta = c.m_lowerLimit - applied;
            applied = c.m_lowerLimit;
        } else if (kRow == Row::kLimits && sum > c.m_upperLimit) {
            delta = c.m_upperLimit - applied;
            applied = c.m_upperLimit;
        } else {
            applied = sum;
        }
        Impulse(a, linearA, angularA, c.m_contactNormal1, c.m_angularComponentA, delta);
        Impulse(b, linearB, angularB, c.m_contactNormal2, c.m_angularComponentB, delta);
    }
    return static_cast<btScalar>(double(delta) * (1. / double(c.m_jacDiagABInv)));
}

// The most of the squared residuals so far and another's, as the library keeps it.
[[gnu::always_inline]] inline btScalar Most(btScalar most, btScalar residual) {
    const btScalar square = residual * residual;
    return most > square ? most : square;
}

} // namespace

btScalar StepSolver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info,
                                                       btIDebugDraw* debugDrawer) {
    if (numConstraints || m_tmpSolverNonContactConstraintPool.size() ||
        m_tmpSolverContactRollingFrictionConstraintPool.size() ||
        (info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS)))
        return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    const int contacts = m_tmpSolverContactConstraintPool.size();
    const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
    btSolverBody* solverBodies = m_tmpSolverBodyPool.size() ? &m_tmpSolverBodyPool[0] : nullptr;
    btSolverConstraint* contactRows = contacts ? &m_tmpSolverContactConstraintPool[0] : nullptr;
    btSolverConstraint* frictionRows = frictions ? &m_tmpSolverContactFrictionConstraintPool[0] : nullptr;
    const int* contactOrder = contacts ? &m_orderTmpConstraintPool[0] : nullptr;
    const int* frictionOrder = frictions ? &m_orderFrictionConstraintPool[0] : nullptr;
    const auto solve = [&]<Row kRow>(btSolverConstraint& c) {
        return SolveRow<kRow>(solverBodies[c.m_solverBodyIdA], solverBodies[c.m_solverBodyIdB], c);
    };
    const btScalar enough = info.m_leastSquaresResidualThreshold;
    if (info.m_splitImpulse)
        for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
            btScalar most = 0.f;
            for (int j = 0; j < contacts; ++j)
                most = Most(most, solve.operator()<Row::kPush>(contactRows[contactOrder[j]]));
            if (most <= enough || iteration >= info.m_numIterations - 1) break;
        }
    const int iterations = m_maxOverrideNumSolverIterations > info.m_numIterations
                               ? m_maxOverrideNumSolverIterations
                               : info.m_numIterations;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        btScalar most = 0.f;
        if (iteration < info.m_numIterations) {
            for (int j = 0; j < contacts; ++j)
                most = Most(most, solve.operator()<Row::kLowerLimit>(contactRows[contactOrder[j]]));
            // A friction row is held within its friction times its contact's impulse, while that pushes.
            for (int j = 0; j < frictions; ++j) {
                btSolverConstraint& c = frictionRows[frictionOrder[j]];
                const btScalar pushing = contactRows[c.m_frictionIndex].m_appliedImpulse;
                if (pushing > 0.f) {
                    c.m_lowerLimit = -(c.m_friction * pushing);
                    c.m_upperLimit = c.m_friction * pushing;
                    most = Most(most, solve.operator()<Row::kLimits>(c));
                }
            }
        }
        m_leastSquaresResidual = most;
        if (most <= enough || iteration >= iterations - 1) {
            btSolverAnalyticsData& data = m_analyticsData;
            ++data.m_numSolverCalls;
            data.m_numIterationsUsed = iteration + 1;
            data.m_islandId = numBodies > 0 ? bodies[0]->getCompanionId() : -2;
            data.m_numBodies = numBodies;
            data.m_numContactManifolds = numManifolds;
            data.m_remainingLeastSquaresResidual = most;
            break;
        }
    }
    return 0.f;
}

} // namespace engine
