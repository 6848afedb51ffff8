#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/ClassedBroadphase.h"
#include "engine/physics/StepWorld.h"

namespace {

// All four lanes (the fourth is carried along with the bounds).
bool SameLanes(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, sizeof a.m_floats) == 0;
}

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

btTransform Pose(float yaw, float pitch, const btVector3& at) {
    btQuaternion q;
    q.setEulerZYX(0.3f * pitch, yaw, pitch);
    return btTransform(q, at);
}

// Every proxy in one class, which can pair with itself.
struct OneClass final : engine::ProxyClasses {
    int ClassOf(const btCollisionObject*) const override { return 0; }
    bool CanPair(int, int) const override { return true; }
};

// A library world of every kind of object the physics layer puts in it, stepped by the layer's world, on
// the library's broad phase or the layer's.
struct Worlds {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btHashedOverlappingPairCache pairs;
    OneClass classes;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    btSequentialImpulseConstraintSolver solver;
    engine::StepWorld world;

    explicit Worlds(bool classed = false)
        : broadphase(classed
                         ? static_cast<btBroadphaseInterface*>(new engine::ClassedBroadphase(pairs, classes))
                         : new btDbvtBroadphase()),
          world(&dispatcher, broadphase.get(), &solver, &config) {}
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    ~Worlds() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    btCollisionShape* Keep(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }
    void Kinematic(btCollisionShape* shape, const btTransform& pose) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        o->setWorldTransform(pose);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    // A moving body, headed for `next` (the pose the step's prediction gives it).
    void Body(btCollisionShape* shape, const btTransform& pose, const btTransform& next) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(2.f, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(2.f, nullptr, shape, inertia));
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(next);
        world.addRigidBody(body.get());
        objects.push_back(std::move(body));
    }
    btCompoundShape* Compound(btCollisionShape* child, const btTransform& offset) {
        auto* c = new engine::BodyCompound();
        c->addChildShape(offset, child);
        return static_cast<btCompoundShape*>(Keep(c));
    }
};

// Loose bodies in a world stepped by the layer's world or by the library's own (W), to compare the two.
struct BodyWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape box{btVector3(0.3f, 0.55f, 0.21f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // The layer's world steps with the layer's solver.
    template <class W>
    explicit BodyWorld(std::in_place_type_t<W>)
        : solver(std::is_same_v<W, engine::StepWorld> ? new engine::StepSolver
                                                      : new btSequentialImpulseConstraintSolver),
          world(std::make_unique<W>(&dispatcher, &broadphase, solver.get(), &config)) {}
    ~BodyWorld() {
        for (auto& b : bodies)
            world->removeRigidBody(b.get());
    }
    // A box body of 2 kg at `pose`, not yet in the world.
    btRigidBody& Body(btMotionState* state, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        box.calculateLocalInertia(2.f, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(2.f, state, &box, inertia)));
        bodies.back()->setWorldTransform(pose);
        bodies.back()->setInterpolationWorldTransform(pose);
        return *bodies.back();
    }
};

// The layer's bounds of every object are the library's to the bit: capsules on each axis, boxes, spheres,
// corpses' compounds at rest and headed elsewhere (its short way and the compound's own, for an offset
// child), poses with a figure that is not a number, and an object grown beyond reason, which both take out
// of the simulation; one object at a time and by the pass over the world, on the library's broad phase and
// on the layer's (whose moves the pass makes inline).
class StepWorldBounds : public testing::TestWithParam<bool> {};

TEST_P(StepWorldBounds, AreTheLibrarysForEveryKindOfObject) {
    Worlds w(GetParam());
    auto* box = w.Keep(new btBoxShape(btVector3(0.3f, 0.55f, 0.21f)));
    box->setMargin(0.01f);
    const btTransform turned = Pose(0.7f, 0.2f, btVector3(3.25f, 0.5f, -7.1f));
    const btTransform along = Pose(0.71f, 0.25f, btVector3(3.3f, 0.41f, -7.15f));
    w.Kinematic(w.Keep(new btCapsuleShape(0.4f, 2.f)), turned);
    w.Kinematic(w.Keep(new btCapsuleShapeX(0.25f, 1.f)), turned);
    w.Kinematic(w.Keep(new btCapsuleShapeZ(0.3f, 0.5f)), Pose(-1.3f, 0.f, btVector3(-2, 0, 5)));
    w.Kinematic(box, turned);
    w.Kinematic(w.Keep(new btSphereShape(0.8f)), turned);
    w.Body(w.Compound(box, btTransform::getIdentity()), turned, along);
    w.Body(w.Compound(box, btTransform::getIdentity()), turned, turned);
    w.Body(w.Compound(box, btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0))), turned, along);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    w.Kinematic(w.Keep(new btCapsuleShape(0.4f, 2.f)), Pose(0.3f, 0.f, btVector3(1, nan, 2)));
    w.Body(w.Compound(box, btTransform::getIdentity()), turned,
           Pose(0.7f, 0.2f, btVector3(nan, 0.5f, -7.1f)));
    w.Body(w.Compound(box, btTransform::getIdentity()), Pose(0.7f, 0.2f, btVector3(3, nan, 1)), along);
    // Long on one axis but within reason, too long on all three (each side below the reach of the short
    // test of reason, or beyond it), and far too long.
    for (const btVector3& half : {btVector3(3e5f, 1, 1), btVector3(2.4e5f, 2.4e5f, 2.4e5f),
                                  btVector3(4e5f, 4e5f, 4e5f), btVector3(1e7f, 1, 1)})
        w.Body(w.Compound(w.Keep(new btBoxShape(half)), btTransform::getIdentity()), turned, along);

    struct Library {
        btVector3 lo, hi;
        int state;
    };
    std::vector<Library> library;
    for (auto& o : w.objects) {
        SCOPED_TRACE(o->getCollisionShape()->getName());
        o->forceActivationState(ACTIVE_TAG);
        w.world.btCollisionWorld::updateSingleAabb(o.get());
        const btBroadphaseProxy& proxy = *o->getBroadphaseHandle();
        library.push_back({proxy.m_aabbMin, proxy.m_aabbMax, o->getActivationState()});
        o->forceActivationState(ACTIVE_TAG);
        o->getBroadphaseHandle()->m_aabbMin = o->getBroadphaseHandle()->m_aabbMax = btVector3(0, 0, 0);
        w.world.UpdateBounds(*o);
        EXPECT_EQ(o->getActivationState(), library.back().state);
        if (library.back().state == DISABLE_SIMULATION) continue; // neither moved its bounds
        EXPECT_TRUE(SameLanes(proxy.m_aabbMin, library.back().lo));
        EXPECT_TRUE(SameLanes(proxy.m_aabbMax, library.back().hi));
    }
    EXPECT_EQ(w.objects.back()->getActivationState(), DISABLE_SIMULATION);

    for (auto& o : w.objects) {
        o->forceActivationState(ACTIVE_TAG);
        o->getBroadphaseHandle()->m_aabbMin = o->getBroadphaseHandle()->m_aabbMax = btVector3(0, 0, 0);
    }
    w.world.updateAabbs();
    for (std::size_t i = 0; i < w.objects.size(); ++i) {
        SCOPED_TRACE(i);
        const btBroadphaseProxy& proxy = *w.objects[i]->getBroadphaseHandle();
        EXPECT_EQ(w.objects[i]->getActivationState(), library[i].state);
        if (library[i].state == DISABLE_SIMULATION) continue;
        EXPECT_TRUE(SameLanes(proxy.m_aabbMin, library[i].lo));
        EXPECT_TRUE(SameLanes(proxy.m_aabbMax, library[i].hi));
    }
}

