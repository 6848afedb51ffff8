#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

using engine::GameObject;
using engine::Transform;

// The world pose as a fresh walk up the parents computes it, with nothing cached.
glm::mat4 Walked(const Transform& t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.f), t.localScale());
    return t.parent() ? Walked(*t.parent()) * local : local;
}
glm::quat WalkedRotation(const Transform& t) {
    return t.parent() ? WalkedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// Every read agrees with the walk, exactly: the position, rotation and scale read while the pose is
// marked (answered from the parent) and the same read from the rebuilt pose.
void ExpectFresh(const Transform& t, const char* where = "") {
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const glm::vec3 scale = t.lossyScale();
    const glm::mat4 want = Walked(t);
    EXPECT_EQ(t.localToWorldMatrix(), want) << where;
    const glm::vec3 wantPosition =
        t.parent() ? glm::vec3(Walked(*t.parent()) * glm::vec4(t.localPosition(), 1.f)) : t.localPosition();
    EXPECT_EQ(position, wantPosition) << where;
    EXPECT_EQ(t.position(), wantPosition) << where;
    EXPECT_EQ(rotation, WalkedRotation(t)) << where;
    EXPECT_EQ(t.rotation(), WalkedRotation(t)) << where;
    EXPECT_EQ(scale, t.lossyScale()) << where;
    EXPECT_NEAR(glm::distance(t.TransformPoint({1, 2, 3}), glm::vec3(want * glm::vec4(1, 2, 3, 1))), 0.f,
                1e-5f)
        << where;
    EXPECT_NEAR(glm::distance(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), glm::vec3(1, 2, 3)), 0.f,
                1e-4f)
        << where;
}

// A cached world pose follows every way its inputs change: the local values written, an ancestor
// moved after the pose was read, a new parent, and a grand-child read before and after.
TEST(TransformCache, FollowsEveryChangeUpTheChain) {
    engine::Engine engine;
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", root);
    auto* leaf = GameObject::Create("Leaf", mid);
    auto* other = GameObject::Create("Other");
    other->transform().SetLocalPosition({0, 0, 50});
    mid->transform().SetLocalPosition({1, 0, 0});
    leaf->transform().SetLocalPosition({0, 1, 0});
    ExpectFresh(leaf->transform());

    root->transform().SetLocalPosition({10, 0, 0});
    ExpectFresh(leaf->transform());
    EXPECT_EQ(leaf->transform().position(), glm::vec3(11, 1, 0));

    root->transform().SetLocalScale(glm::vec3(2.f));
    mid->transform().SetLocalRotation(engine::EulerToQuat({0, 90, 0}));
    ExpectFresh(leaf->transform());
    EXPECT_EQ(leaf->transform().lossyScale(), glm::vec3(2.f));

    leaf->transform().SetLocalPosition({3.f, 1.f, 0.f});
    ExpectFresh(leaf->transform());

    mid->transform().SetParent(&other->transform(), false);
    ExpectFresh(leaf->transform());
    EXPECT_EQ(leaf->transform().rotation(), mid->transform().localRotation());

    // Setting a world position through a parent that changed since its inverse was cached.
    other->transform().SetLocalPosition({0, 0, -5});
    leaf->transform().SetPosition({4, 4, 4});
    ExpectFresh(leaf->transform());
    EXPECT_NEAR(glm::distance(leaf->transform().position(), glm::vec3(4, 4, 4)), 0.f, 1e-5f);
}

// Root -> Mid -> {A, B -> Deep}, every pose read once, then changed and read again in a mix of orders:
// a read of one branch rebuilds its ancestors and leaves the other branch marked, and a later move of
// the root must still reach the branch that was not read in between.
struct Tree {
    engine::Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root);
    GameObject* a = GameObject::Create("A", mid);
    GameObject* b = GameObject::Create("B", mid);
    GameObject* deep = GameObject::Create("Deep", b);
    Tree() {
        root->transform().SetLocalPosition({5, 0, 0});
        mid->transform().SetLocalRotation(engine::EulerToQuat({0, 30, 0}));
        a->transform().SetLocalPosition({0, 0, 2});
        b->transform().SetLocalScale({1, 2, 1});
        deep->transform().SetLocalPosition({1, 1, 1});
        ReadAll();
    }
    void ReadAll() {
        for (GameObject* o : {root, mid, a, b, deep})
            ExpectFresh(o->transform(), o->name().c_str());
    }
};

