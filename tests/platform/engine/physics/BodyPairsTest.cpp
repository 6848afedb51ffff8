#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyPairs.h"
#include "engine/physics/StepWorld.h"

namespace {

bool Same(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}
bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool Same(const btTransform& a, const btTransform& b) {
    return Same(a.getBasis()[0], b.getBasis()[0]) && Same(a.getBasis()[1], b.getBasis()[1]) &&
           Same(a.getBasis()[2], b.getBasis()[2]) && Same(a.getOrigin(), b.getOrigin());
}

// A corpse as the physics layer builds one: its collider's box (or, for one, a sphere) in a body's
// compound, put where the collider's centre is.
struct Corpse {
    std::unique_ptr<btConvexInternalShape> shape;
    std::unique_ptr<engine::BodyCompound> compound;
    std::unique_ptr<btRigidBody> body;
    btVector3 half;
    bool in = false;
};

// A pile of corpses on the ground, with a wall, a kinematic pusher, a loose object that takes no contacts
// (as a trigger) and a joint, stepped by the library's own world or by the layer's world with the body
// pairs.
struct Pile {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape groundShape{btVector3(20, 0.5f, 20)};
    btRigidBody ground{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape)};
    btCollisionObject wall;
    btRigidBody pusher{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape)};
    btSphereShape ghostShape{0.4f};
    btRigidBody ghost{btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &ghostShape)};
    std::unique_ptr<btPoint2PointConstraint> joint;
    std::vector<Corpse> corpses;

    explicit Pile(bool layers) {
        if (layers) {
            engine::UseBodyPairs(dispatcher);
            solver = std::make_unique<engine::StepSolver>();
            world = std::make_unique<engine::StepWorld>(&dispatcher, &broadphase, solver.get(), &config);
        } else {
            solver = std::make_unique<btSequentialImpulseConstraintSolver>();
            world =
                std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
        }
        world->setGravity(btVector3(0, -9.81f, 0));
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world->addRigidBody(&ground);
        wall.setCollisionShape(&groundShape);
        wall.setWorldTransform(btTransform(btQuaternion(0, 0, 1, 1), btVector3(22, 0, 0)));
        world->addCollisionObject(&wall);
        pusher.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher.setActivationState(DISABLE_DEACTIVATION);
        pusher.setWorldTransform(Pusher(0));
        world->addRigidBody(&pusher);
        ghost.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 0)));
        world->addRigidBody(&ghost);
    }
    ~Pile() {
        if (joint) world->removeConstraint(joint.get());
        for (Corpse& c : corpses)
            if (c.in) world->removeRigidBody(c.body.get());
        world->removeRigidBody(&ghost);
        world->removeRigidBody(&pusher);
        world->removeCollisionObject(&wall);
        world->removeRigidBody(&ground);
    }
    // A slab of the ground's size standing on its edge, coming in from the side.
    static btTransform Pusher(int step) {
        return btTransform(btQuaternion(0, 0, 1, 1),
                           btVector3(-4.f + 0.006f * static_cast<float>(step), 20.1f, 0));
    }
    // Two corpses lying apart, joined (their islands one only through the joint).
    void Join(const btVector3& half) {
        const btTransform at(btQuaternion::getIdentity(), btVector3(5, half.y(), 3));
        Add(half, false, at, btVector3(0, 0, 0));
        Add(half, false, btTransform(btQuaternion::getIdentity(), btVector3(7, half.y(), 3)),
            btVector3(0, 0, 0));
        joint = std::make_unique<btPoint2PointConstraint>(
            *corpses[corpses.size() - 2].body, *corpses.back().body, btVector3(1, 0, 0), btVector3(-1, 0, 0));
        world->addConstraint(joint.get(), true);
    }
    static btTransform Offset(const btVector3& half) {
        return btTransform(btQuaternion::getIdentity(), btVector3(0, 0.6f * half.y(), 0));
    }
    static void Margin(btConvexInternalShape& s, const btVector3& half) {
        s.setMargin(std::min(0.01f, 0.5f * std::min({half.x(), half.y(), half.z()})));
    }
    void Inertia(Corpse& c) {
        btVector3 inertia(0, 0, 0);
        c.compound->calculateLocalInertia(2.f, inertia);
        c.body->setMassProps(2.f, inertia);
        c.body->updateInertiaTensor();
    }
    void Add(const btVector3& half, bool sphere, const btTransform& pose, const btVector3& spin) {
        Corpse& c = corpses.emplace_back();
        c.half = half;
        if (sphere)
            c.shape = std::make_unique<btSphereShape>(half.x());
        else
            c.shape = std::make_unique<btBoxShape>(half);
        Margin(*c.shape, half);
        c.compound = std::make_unique<engine::BodyCompound>();
        c.compound->addChildShape(Offset(half), c.shape.get());
        btVector3 inertia(0, 0, 0);
        c.compound->calculateLocalInertia(2.f, inertia);
        c.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(2.f, nullptr, c.compound.get(), inertia));
        c.body->setDamping(0.1f, 0.3f);
        // Every other one as the layer makes its bodies (no gyroscopic forces), the others as the library's.
        if (corpses.size() % 2 == 0) c.body->setFlags(0);
        Put(c, pose, spin);
    }
    void Put(Corpse& c, const btTransform& pose, const btVector3& spin) {
        c.body->setWorldTransform(pose);
        c.body->setInterpolationWorldTransform(pose);
        c.body->setLinearVelocity(btVector3(0, -1, 0));
        c.body->setAngularVelocity(spin);
        world->addRigidBody(c.body.get());
        c.in = true;
    }
    void Remove(Corpse& c) {
        world->removeRigidBody(c.body.get());
        c.in = false;
    }
    // Shrunk in place, as a corpse shrinking away: the box made anew where it is, its place in the compound
    // and the body's inertia with it; the body woken.
    void Shrink(Corpse& c, float by) {
        c.half *= by;
        c.shape->~btConvexInternalShape();
        new (c.shape.get()) btBoxShape(c.half);
        Margin(*c.shape, c.half);
        c.compound->updateChildTransform(0, Offset(c.half), true);
        Inertia(c);
        c.body->activate(true);
    }
    // Its box taken out of the compound and put back while the body is in the world->
    void Rejoin(Corpse& c) {
        c.compound->removeChildShapeByIndex(0);
        c.compound->addChildShape(Offset(c.half), c.shape.get());
    }
    int IndexOf(const btCollisionObject* o) const {
        for (std::size_t i = 0; i < corpses.size(); ++i)
            if (corpses[i].body.get() == o) return static_cast<int>(i);
        return -1;
    }
};

