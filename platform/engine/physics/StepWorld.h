// The library's world as the physics layer steps it: its own step, with the passes it spends on nothing
// here left out and the bounds of moved objects worked out the short way (the same figures to the bit).
// Internal to the physics folder.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <xmmintrin.h>

namespace engine {

class ClassedBroadphase;

// A body's compound, whose bounds are found the short way while its one child is a box at its centre: the
// box's own bounds (its half extents and margin turned by the pose), which are the compound's to the last
// bit (its local bounds are the box's, and it adds no margin), for a third of the work.
class BodyCompound final : public btCompoundShape {
public:
    BodyCompound() : btCompoundShape(false, 1) {}
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    // The half extents (with the box's margin) whose turn by a pose gives the bounds there, while the short
    // way holds.
    bool BoxHalf(btVector3& half) const;

    // The compound's changes of its children, their places and its margin, each followed by a look at
    // whether the short way holds (kept, not looked at again for every bound). A child's place is read
    // only, other than through updateChildTransform.
    void addChildShape(const btTransform& localTransform, btCollisionShape* shape);
    void updateChildTransform(int childIndex, const btTransform& newChildTransform,
                              bool shouldRecalculateLocalAabb = true);
    void removeChildShapeByIndex(int childShapeIndex);
    void removeChildShape(btCollisionShape* shape) override;
    void setLocalScaling(const btVector3& scaling) override;
    void setMargin(btScalar margin) override;
    const btTransform& getChildTransform(int index) const {
        return btCompoundShape::getChildTransform(index);
    }
    btCompoundShapeChild* getChildList() = delete;

private:
    void LookAtChildren();
    bool boxAtCentre = false; // one child, a box, placed at the compound's centre to the bit; no margin
};

// A box's bounds at a pose, as its own `getAabb` gives them, without the call.
void BoxBounds(const btBoxShape& box, const btTransform& pose, btVector3& aabbMin, btVector3& aabbMax);

// A compound child's world pose, `pose * child`, as the library's product gives it (the same figures to the
// bit), three lanes at a time while every figure the product reads is finite.
btTransform ChildPose(const btTransform& pose, const btTransform& child);

// The library's solver, with the bodies of a group that no contact manifold and no constraint of the group
// touches (a corpse falling free) moved by what the solver does to them, without the rest of its work: its
// velocities take the step's force and torque impulses, as the library's setup and write-back give them.
class StepSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

protected:
    // The library's iterations over the rows (the pushes out of penetration first, then the velocities'),
    // for a group of contacts alone (no joints, no rolling friction, rows in their own order and the
    // friction rows after the contact rows: the layer's), with each row worked out inline: the same
    // figures in the same order as the library's own rows, and the same early stop.
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                               btPersistentManifold** manifolds, int numManifolds,
                                               btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info,
                                               btIDebugDraw* debugDrawer) override;

private:
    btAlignedObjectArray<btCollisionObject*> touched; // the group's bodies left to the library's solver
};

class StepWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The object's broad-phase bounds from its pose (and, for a moving body, the pose it is headed for),
    // as the library's own update of one object gives them.
    void UpdateBounds(btCollisionObject& o);
    // The library's pass over the objects whose bounds may have changed (the active ones, unless told all).
    void updateAabbs() override;
    // The library's prediction of every loose body's pose before the step (its velocities damped first),
    // with the damping's factors worked out once for each damping and step instead of once per body.
    void predictUnconstraintMotion(btScalar timeStep) override;
    // The library's hand-over of the awake bodies' poses to their motion states, with the bodies that have
    // none (every body of the physics layer) passed by without a call.
    void synchronizeMotionStates() override;
    // The library's move of every awake loose body to the pose its velocities take it to over the step,
    // with the turn of a body taken from the prediction when its inputs are the same bits.
    void integrateTransforms(btScalar timeStep) override;
    // The library's pass that has every loose body count its time at rest and want sleep (or wake), with
    // a body's state worked out on its own and written back only where it changes (most bodies in motion
    // are set to 0 and back to active by the library's, two calls out of line for nothing).
    void updateActivationState(btScalar timeStep) override;

    // Kept: the rigid bodies outside the loose bodies' list (added static, or as plain objects), so that
    // the kinematic bodies' pass need not go over every object in the world.
    void addCollisionObject(btCollisionObject* o, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^
                                       btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* o) override;
    void removeRigidBody(btRigidBody* body) override;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    // The library's islands before the solver, with its two passes over every object made one: the
    // objects that cannot be in an island get their marks in the first, the second goes over the others.
    void calculateSimulationIslands() override;
    // The library's pass that has every awake kinematic body take its velocities from how it was moved:
    // over the rigid bodies only (the loose list and the others kept), each on its own as the library's.
    void saveKinematicState(btScalar timeStep) override;
    // The library's islands handed to the solver, for a world without constraints that splits its islands
    // and hands them over in batches (the layer's): the islands' objects grouped by a count of their
    // numbers instead of a sort, each island put to sleep or woken as the library's, and the same batches
    // of the same islands' objects and contact manifolds given to the solver (the manifolds in the
    // library's order, an island's objects in world order: the solver's results do not depend on the latter).
    void solveConstraints(btContactSolverInfo& info) override;