INSTANTIATE_TEST_SUITE_P(StepWorld, StepWorldBounds, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "OnTheLayersBroadphase" : "OnTheLibrarys";
                         });

// A corpse's compound gives the library compound's bounds for what it is now: resized in place (as a
// shrinking corpse's box is), turned, with its box put off its centre (where the short way does not hold),
// given a margin or a scale, its box taken out and put back.
TEST(StepWorld, ABodysCompoundGivesTheLibrarysBoundsAfterItsBoxIsResizedInPlace) {
    btBoxShape box(btVector3(0.3f, 0.5f, 0.2f));
    box.setMargin(0.01f);
    engine::BodyCompound compound;
    btCompoundShape library(false, 1);
    compound.addChildShape(btTransform::getIdentity(), &box);
    library.addChildShape(btTransform::getIdentity(), &box);
    const btTransform a = Pose(0.4f, 0.1f, btVector3(1, 2, 3));
    const btTransform b = Pose(1.4f, -0.3f, btVector3(1, 2, 3));
    const btTransform offset(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0));
    struct Step {
        const btTransform* pose;
        float resizeTo;            // 0: the box as it is
        const btTransform* centre; // where the box is put in its compound (none: where it is)
    } steps[] = {{&a, 0, nullptr},
                 {&a, 0, nullptr},
                 {&a, 0.15f, nullptr},
                 {&a, 0, nullptr},
                 {&b, 0, nullptr},
                 {&a, 0, nullptr},
                 {&a, 0.45f, nullptr},
                 {&b, 0.45f, nullptr},
                 {&b, 0, &offset},
                 {&a, 0.2f, &offset},
                 {&a, 0, &btTransform::getIdentity()}};
    for (const Step& step : steps) {
        if (step.resizeTo > 0) {
            box.~btBoxShape();
            new (&box) btBoxShape(btVector3(step.resizeTo, 2 * step.resizeTo, step.resizeTo));
            box.setMargin(0.01f);
        }
        if (step.resizeTo > 0 || step.centre) {
            const btTransform& centre = step.centre ? *step.centre : compound.getChildTransform(0);
            compound.updateChildTransform(0, centre, true);
            library.updateChildTransform(0, centre, true);
        }
        btVector3 lo, hi, libLo, libHi;
        compound.getAabb(*step.pose, lo, hi);
        library.getAabb(*step.pose, libLo, libHi);
        EXPECT_TRUE(SameBits(lo, libLo) && SameBits(hi, libHi)) << "resized to " << step.resizeTo;
    }
    // Every other change of the compound: its margin, its box taken out and put back off its centre or at
    // it, its scale.
    const auto both = [&](auto&& change) {
        change(compound);
        change(library);
        btVector3 lo, hi, libLo, libHi;
        compound.getAabb(b, lo, hi);
        library.getAabb(b, libLo, libHi);
        return SameBits(lo, libLo) && SameBits(hi, libHi);
    };
    EXPECT_TRUE(both([](btCompoundShape& c) { c.setMargin(0.02f); }));
    EXPECT_TRUE(both([](btCompoundShape& c) { c.setMargin(0.f); }));
    EXPECT_TRUE(both([&](auto& c) {
        c.removeChildShapeByIndex(0);
        c.addChildShape(offset, &box);
    }));
    EXPECT_TRUE(both([&](auto& c) {
        c.removeChildShape(&box);
        c.addChildShape(btTransform::getIdentity(), &box);
    }));
    EXPECT_TRUE(both([](btCompoundShape& c) { c.setLocalScaling(btVector3(1.5f, 1.f, 0.5f)); }));
}