// The first difference between the two piles: every body's pose, velocities and sleep, and every manifold
// in the dispatcher's order (its bodies, in their order, and each contact point).
std::string Difference(const Pile& lib, const Pile& ours) {
    std::ostringstream out;
    for (std::size_t i = 0; i < lib.corpses.size(); ++i) {
        const btRigidBody &a = *lib.corpses[i].body, &b = *ours.corpses[i].body;
        if (!lib.corpses[i].in) continue;
        if (!Same(a.getWorldTransform(), b.getWorldTransform()) ||
            !Same(a.getLinearVelocity(), b.getLinearVelocity()) ||
            !Same(a.getAngularVelocity(), b.getAngularVelocity()) ||
            a.getActivationState() != b.getActivationState() ||
            !Same(a.getDeactivationTime(), b.getDeactivationTime()))
            out << "body " << i << " ";
    }
    const btCollisionObjectArray &objects = lib.world->getCollisionObjectArray(),
                                 &others = ours.world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getIslandTag() != others[i]->getIslandTag() ||
            objects[i]->getCompanionId() != others[i]->getCompanionId() ||
            !Same(objects[i]->getHitFraction(), others[i]->getHitFraction()))
            out << "object " << i << " ";
    const int manifolds = lib.dispatcher.getNumManifolds();
    if (manifolds != ours.dispatcher.getNumManifolds())
        out << " manifolds " << manifolds << " against " << ours.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds && manifolds == ours.dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& a = *lib.dispatcher.getManifoldByIndexInternal(m);
        const btPersistentManifold& b = *ours.dispatcher.getManifoldByIndexInternal(m);
        if (lib.IndexOf(a.getBody0()) != ours.IndexOf(b.getBody0()) ||
            lib.IndexOf(a.getBody1()) != ours.IndexOf(b.getBody1()) ||
            a.getNumContacts() != b.getNumContacts()) {
            out << "manifold " << m;
            break;
        }
        for (int p = 0; p < a.getNumContacts(); ++p) {
            const btManifoldPoint &x = a.getContactPoint(p), &y = b.getContactPoint(p);
            if (!Same(x.m_localPointA, y.m_localPointA) || !Same(x.m_localPointB, y.m_localPointB) ||
                !Same(x.m_positionWorldOnA, y.m_positionWorldOnA) ||
                !Same(x.m_positionWorldOnB, y.m_positionWorldOnB) ||
                !Same(x.m_normalWorldOnB, y.m_normalWorldOnB) || !Same(x.m_distance1, y.m_distance1) ||
                !Same(x.m_combinedFriction, y.m_combinedFriction) ||
                !Same(x.m_combinedRestitution, y.m_combinedRestitution) ||
                !Same(x.m_appliedImpulse, y.m_appliedImpulse) ||
                !Same(x.m_appliedImpulseLateral1, y.m_appliedImpulseLateral1) ||
                !Same(x.m_lateralFrictionDir1, y.m_lateralFrictionDir1) || x.m_lifeTime != y.m_lifeTime ||
                x.m_partId0 != y.m_partId0 || x.m_partId1 != y.m_partId1 || x.m_index0 != y.m_index0 ||
                x.m_index1 != y.m_index1 || x.m_contactPointFlags != y.m_contactPointFlags)
                out << "manifold " << m << " (" << lib.IndexOf(a.getBody0()) << ", "
                    << lib.IndexOf(a.getBody1()) << ") point " << p << " ";
        }
    }
    return out.str();
}