TEST(TransformCache, AGrandParentsMoveReachesTheBranchesReadOrNot) {
    Tree t;
    t.root->transform().SetLocalPosition({6, 0, 0});
    ExpectFresh(t.a->transform(), "A after the root moved"); // rebuilds root and mid, B and Deep stay marked
    t.root->transform().SetLocalRotation(engine::EulerToQuat({0, 0, 45}));
    ExpectFresh(t.deep->transform(), "Deep after two moves, one read between");
    t.mid->transform().SetLocalScale(glm::vec3(3.f));
    EXPECT_EQ(t.deep->transform().lossyScale(), glm::vec3(3.f, 6.f, 3.f));
    t.ReadAll();
    // Only the world position asked of a marked grand-child: its own matrix is built later, from the
    // same ancestors.
    t.root->transform().SetPosition({-1, -2, -3});
    const glm::vec3 deepAt = t.deep->transform().position();
    t.root->transform().SetPosition({-1, -2, -4});
    EXPECT_NE(t.deep->transform().position(), deepAt);
    t.ReadAll();
}

// Each way of writing a pose, after the whole tree was read: Deep, two levels below, follows.
TEST(TransformCache, EveryWriteAfterAReadReachesTheGrandChild) {
    // clang-format off
    const std::vector<std::pair<const char*, std::function<void(Transform&)>>> writes = {
        {"SetLocalPosition", [](Transform& m) { m.SetLocalPosition({0, 3, 0}); }},
        {"SetLocalRotation", [](Transform& m) { m.SetLocalRotation(engine::EulerToQuat({10, 0, 0})); }},
        {"SetLocalScale", [](Transform& m) { m.SetLocalScale(glm::vec3(0.5f)); }},
        {"SetPosition", [](Transform& m) { m.SetPosition({2, 2, 2}); }},
        {"SetRotation", [](Transform& m) { m.SetRotation(engine::EulerToQuat({0, 0, 90})); }},
        {"SetEulerAngles", [](Transform& m) { m.SetEulerAngles({0, 45, 0}); }},
        {"SetLocalEulerAngles", [](Transform& m) { m.SetLocalEulerAngles({0, 0, 20}); }},
        {"Translate", [](Transform& m) { m.Translate({1, 0, 0}); }},
        {"Rotate", [](Transform& m) { m.Rotate({0, 15, 0}); }},
        {"LookAt", [](Transform& m) { m.LookAt({0, 0, 100}); }},
        {"SetForward", [](Transform& m) { m.SetForward({1, 0, 1}); }},
    };
    // clang-format on
    for (const auto& [name, write] : writes) {
        Tree t;
        const glm::mat4 before = t.deep->transform().localToWorldMatrix();
        write(t.mid->transform());
        EXPECT_NE(t.deep->transform().localToWorldMatrix(), before) << name;
        ExpectFresh(t.deep->transform(), name);
        ExpectFresh(t.a->transform(), name);
    }
}

// A branch read (all clean) moved under a parent that is itself marked, under a parent read clean, and to
// the scene's root; with the world pose kept and without.
TEST(TransformCache, ReParentingRebuildsTheMovedBranch) {
    struct Row {
        const char* name;
        bool newParentMarked;
        bool toRoot;
        bool worldStays;
    };
    const Row rows[] = {
        {"under a marked parent, world kept", true, false, true},
        {"under a marked parent, local kept", true, false, false},
        {"under a clean parent, world kept", false, false, true},
        {"under a clean parent, local kept", false, false, false},
        {"to the root, world kept", false, true, true},
        {"to the root, local kept", false, true, false},
    };
    for (const Row& row : rows) {
        Tree t;
        auto* other = GameObject::Create("Other");
        other->transform().SetLocalPosition({0, 0, 9});
        other->transform().SetLocalRotation(engine::EulerToQuat({0, 90, 0}));
        ExpectFresh(other->transform());
        if (row.newParentMarked) other->transform().SetLocalScale(glm::vec3(2.f));
        const glm::vec3 worldBefore = t.deep->transform().position();
        t.b->transform().SetParent(row.toRoot ? nullptr : &other->transform(), row.worldStays);
        ExpectFresh(t.deep->transform(), row.name);
        ExpectFresh(t.b->transform(), row.name);
        if (row.worldStays)
            EXPECT_NEAR(glm::distance(t.deep->transform().position(), worldBefore), 0.f, 1e-4f) << row.name;
        else
            EXPECT_GT(glm::distance(t.deep->transform().position(), worldBefore), 0.1f) << row.name;
        ExpectFresh(t.a->transform(), row.name); // the branch left behind is untouched
    }
}