// The prediction before the step is the library's to the bit: every loose body's velocities damped and the
// pose it is headed for, for bodies built as the physics layer builds them (at rest, -0 figures, turning
// slowly, fast and faster than the step's turn limit, a fourth lane carried along), under dampings the
// game gives (none, a corpse's drag, the full), asleep or kinematic, over steps whose damping and length
// change (the damping's kept factors go stale otherwise).
TEST(StepWorld, PredictionIsTheLibrarysForEveryKindOfBody) {
    struct Library : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void Predict(btScalar step) { btDiscreteDynamicsWorld::predictUnconstraintMotion(step); }
    };
    BodyWorld ours(std::in_place_type<engine::StepWorld>), library(std::in_place_type<Library>);

    struct Kind {
        btVector3 v, w;
        float linearDamping, angularDamping;
        int state;
        bool kinematic;
    };
    const float corpse = 0.9502f, spin = 0.0488f; // about what drags 3 and 0.05 give at 60 steps a second
    btVector3 lane4(0.5f, -1.25f, 2.f);
    lane4.setW(0.75f);
    const Kind kinds[] = {
        {{0, 0, 0}, {0, 0, 0}, 0, 0, ACTIVE_TAG, false},
        {{-0.f, 0, -0.f}, {0, -0.f, 0}, corpse, spin, ACTIVE_TAG, false},
        {{1.5f, -2, 0.3f}, {0.0004f, 0, 0.0002f}, corpse, spin, ACTIVE_TAG, false},
        {{0.1f, 9, -3}, {3, -1, 2}, 0, spin, ACTIVE_TAG, false},
        {{0, -20, 0}, {0, 80, 5}, corpse, 0, ACTIVE_TAG, false},
        {lane4, lane4, 1, 1, ACTIVE_TAG, false},
        {{2, 0, 1}, {0.5f, 0.5f, 0}, corpse, spin, ISLAND_SLEEPING, false},
        {{2, 0, 1}, {0.5f, 0.5f, 0}, corpse, spin, ACTIVE_TAG, true},
    };
    for (BodyWorld* p : {&ours, &library})
        for (const Kind& k : kinds) {
            btRigidBody& body = p->Body(nullptr, Pose(0.7f, 0.2f, btVector3(3.25f, 0.5f, -7.1f)));
            body.setFlags(BT_DISABLE_WORLD_GRAVITY);
            if (k.kinematic) body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            p->world->addRigidBody(&body);
            body.setDamping(k.linearDamping, k.angularDamping);
            body.setLinearVelocity(k.v);
            body.setAngularVelocity(k.w);
            body.forceActivationState(k.state);
        }

    const btScalar steps[] = {1.f / 60, 1.f / 60, 1.f / 30, 1.f / 60, 0.f};
    for (int s = 0; s < 5; ++s) {
        if (s == 3) // a drag set anew between steps
            for (BodyWorld* p : {&ours, &library})
                p->bodies[2]->setDamping(0.5f, 0.25f);
        static_cast<engine::StepWorld&>(*ours.world).predictUnconstraintMotion(steps[s]);
        static_cast<Library&>(*library.world).Predict(steps[s]);
        for (std::size_t i = 0; i < ours.bodies.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << s << ", body " << i);
            const btRigidBody &a = *ours.bodies[i], &b = *library.bodies[i];
            EXPECT_TRUE(SameLanes(a.getLinearVelocity(), b.getLinearVelocity()));
            EXPECT_TRUE(SameLanes(a.getAngularVelocity(), b.getAngularVelocity()));
            EXPECT_EQ(std::memcmp(&a.getInterpolationWorldTransform(), &b.getInterpolationWorldTransform(),
                                  sizeof(btTransform)),
                      0);
            EXPECT_EQ(std::memcmp(&a.getWorldTransform(), &b.getWorldTransform(), sizeof(btTransform)), 0);
        }
    }
}

// Awake bodies hand their poses to their motion states as the library's do (asleep or kinematic ones not,
// bodies without one nothing), once the step has moved them.
TEST(StepWorld, MotionStatesGetTheLibrarysPoses) {
    struct Kept : btMotionState {
        btTransform pose = btTransform::getIdentity();
        int calls = 0;
        void getWorldTransform(btTransform& t) const override { t = pose; }
        void setWorldTransform(const btTransform& t) override {
            pose = t;
            ++calls;
        }
    };
    Kept oursKept[4], libraryKept[4]; // outlive the bodies
    BodyWorld ours(std::in_place_type<engine::StepWorld>),
        library(std::in_place_type<btDiscreteDynamicsWorld>);
    // awake, asleep, kinematic (each with a motion state), and awake without one
    for (auto [w, states] : {std::pair{&ours, oursKept}, {&library, libraryKept}}) {
        w->world->setGravity(btVector3(0, -9.81f, 0));
        for (int i = 0; i < 4; ++i) {
            states[i].pose = Pose(0.3f * i, 0.1f, btVector3(float(i), 1, 0));
            btRigidBody& body = w->Body(i < 3 ? &states[i] : nullptr, states[i].pose);
            if (i == 2) body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            w->world->addRigidBody(&body);
            body.setLinearVelocity(btVector3(1, 2, -0.5f));
            body.setAngularVelocity(btVector3(0.2f, -1, 3));
            if (i == 1) body.forceActivationState(ISLAND_SLEEPING);
        }
    }
    for (int step = 0; step < 3; ++step) {
        ours.world->stepSimulation(1.f / 60, 0);
        library.world->stepSimulation(1.f / 60, 0);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
            EXPECT_EQ(oursKept[i].calls, libraryKept[i].calls);
            EXPECT_EQ(std::memcmp(&oursKept[i].pose, &libraryKept[i].pose, sizeof(btTransform)), 0);
            EXPECT_EQ(std::memcmp(&ours.bodies[i]->getWorldTransform(),
                                  &library.bodies[i]->getWorldTransform(), sizeof(btTransform)),
                      0);
        }
    }
    EXPECT_GT(oursKept[0].calls, 0);
}