// Corpses falling onto the ground and each other into a pile, shrinking away (resized in place), taken out
// and put back, one whose box leaves its compound and comes back while in the world, one of a sphere, two
// joined, the pile falling asleep and woken by the pusher coming in and a corpse falling onto it: the
// layer's world with the body pairs gives the library's bodies, islands and manifolds to the bit, step by
// step.
TEST(BodyPairs, APileOfCorpsesStepsInTheLayersWorldAsInTheLibrarys) {
    Pile lib(false), ours(true);
    const auto both = [&](auto&& change) {
        change(lib);
        change(ours);
    };
    const auto pose = [](int i, float height) {
        btQuaternion q;
        q.setEulerZYX(0.7f * static_cast<float>(i), 0.31f * static_cast<float>(i),
                      1.3f * static_cast<float>(i % 3));
        return btTransform(q, btVector3(0.25f * static_cast<float>(i % 3) - 0.25f, height,
                                        0.2f * static_cast<float>(i % 2) - 0.1f));
    };
    int slept = 0, woken = 0, cornerContacts = 0;
    std::vector<bool> asleep;
    for (int step = 0; step < 1100; ++step) {
        if (step % 10 == 0 && step < 120) {
            const int i = step / 10;
            const btVector3 half = btVector3(0.3f, 0.45f, 0.2f) * (1.f - 0.03f * static_cast<float>(i));
            both([&](Pile& p) {
                p.Add(half, i == 7, pose(i, 1.2f + 0.15f * static_cast<float>(i)), btVector3(0.5f, 0, 1));
            });
        }
        if (step >= 150 && step <= 250 && step % 5 == 0)
            both([&](Pile& p) {
                p.Shrink(p.corpses[2], 0.97f);
                p.Shrink(p.corpses[5], 0.98f);
            });
        if (step == 120) both([](Pile& p) { p.Join(btVector3(0.3f, 0.45f, 0.2f)); });
        if (step >= 500) both([&](Pile& p) { p.pusher.setWorldTransform(Pile::Pusher(step - 500)); });
        if (step == 200) both([](Pile& p) { p.Remove(p.corpses[4]); });
        if (step == 260) both([&](Pile& p) { p.Put(p.corpses[4], pose(4, 2.5f), btVector3(0, 2, 0)); });
        if (step == 300) both([](Pile& p) { p.Rejoin(p.corpses[6]); });
        if (step == 320) both([](Pile& p) { p.Remove(p.corpses[2]); });
        if (step == 900)
            both([&](Pile& p) {
                p.Add(btVector3(0.3f, 0.45f, 0.2f), false, pose(3, 3.f), btVector3(0, 0, 0));
            });
        both([](Pile& p) { p.world->stepSimulation(1.f / 60.f, 0); });
        const std::string difference = Difference(lib, ours);
        ASSERT_EQ(difference, "") << "at step " << step;
        asleep.resize(lib.corpses.size());
        for (std::size_t i = 0; i < lib.corpses.size(); ++i) {
            const bool now =
                lib.corpses[i].in && lib.corpses[i].body->getActivationState() == ISLAND_SLEEPING;
            slept += now && !asleep[i];
            woken += asleep[i] && !now && lib.corpses[i].in;
            asleep[i] = now;
        }
        for (int m = 0; m < lib.dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold& mf = *lib.dispatcher.getManifoldByIndexInternal(m);
            if (lib.IndexOf(mf.getBody0()) >= 0 && lib.IndexOf(mf.getBody1()) >= 0)
                cornerContacts += mf.getNumContacts();
        }
    }
    // The run saw what it is for: corpses touching corpses, the pile asleep and woken again.
    EXPECT_GT(cornerContacts, 1000);
    EXPECT_GE(slept, 1);
    EXPECT_GE(woken, 1);
}

} // namespace