// A parent moving every frame with children nobody reads keeps them marked without looking at them
// again; once one of them is read (and so rebuilt), the next move, or turn, must reach it once more. A
// turn after moves alone must reach every child, though all of them are marked by the moves already.
TEST(TransformCache, AChildReadBetweenTwoMovesOfItsParentFollowsTheSecond) {
    engine::Engine engine;
    auto* parent = GameObject::Create("Parent");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 4; ++i) {
        kids.push_back(GameObject::Create("Kid" + std::to_string(i), parent));
        kids.back()->transform().SetLocalPosition({static_cast<float>(i), 1.f, 0.f});
    }
    auto* grandKid = GameObject::Create("GrandKid", kids[3]);
    grandKid->transform().SetLocalPosition({0.f, 0.f, 2.f});
    Transform& p = parent->transform();
    for (int frame = 0; frame < 6; ++frame) {
        const std::string where = "frame " + std::to_string(frame);
        p.SetLocalPosition({static_cast<float>(frame), 0.f, 0.f});
        ExpectFresh(p, where.c_str());
        if (frame % 3 == 2) p.SetLocalRotation(engine::EulerToQuat({0.f, 30.f * static_cast<float>(frame), 0.f}));
        // One child read per frame, another two frames later; the grand-child every third frame.
        ExpectFresh(kids[static_cast<std::size_t>(frame) % 3]->transform(), where.c_str());
        if (frame % 3 == 1) ExpectFresh(grandKid->transform(), where.c_str());
    }
    for (GameObject* o : {kids[0], kids[1], kids[2], kids[3], grandKid}) ExpectFresh(o->transform(), o->name().c_str());
}

glm::vec3 WalkedScale(const Transform& t) {
    return t.parent() ? WalkedScale(*t.parent()) * t.localScale() : t.localScale();
}

// Random writes of every kind (moves alone, turns, scales, world writes, new parents) at random places of
// a small tree, with reads of random transforms in between: a move marks only the translation as stale,
// so a turn or a new parent above a transform already marked by a move must still reach it, down to its
// descendants, whatever was read between.
TEST(TransformCache, MovesTurnsAndNewParentsInAnyOrderReadAsAFreshWalk) {
    engine::Engine engine;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-4.f, 4.f), angle(0.f, 360.f), size(0.5f, 2.f);
    std::vector<GameObject*> objects = {GameObject::Create("T0")};
    for (int i = 1; i < 8; ++i) {
        const std::string name = "T" + std::to_string(i);
        objects.push_back(GameObject::Create(name, objects[static_cast<std::size_t>(rng() % i)]));
    }
    const auto any = [&]() -> Transform& { return objects[rng() % objects.size()]->transform(); };
    for (int step = 0; step < 3000; ++step) {
        Transform& t = any();
        switch (rng() % 9) {
        case 0:
        case 1:
            t.SetLocalPosition({coord(rng), coord(rng), coord(rng)});
            break;
        case 8:
            // The rotation held written again (a physics write-back of a body at rest).
            t.SetRotation(t.rotation());
            break;
        case 2:
            t.SetPosition({coord(rng), coord(rng), coord(rng)});
            break;
        case 3:
            t.SetLocalRotation(engine::EulerToQuat({angle(rng), angle(rng), angle(rng)}));
            break;
        case 4:
            t.SetRotation(engine::EulerToQuat({angle(rng), angle(rng), angle(rng)}));
            break;
        case 5:
            t.SetLocalScale({size(rng), size(rng), size(rng)});
            break;
        case 6: {
            Transform& to = any();
            t.SetParent(&to == &t || rng() % 4 == 0 ? nullptr : &to, rng() % 2 == 0);
            break;
        }
        default: {
            // Reads: the marked answers first, then the rebuilt pose.
            const Transform& r = any();
            const std::string where = "step " + std::to_string(step) + " " + r.gameObject().name();
            const glm::vec3 wantPosition =
                r.parent() ? glm::vec3(Walked(*r.parent()) * glm::vec4(r.localPosition(), 1.f))
                           : r.localPosition();
            for (int pass = 0; pass < 2; ++pass) {
                EXPECT_EQ(r.position(), wantPosition) << where;
                EXPECT_EQ(r.rotation(), WalkedRotation(r)) << where;
                EXPECT_EQ(r.lossyScale(), WalkedScale(r)) << where;
                EXPECT_EQ(r.localToWorldMatrix(), Walked(r)) << where;
            }
        }
        }
        if (HasFailure()) return;
    }
}