// The walks' test of two volumes is the library's: touching faces meet, a gap on any one axis parts them,
// and a bound that is not a number meets nothing; so is the test of a leaf holding a proxy's bounds.
TEST(StepWorld, VolumesMeetAsTheLibraryHasIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto box = [](btVector3 lo, btVector3 hi) { return btDbvtVolume::FromMM(lo, hi); };
    const btDbvtVolume unit = box({0, 0, 0}, {1, 1, 1});
    const btDbvtVolume others[] = {box({1, 0, 0}, {2, 1, 1}),
                                   box({1.0001f, 0, 0}, {2, 1, 1}),
                                   box({0, -1, 0}, {1, -1e-7f, 1}),
                                   box({0.2f, 0.2f, 1}, {0.5f, 0.5f, 3}),
                                   box({-5, -5, -5}, {5, 5, 5}),
                                   box({-0.f, -0.f, -0.f}, {0, 0, 0}),
                                   box({0, 0, nan}, {1, 1, 1}),
                                   box({0.5f, 0.5f, 0.5f}, {nan, 1, 1}),
                                   box({3, 3, -3}, {4, 4, -2}),
                                   box({0, 0.2f, 0.2f}, {1, 0.5f, 0.5f}),
                                   box({0.2f, 0.2f, 0.2f}, {0.5f, 0.5f, 1.0001f})};
    for (const btDbvtVolume& other : others)
        for (const auto& [a, b] : {std::pair{&unit, &other}, {&other, &unit}, {&other, &other}}) {
            EXPECT_EQ(engine::detail::Meet(*a, *b), Intersect(*a, *b))
                << a->Mins().x() << " " << a->Maxs().x() << " against " << b->Mins().x() << " "
                << b->Maxs().x();
            EXPECT_EQ(engine::detail::Holds(*a, *b), a->Contain(*b))
                << a->Mins().x() << " " << a->Maxs().x() << " holding " << b->Mins().x() << " "
                << b->Maxs().x();
        }
}

// Two trees built alike, one moved by the library's update of a leaf and one by the broad phase's: after
// every move they are the same tree, node for node (volumes to the bit, children in their places, the
// spare node kept or not). The moves are short and long, onto a grid (ties between the children to go
// down to, bounds of -0 and +0) and off it, and a few to bounds that are not numbers; leaves also come and go and
// the trees are optimized between moves.
TEST(StepWorld, TreeMovesAreTheLibrarys) {
    std::mt19937 dice(11);
    const auto grid = [&](int span) {
        const int k = static_cast<int>(dice() % static_cast<unsigned>(2 * span + 1)) - span;
        return k == 0 && dice() % 2 ? -0.f : 0.5f * static_cast<float>(k);
    };
    // Half the volumes off the grid, as the game's bounds are (the next test sets up the ties in rounding).
    std::uniform_real_distribution<float> across(-10.f, 10.f), halfSize(0.01f, 2.f);
    const auto volume = [&] {
        const bool onGrid = dice() % 2;
        const btVector3 c = onGrid ? btVector3(grid(20), grid(2), grid(20))
                                   : btVector3(across(dice), 0.1f * across(dice), across(dice));
        btVector3 h = onGrid ? btVector3(0.5f * static_cast<float>(dice() % 4), 0.5f,
                                         0.5f * static_cast<float>(dice() % 3 + 1))
                             : btVector3(halfSize(dice), halfSize(dice), halfSize(dice));
        btVector3 lo = c - h, hi = c + h;
        if (dice() % 50 == 0) (dice() % 2 ? lo : hi)[static_cast<int>(dice() % 3)] =
            std::numeric_limits<float>::quiet_NaN();
        return btDbvtVolume::FromMM(lo, hi);
    };
    const std::function<void(const btDbvtNode*, const btDbvtNode*, const btDbvtNode*, const btDbvtNode*)>
        same = [&](const btDbvtNode* a, const btDbvtNode* b, const btDbvtNode* parentA,
                   const btDbvtNode* parentB) {
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (!a) return;
            ASSERT_EQ(a->parent, parentA);
            ASSERT_EQ(b->parent, parentB);
            ASSERT_EQ(std::memcmp(&a->volume, &b->volume, sizeof a->volume), 0);
            ASSERT_EQ(a->isleaf(), b->isleaf());
            if (a->isleaf()) {
                ASSERT_EQ(a->data, b->data);
                return;
            }
            same(a->childs[0], b->childs[0], a, b);
            same(a->childs[1], b->childs[1], a, b);
        };
    btDbvt library, ours;
    std::vector<btDbvtNode*> leavesL, leavesO;
    std::size_t moves = 0;
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        if (leavesL.size() < 2 || dice() % 20 == 0) { // a leaf comes
            const btDbvtVolume v = volume();
            void* data = reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1));
            leavesL.push_back(library.insert(v, data));
            leavesO.push_back(ours.insert(v, data));
        } else if (dice() % 25 == 0) { // or goes
            const std::size_t gone = dice() % leavesL.size();
            library.remove(leavesL[gone]);
            ours.remove(leavesO[gone]);
            leavesL.erase(leavesL.begin() + static_cast<std::ptrdiff_t>(gone));
            leavesO.erase(leavesO.begin() + static_cast<std::ptrdiff_t>(gone));
        } else if (dice() % 10 == 0) {
            library.optimizeIncremental(3);
            ours.optimizeIncremental(3);
        } else {
            const std::size_t moved = dice() % leavesL.size();
            btDbvtVolume v = volume();
            if (dice() % 2) { // a short move
                const btVector3 step(grid(1), 0.f, grid(1));
                v = btDbvtVolume::FromMM(leavesL[moved]->volume.Mins() + step,
                                         leavesL[moved]->volume.Maxs() + step);
            }
            btDbvtVolume copy = v;
            library.update(leavesL[moved], copy);
            engine::ClassedBroadphase::Relocate(ours, leavesO[moved], v);
            ++moves;
        }
        ASSERT_EQ(library.m_leaves, ours.m_leaves);
        ASSERT_EQ(library.m_opath, ours.m_opath);
        ASSERT_EQ(library.m_free == nullptr, ours.m_free == nullptr);
        same(library.m_root, ours.m_root, nullptr, nullptr);
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(moves, 1000u);
}