namespace {

// A box's bounds without the call are its own to the bit: turned, at -0 figures, and at a pose with a
// figure that is not a number.
TEST(BodyPairs, BoxBoundsAreTheBoxsOwn) {
    btBoxShape box(btVector3(0.3f, 0.45f, 0.2f));
    box.setMargin(0.01f);
    btQuaternion turn;
    turn.setEulerZYX(0.4f, 1.1f, -0.7f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const btTransform poses[] = {
        btTransform(turn, btVector3(1, 2, 3)),
        btTransform(btMatrix3x3(-0.f, 1, 0, -1, -0.f, 0, 0, 0, 1), btVector3(-0.f, 0, -0.f)),
        btTransform(turn, btVector3(nan, 1, 0))};
    for (const btTransform& pose : poses) {
        btVector3 lo, hi, ownLo, ownHi;
        engine::BoxBounds(box, pose, lo, hi);
        box.getAabb(pose, ownLo, ownHi);
        EXPECT_TRUE(Same(lo, ownLo) && Same(hi, ownHi));
    }
}

} // namespace

namespace {

bool AllLanesSame(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A child's world pose without the library's product is its product to the bit, fourth lanes included:
// turned poses and children, the identity child of a corpse's box, -0 figures, figures whose products
// overflow (an infinity less an infinity), and poses with a figure that is not finite (the library's own
// product then).
TEST(BodyPairs, ChildPosesAreTheLibrarysProducts) {
    btQuaternion turn, other;
    turn.setEulerZYX(0.4f, 1.1f, -0.7f);
    other.setEulerZYX(-2.3f, 0.2f, 3.f);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const btTransform identity = btTransform::getIdentity();
    const btTransform negativeZeros(btMatrix3x3(-0.f, 1, -0.f, -1, -0.f, -0.f, -0.f, -0.f, 1),
                                    btVector3(-0.f, 0, -0.f));
    // Finite figures whose sums stay finite (so the short way is taken) but whose products overflow.
    const btTransform huge(btMatrix3x3(1e20f, -1e20f, 1, 2e20f, 1e20f, -1e20f, 1, 1, 1),
                           btVector3(1e20f, 0, 1));
    btTransform garbage(turn, btVector3(1, 2, 3));
    garbage.getOrigin().m_floats[3] = 7.f;
    garbage.getBasis()[1].m_floats[3] = -5.f;
    const struct {
        btTransform pose, child;
    } cases[] = {
        {btTransform(turn, btVector3(1, 2, 3)), identity},
        {btTransform(turn, btVector3(-4, 0.5f, 1e-3f)), btTransform(other, btVector3(0.1f, -0.2f, 0.3f))},
        {negativeZeros, identity},
        {negativeZeros, negativeZeros},
        {identity, negativeZeros},
        {huge, huge},
        {garbage, garbage},
        {btTransform(turn, btVector3(nan, 1, 0)), identity},
        {btTransform(turn, btVector3(1, nan, 0)), btTransform(other, btVector3(0, 0, inf))},
        {btTransform(btMatrix3x3(inf, 0, 0, 0, 1, 0, 0, 0, 1), btVector3(0, 0, 0)), identity},
        {btTransform(turn, btVector3(1, 2, 3)), btTransform(other, btVector3(inf, 0, 0))},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(
            AllLanesSame(engine::ChildPose(cases[i].pose, cases[i].child), cases[i].pose * cases[i].child))
            << "case " << i;
}

} // namespace