// A rotation written again as the transform already holds it leaves the pose, and the stamp its
// readers key on, standing; the same bits decide, so a -0 over a 0 is a change, and a NaN is always one
// (the readers of a pose compare it with != and take a NaN for a change).
TEST(TransformCache, OnlyTheRotationHeldToTheBitLeavesThePoseStanding) {
    engine::Engine engine;
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    Transform& r = root->transform();
    Transform& c = child->transform();
    r.SetLocalRotation(engine::EulerToQuat({0.f, 90.f, 0.f}));
    c.SetLocalPosition({1.f, 0.f, 0.f});
    const glm::quat world = engine::EulerToQuat({10.f, 20.f, 30.f});
    c.SetRotation(world);
    const std::uint64_t rootStamp = r.poseStamp(), childStamp = c.poseStamp();
    r.SetRotation(r.rotation());
    c.SetRotation(world);
    EXPECT_EQ(r.poseStamp(), rootStamp);
    EXPECT_EQ(c.poseStamp(), childStamp);
    ExpectFresh(c);

    r.SetRotation({1.f, 0.f, 0.f, 0.f});
    r.SetRotation({1.f, -0.f, 0.f, 0.f});
    EXPECT_TRUE(std::signbit(r.localRotation().x)) << "-0 is not 0";
    EXPECT_TRUE(std::signbit(r.rotation().x));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    r.SetRotation({nan, 0.f, 0.f, 0.f});
    const std::uint64_t once = r.poseStamp();
    r.SetRotation({nan, 0.f, 0.f, 0.f});
    EXPECT_NE(r.poseStamp(), once) << "a NaN written again is a change";
}

// A child taken out of its parent before the parent is destroyed keeps a sound pose, also when a new
// object takes the destroyed one's place (its memory is recycled) and becomes the child's parent.
TEST(TransformCache, AChildOutlivesItsDestroyedParent) {
    engine::Engine engine;
    auto* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({3, 0, 0});
    auto* child = GameObject::Create("Child", parent);
    child->transform().SetLocalPosition({0, 1, 0});
    auto* grandChild = GameObject::Create("GrandChild", child);
    grandChild->transform().SetLocalPosition({0, 0, 1});
    ExpectFresh(grandChild->transform());

    child->transform().SetParent(nullptr, true);
    engine::Destroy(parent);
    engine.Frame(0.02f);
    EXPECT_EQ(child->transform().parent(), nullptr);
    EXPECT_EQ(grandChild->transform().position(), glm::vec3(3, 1, 1));
    ExpectFresh(grandChild->transform());

    auto* successor = GameObject::Create("Successor");
    successor->transform().SetLocalPosition({-7, 0, 0});
    child->transform().SetParent(&successor->transform(), false);
    EXPECT_EQ(grandChild->transform().position(), glm::vec3(-4, 1, 1)); // kept its local (3, 1, 0)
    ExpectFresh(grandChild->transform());
}

} // namespace