// A leaf put back into a tree of two goes down to the child nearer to it, by |dx| + |dy| + |dz| of the
// doubled centres added in the library's order. Distances that are the same three figures in another order
// tie exactly, so only the rounding of the sums picks the child; for each order of the figures the broad
// phase's move makes the library's tree.
TEST(StepWorld, TreeMovesAddTheDistancesInTheLibrarysOrder) {
    // Three figures whose sums round apart by the order they are added in.
    float p = 1.f, q = 0.f, r = 0.f;
    for (int a = 1; a < 64 && q == 0.f; ++a)
        for (int b = 1; b < 64; ++b) {
            const float qa = std::ldexp(static_cast<float>(a), -26), rb = std::ldexp(static_cast<float>(b), -26);
            if ((p + qa) + rb != (p + rb) + qa) {
                q = qa;
                r = rb;
                break;
            }
        }
    ASSERT_NE(q, 0.f);
    const auto shape = [](const btDbvtNode* root) {
        std::string bytes;
        const std::function<void(const btDbvtNode*)> walk = [&](const btDbvtNode* n) {
            bytes.append(reinterpret_cast<const char*>(&n->volume), sizeof n->volume);
            if (n->isleaf()) {
                bytes.append(reinterpret_cast<const char*>(&n->data), sizeof n->data);
                return;
            }
            bytes += '(';
            walk(n->childs[0]);
            walk(n->childs[1]);
            bytes += ')';
        };
        if (root) walk(root);
        return bytes;
    };
    const btVector3 orders[] = {{p, q, r}, {p, r, q}, {q, p, r}, {q, r, p}, {r, p, q}, {r, q, p}};
    int picks[2] = {0, 0};
    for (const btVector3& a : orders)
        for (const btVector3& b : orders) {
            // Volumes whose doubled centres lie at a and b, and the leaf moved about the origin.
            const auto at = [](const btVector3& doubled) {
                return btDbvtVolume::FromMM(doubled * 0.5f, doubled * 0.5f);
            };
            const btDbvtVolume o = btDbvtVolume::FromMM(btVector3(-1, -1, -1), btVector3(1, 1, 1));
            const btDbvtVolume moved = btDbvtVolume::FromMM(btVector3(-2, -1, -1), btVector3(2, 1, 1));
            btDbvt library, ours;
            library.insert(at(a), reinterpret_cast<void*>(std::intptr_t{1}));
            ours.insert(at(a), reinterpret_cast<void*>(std::intptr_t{1}));
            library.insert(at(b), reinterpret_cast<void*>(std::intptr_t{2}));
            ours.insert(at(b), reinterpret_cast<void*>(std::intptr_t{2}));
            btDbvtNode* leafL = library.insert(o, reinterpret_cast<void*>(std::intptr_t{3}));
            btDbvtNode* leafO = ours.insert(o, reinterpret_cast<void*>(std::intptr_t{3}));
            btDbvtVolume copy = moved;
            library.update(leafL, copy);
            engine::ClassedBroadphase::Relocate(ours, leafO, moved);
            EXPECT_EQ(shape(library.m_root), shape(ours.m_root)) << a.x() << " " << a.y() << " " << a.z()
                                                                 << " against " << b.x() << " " << b.y() << " "
                                                                 << b.z();
            ++picks[leafL->parent->childs[0]->data == reinterpret_cast<void*>(std::intptr_t{1}) ||
                            leafL->parent->childs[1]->data == reinterpret_cast<void*>(std::intptr_t{1})
                        ? 0
                        : 1];
        }
    // Both children were gone down to, so the sums' rounding did the choosing.
    EXPECT_GT(picks[0], 0);
    EXPECT_GT(picks[1], 0);
}