private:
    struct Reach;
    void Bound(btCollisionObject& o, const Reach& reach, bool continuous, ClassedBroadphase* classed);
    // The broad phase, where it is the layer's own (its moves are made inline).
    ClassedBroadphase* Classed() const;
    // The same, looked at again only when the world is given another broad phase (a single object's
    // bounds are asked for after every step, for each body that moved).
    ClassedBroadphase* KnownClassed();
    btBroadphaseInterface* classedOf = nullptr; // the broad phase `knownClassed` was looked at for
    ClassedBroadphase* knownClassed = nullptr;

    // What a body's velocities are multiplied by over a step under its dampings: (1 - damping) ^ step,
    // kept for the last few dampings and steps met (their bits).
    struct Damping {
        btScalar linear, angular, step; // matched by their bits
        btScalar linearFactor, angularFactor;
    };
    const Damping& DampingOf(const btRigidBody& body, btScalar step);

    // The turn the library's prediction gave a body's basis under a spin over a step: a function of those
    // bits alone (the basis with its fourth lanes, the spin's three figures, the step), kept per place in
    // the loose list so that the same inputs again (the integration after the prediction, a body that
    // does not turn) take it instead of the work.
    // With it, the world inverse inertia the library's update gave for the basis the turn gives and the
    // body's local inverse inertia (a function of their bits alone: the basis's nine figures, the local
    // inertia's three), unknown (a fourth lane of the local inertia that is not +0) once the turn gives
    // another basis.
    struct Turn {
        __m128 from[3];
        __m128 spinStep; // the spin's x, y, z and the step
        __m128 to[3];
        __m128 localInertia, inertia[3];
        bool known;
    };
    void Predict(btRigidBody& body, int place, btScalar step, btTransform& next);
    void Turned(btRigidBody& body, Turn& turn, btScalar step, btTransform& next);
    void Proceed(btRigidBody& body, int place, const btTransform& next);
    void KeepTurns();
    btAlignedObjectArray<Turn> turns;

    void GroupIslands();
    void Activate(const btCollisionObject& o);
    void CollectManifolds();
    void SolveIslands(btContactSolverInfo& info);
    void SolveBatch(btContactSolverInfo& info);

    btAlignedObjectArray<btRigidBody*> otherBodies;
    btAlignedObjectArray<int> islandObjects; // the places of the objects that can be in an island
    btAlignedObjectArray<int> islandEnds;    // by island number: where its objects end in the grouped list
    // By island number: whether an object of it is awake (active or kept from sleep) before the islands are
    // put to sleep or woken, and whether one is active after.
    enum : unsigned char { kAwake = 1, kActive = 2 };
    btAlignedObjectArray<unsigned char> islandStates;
    btAlignedObjectArray<btCollisionObject*> grouped; // the objects of each island, island by island
    btAlignedObjectArray<btPersistentManifold*> islandManifolds; // the contacts the solver is to see
    btAlignedObjectArray<btCollisionObject*> batchObjects; // the islands gathered for the solver's next call
    btAlignedObjectArray<btPersistentManifold*> batchManifolds;
    Damping dampings[4] = {};
    int knownDampings = 0, lastDamping = 0;
};

} // namespace engine