// Trees of random leaves, each a proxy's bounds widened by a margin of its own (none, some, the broad
// phase's, one bound not a number): the broad phase's walks meet the same leaves whose proxies' bounds
// meet in the same order as the library's own walk (the order in which new pairs reach the pair cache,
// and so the solver), and its box queries the same leaves in the same order.
TEST(StepWorld, TreeWalksAndQueriesMeetLeavesInTheLibrarysOrder) {
    using Nodes = std::vector<std::pair<const btDbvtNode*, const btDbvtNode*>>;
    struct Record : btDbvt::ICollide {
        Nodes met;
        void Process(const btDbvtNode* a, const btDbvtNode* b) override { met.emplace_back(a, b); }
        void Process(const btDbvtNode* a) override { met.emplace_back(a, nullptr); }
    };
    const auto boundsMeet = [](const Nodes& met) {
        Nodes kept;
        for (const auto& [p, q] : met) {
            const auto &x = *static_cast<const btBroadphaseProxy*>(p->data),
                       &y = *static_cast<const btBroadphaseProxy*>(q->data);
            if (TestAabbAgainstAabb2(x.m_aabbMin, x.m_aabbMax, y.m_aabbMin, y.m_aabbMax)) kept.emplace_back(p, q);
        }
        return kept;
    };
    std::mt19937 dice(7);
    std::uniform_real_distribution<float> at(-20.f, 20.f), size(0.1f, 3.f);
    const float margins[] = {0.f, 0.75f, 0.01f, 2.f};
    std::vector<std::unique_ptr<btBroadphaseProxy>> proxies;
    const auto fill = [&](btDbvt& tree, int leaves) {
        for (int i = 0; i < leaves; ++i) {
            btVector3 c(at(dice), 0.1f * at(dice), at(dice));
            if (i % 37 == 5) c.setY(std::numeric_limits<float>::quiet_NaN());
            const btVector3 h(size(dice), size(dice), size(dice));
            proxies.push_back(std::make_unique<btBroadphaseProxy>());
            proxies.back()->m_aabbMin = c - h;
            proxies.back()->m_aabbMax = c + h;
            const btScalar margin = margins[dice() % 4];
            const btVector3 wide(margin, margin, margin);
            tree.insert(btDbvtVolume::FromMM(c - h - wide, c + h + wide), proxies.back().get());
        }
        tree.optimizeIncremental(leaves / 3 + 1);
    };
    std::size_t pairsMet = 0, pairsLeftOff = 0;
    for (const auto& [leavesA, leavesB] : {std::pair{0, 5}, {1, 1}, {2, 7}, {60, 3}, {300, 200}}) {
        btDbvt a, b;
        fill(a, leavesA);
        fill(b, leavesB);
        std::vector<engine::ClassedBroadphase::NodePair> room(4);
        for (const auto& [x, y] : {std::pair{&a, &b}, {&b, &a}, {&a, &a}, {&b, &b}}) {
            Record library;
            x->collideTTpersistentStack(x->m_root, y->m_root, library);
            Nodes ours;
            engine::ClassedBroadphase::WalkTrees(
                x->m_root, y->m_root, room,
                [&](const btDbvtNode* p, const btDbvtNode* q) { ours.emplace_back(p, q); });
            EXPECT_EQ(boundsMeet(ours), boundsMeet(library.met)) << leavesA << " and " << leavesB << " leaves";
            EXPECT_LE(ours.size(), library.met.size());
            pairsMet += boundsMeet(ours).size();
            pairsLeftOff += library.met.size() - ours.size();
        }
        std::vector<const btDbvtNode*> stack(1);
        for (int q = 0; q < 20; ++q) {
            const btVector3 c(at(dice), 0.f, at(dice)), h(size(dice) * 3, 2, size(dice) * 3);
            const btDbvtVolume box = btDbvtVolume::FromMM(c - h, c + h);
            Record library;
            a.collideTV(a.m_root, box, library);
            Nodes ours;
            engine::ClassedBroadphase::QueryTree(
                a.m_root, box, stack, 0,
                [&](const btDbvtNode* leaf, std::size_t) { ours.emplace_back(leaf, nullptr); });
            EXPECT_EQ(ours, library.met);
        }
    }
    EXPECT_GT(pairsMet, 100u) << "the trees have leaves to pair";
    EXPECT_GT(pairsLeftOff, 100u) << "and leaves whose volumes meet but not their bounds";
}

} // namespace

// Kinematic bodies take their velocities from how they were moved as the library's do, whichever way they
// came into the world: kinematic from the start, added static and made kinematic after (outside the loose
// bodies' list), added as a plain object, asleep and woken, taken out and put back; a loose body untouched.
TEST(StepWorld, KinematicBodiesTakeTheLibrarysVelocities) {
    BodyWorld ours(std::in_place_type<engine::StepWorld>),
        library(std::in_place_type<btDiscreteDynamicsWorld>);
    constexpr int kBodies = 5;
    const auto kinematic = [](btRigidBody& body) {
        body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
    };
    for (BodyWorld* w : {&ours, &library}) {
        for (int i = 0; i < kBodies; ++i) {
            btRigidBody& body = w->Body(nullptr, Pose(0.3f * i, 0.1f, btVector3(float(i), 1, 0)));
            if (i == 1 || i == 3 || i == 4) body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            if (i == 2) body.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            if (i == 4)
                w->world->addCollisionObject(&body);
            else
                w->world->addRigidBody(&body);
            if (i == 2) kinematic(body);
            if (i == 3) body.forceActivationState(ISLAND_SLEEPING);
        }
    }
    for (int step = 0; step < 8; ++step) {
        for (BodyWorld* w : {&ours, &library}) {
            if (step == 3) w->bodies[3]->activate(true);
            if (step == 4) w->world->removeRigidBody(w->bodies[2].get());
            if (step == 5) w->world->addRigidBody(w->bodies[2].get());
            for (int i = 1; i < kBodies; ++i)
                w->bodies[i]->setWorldTransform(Pose(0.3f * i + 0.05f * step, 0.1f * step,
                                                     btVector3(float(i), 1 + 0.1f * step * step, 0)));
            w->world->stepSimulation(1.f / 60, 0);
        }
        for (int i = 0; i < kBodies; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
            const btRigidBody &a = *ours.bodies[i], &b = *library.bodies[i];
            EXPECT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity()));
            EXPECT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity()));
            EXPECT_EQ(std::memcmp(&a.getInterpolationWorldTransform(), &b.getInterpolationWorldTransform(),
                                  sizeof(btTransform)),
                      0);
        }
    }
    EXPECT_GT(library.bodies[2]->getLinearVelocity().length2(), 0.f);
    EXPECT_GT(library.bodies[4]->getLinearVelocity().length2(), 0.f);
}

namespace {

// Whole steps of free bodies (no contacts), as the physics layer sets them up (each its own gravity): the
// layer's world and solver move them as the library's do, to the bit, after every step. The kinds: at rest
// and falling (its turn soon the same bits step after step), -0 spins, slow, fast and beyond the step's turn
// limit, kinematic, asleep and woken, swept for tunnelling, with gyroscopic forces (left to the library's
// solver), pushed and twisted by forces; and changes between steps that make a kept turn
// wrong if taken: a jump to a new pose, a spin given and taken back, a step of another length, a body taken
// out and put back (the others' places in the loose list move), new mass properties, a world inertia
// worked out for other mass properties than the body has at the step.
TEST(StepWorld, FreeBodiesMoveAsTheLibrarysStepAfterStep) {
    BodyWorld ours(std::in_place_type<engine::StepWorld>),
        library(std::in_place_type<btDiscreteDynamicsWorld>);
    struct Kind {
        btVector3 w;
        bool kinematic, asleep, swept, gyroscopic, pushed;
    };
    const Kind kinds[] = {{{0, 0, 0}, false, false, false, false, false},
                          {{-0.f, 0, -0.f}, false, false, false, false, false},
                          {{0.0004f, 0, 0.0002f}, false, false, false, false, false},
                          {{3, -1, 2}, false, false, false, false, false},
                          {{0, 80, 5}, false, false, false, false, false},
                          {{0.5f, 0, 0}, true, false, false, false, false},
                          {{0, 0, 0}, false, true, false, false, false},
                          {{0.2f, 0, 0.1f}, false, false, true, false, false},
                          {{1, 2, -0.5f}, false, false, false, true, false},
                          {{-0.f, 0.3f, 0}, false, false, false, false, true}};
    constexpr int kKinds = sizeof kinds / sizeof kinds[0];
    const auto at = [](int i, float turn) { return Pose(0.7f * i + turn, 0.2f, btVector3(10.f * i, 5, 0)); };
    for (BodyWorld* p : {&ours, &library})
        for (int i = 0; i < kKinds; ++i) {
            const Kind& k = kinds[i];
            btRigidBody& body = p->Body(nullptr, at(i, 0));
            body.setFlags(BT_DISABLE_WORLD_GRAVITY);
            if (k.kinematic) body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            p->world->addRigidBody(&body);
            body.setGravity(btVector3(0, -9.81f, 0));
            body.setDamping(0.95f, 0.05f);
            body.setAngularVelocity(k.w);
            if (k.asleep) body.forceActivationState(ISLAND_SLEEPING);
            if (k.swept) {
                body.setCcdMotionThreshold(0.01f);
                body.setCcdSweptSphereRadius(0.1f);
            }
            if (k.gyroscopic)
                body.setFlags(BT_DISABLE_WORLD_GRAVITY | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            if (k.kinematic) body.setLinearVelocity(btVector3(-0.f, 1, 0));
        }
    bool turnHeld = false;
    for (int step = 0; step < 120; ++step) {
        const btMatrix3x3 restingTurn = library.bodies[0]->getWorldTransform().getBasis();
        for (BodyWorld* p : {&ours, &library}) {
            btRigidBody& first = *p->bodies[0];
            if (step == 20) { // a jump, as the layer makes one for a body moved by its transform
                first.setWorldTransform(at(0, 0.3f));
                first.setInterpolationWorldTransform(at(0, 0.3f));
            }
            if (step == 30) first.setAngularVelocity(btVector3(0, 0.5f, 0));
            if (step == 31) first.setAngularVelocity(btVector3(0, 0, 0));
            if (step == 40) p->bodies[6]->activate(true);
            const auto mass = [&](btRigidBody& body, float kg) {
                btVector3 inertia(0, 0, 0);
                p->box.calculateLocalInertia(kg, inertia);
                body.setMassProps(kg, inertia);
            };
            if (step == 45) { // new mass properties, the world inertia left to the step
                mass(first, 3.f);
                mass(*p->bodies[3], 3.f);
            }
            if (step == 80) { // the world inertia worked out for other properties, which are then put back
                mass(first, 2.f);
                first.updateInertiaTensor();
                mass(first, 3.f);
            }
            if (step == 60) p->world->removeRigidBody(p->bodies[1].get());
            if (step == 70) p->world->addRigidBody(p->bodies[1].get());
            for (int i = 0; i < kKinds; ++i) {
                if (kinds[i].kinematic) p->bodies[i]->setWorldTransform(at(i, 0.01f * step));
                if (kinds[i].pushed) { // a push and a twist, as a blast gives (the forces last one step)
                    p->bodies[i]->applyCentralForce(btVector3(0.37f * step, -0.f, 1.9f));
                    p->bodies[i]->applyTorque(btVector3(0.013f, -0.21f * step, 0));
                }
            }
            p->world->stepSimulation(step >= 50 && step < 55 ? 1.f / 30 : 1.f / 60, 0);
        }
        for (int i = 0; i < kKinds; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
            const btRigidBody &a = *ours.bodies[i], &b = *library.bodies[i];
            EXPECT_EQ(std::memcmp(&a.getWorldTransform(), &b.getWorldTransform(), sizeof(btTransform)), 0);
            EXPECT_EQ(std::memcmp(&a.getInterpolationWorldTransform(), &b.getInterpolationWorldTransform(),
                                  sizeof(btTransform)),
                      0);
            EXPECT_TRUE(SameLanes(a.getLinearVelocity(), b.getLinearVelocity()));
            EXPECT_TRUE(SameLanes(a.getAngularVelocity(), b.getAngularVelocity()));
            EXPECT_TRUE(SameLanes(a.getInterpolationLinearVelocity(), b.getInterpolationLinearVelocity()));
            EXPECT_TRUE(SameLanes(a.getInterpolationAngularVelocity(), b.getInterpolationAngularVelocity()));
            EXPECT_EQ(std::memcmp(&a.getInvInertiaTensorWorld(), &b.getInvInertiaTensorWorld(),
                                  sizeof(btMatrix3x3)),
                      0);
            EXPECT_EQ(a.getActivationState(), b.getActivationState());
            EXPECT_TRUE(SameLanes(btVector3(a.getHitFraction(), 0, 0), btVector3(b.getHitFraction(), 0, 0)));
        }
        if (HasFailure()) break;
        turnHeld = turnHeld || (step < 20 && std::memcmp(&library.bodies[0]->getWorldTransform().getBasis(),
                                                         &restingTurn, sizeof restingTurn) == 0);
    }
    // A body that does not turn comes to the same bits of its turn from step to step (what the kept turns
    // are for).
    EXPECT_TRUE(turnHeld);
}

} // namespace

namespace {

// Whole steps of bodies in contact, on a static floor: the layer's islands and solver move them as the
// library's do, to the bit, after every step. Columns of boxes, each a little off the one below, topple
// into each other (islands merge and part); lone boxes rest, fall asleep and are woken by a kinematic box
// swept through them; a box kept from sleep, one out of the simulation pressed into another, boxes falling
// free in the air, and a kinematic box put into one of the sleeping boxes (which the step wakes and
// pushes out at once). The solver is given batches of the library's size and of two manifolds (it is then
// called many times a step), and once takes its rows in a random order with the friction rows between
// the contact rows (which the layer's solver leaves to the library's iterations).
struct ContactSetting {
    int batch, solverMode;
};
class StepWorldContacts : public testing::TestWithParam<ContactSetting> {};

TEST_P(StepWorldContacts, MoveAsTheLibrarysStepAfterStep) {
    BodyWorld ours(std::in_place_type<engine::StepWorld>),
        library(std::in_place_type<btDiscreteDynamicsWorld>);
    btBoxShape floorShape(btVector3(30, 1, 30));
    btRigidBody oursFloor(0.f, nullptr, &floorShape), libraryFloor(0.f, nullptr, &floorShape);
    constexpr int kColumns = 5, kHigh = 3, kLone = 6;
    for (auto [w, floor] : {std::pair{&ours, &oursFloor}, {&library, &libraryFloor}}) {
        w->world->setGravity(btVector3(0, -9.81f, 0));
        w->world->getSolverInfo().m_minimumSolverBatchSize = GetParam().batch;
        w->world->getSolverInfo().m_solverMode |= GetParam().solverMode;
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
        w->world->addRigidBody(floor);
        const auto add = [&](const btTransform& pose) -> btRigidBody& {
            btRigidBody& body = w->Body(nullptr, pose);
            w->world->addRigidBody(&body);
            return body;
        };
        for (int c = 0; c < kColumns; ++c)
            for (int k = 0; k < kHigh; ++k)
                add(Pose(0.15f * k + 0.4f * c, 0.02f * k,
                         btVector3(0.62f * c + 0.09f * k, 0.56f + 1.12f * k, 0)));
        for (int i = 0; i < kLone; ++i)
            add(Pose(0.3f * i, 0.f, btVector3(-3.f + 0.9f * i, 0.56f, 4)));
        add(Pose(0.2f, 0.f, btVector3(6, 0.56f, 0))).setActivationState(DISABLE_DEACTIVATION);
        add(Pose(0.f, 0.f, btVector3(8, 0.56f, 0)));
        add(Pose(0.f, 0.f, btVector3(8, 1.64f, 0))).forceActivationState(DISABLE_SIMULATION); // 2 cm into it
        add(Pose(0.5f, 0.3f, btVector3(-8, 20, 0))).setAngularVelocity(btVector3(1, 2, 0));
        add(Pose(0.1f, 0.7f, btVector3(-10, 30, 0)));
        for (float x : {20.f, -4.5f}) { // the drop, then the sweep
            btRigidBody& kinematic = add(Pose(0.f, 0.f, btVector3(x, 0.56f, 4)));
            kinematic.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            kinematic.setActivationState(DISABLE_DEACTIVATION);
        }
    }
    bool slept = false, overBatch = false, lonesAsleep = false;
    for (int step = 0; step < 320; ++step) {
        for (BodyWorld* w : {&ours, &library}) {
            const float x = step < 220 ? -4.5f : -4.5f + 0.05f * (step - 220);
            w->bodies.back()->setWorldTransform(Pose(0.f, 0.f, btVector3(x, 0.56f, 4)));
            if (step == 230) // into the last lone box, asleep, from one step to the next
                w->bodies.end()[-2]->setWorldTransform(Pose(0.f, 0.f, btVector3(1.5f, 1.f, 4)));
            w->world->stepSimulation(1.f / 60, 0);
        }
        for (std::size_t i = 0; i < ours.bodies.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
            const btRigidBody &a = *ours.bodies[i], &b = *library.bodies[i];
            EXPECT_EQ(std::memcmp(&a.getWorldTransform(), &b.getWorldTransform(), sizeof(btTransform)), 0);
            EXPECT_TRUE(SameLanes(a.getLinearVelocity(), b.getLinearVelocity()));
            EXPECT_TRUE(SameLanes(a.getAngularVelocity(), b.getAngularVelocity()));
            EXPECT_EQ(a.getActivationState(), b.getActivationState());
            EXPECT_TRUE(SameLanes(btVector3(a.getDeactivationTime(), 0, 0),
                                  btVector3(b.getDeactivationTime(), 0, 0)));
            slept = slept || b.getActivationState() == ISLAND_SLEEPING;
        }
        if (HasFailure()) break;
        overBatch = overBatch || library.dispatcher.getNumManifolds() > GetParam().batch;
        if (step == 219) lonesAsleep = !library.bodies[kColumns * kHigh]->isActive();
    }
    EXPECT_TRUE(slept);
    if (GetParam().batch < 128) {
        EXPECT_TRUE(overBatch);
    }
    // The lone boxes were asleep when the sweep set off, and it woke them.
    EXPECT_TRUE(lonesAsleep);
    EXPECT_TRUE(library.bodies[kColumns * kHigh]->isActive());
    for (BodyWorld* w : {&ours, &library})
        w->world->removeRigidBody(w == &ours ? &oursFloor : &libraryFloor);
}

INSTANTIATE_TEST_SUITE_P(
    StepWorld, StepWorldContacts,
    testing::Values(ContactSetting{128, 0}, ContactSetting{2, 0},
                    ContactSetting{128, SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS}),
    [](const testing::TestParamInfo<ContactSetting>& p) {
        return "BatchesOf" + std::to_string(p.param.batch) + (p.param.solverMode ? "InRandomOrder" : "");
    });

} // namespace
