#include <random>
#include <span>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("DeadEnemy"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::GetMask({"Enemy"}), 256);
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "DeadEnemy", "NoSuchLayer"}), 256 + 512);
    EXPECT_EQ(LayerMask::LayerToName(9), "DeadEnemy");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

class Queries : public ::testing::Test {
protected:
    template <class C>
    C& Make(const char* name, glm::vec3 at, const char* layer = "Default") {
        auto* o = GameObject::Create(name);
        o->transform().SetLocalPosition(at);
        o->layer = LayerMask::NameToLayer(layer);
        return o->AddComponent<C>();
    }
    engine::Engine engine;
};

TEST_F(Queries, OverlapSphereKeepsToTheMaskAndToTheShapes) {
    Make<engine::SphereCollider>("enemy", {1, 0, 0}, "Enemy");
    Make<engine::SphereCollider>("dead", {-1, 0, 0}, "DeadEnemy");
    Make<engine::SphereCollider>("far", {5, 0, 0}, "Enemy");
    auto& box = Make<engine::BoxCollider>("crate", {0, 0, 1.2f});
    box.size = {1, 1, 1}; // its near face is 0.7 from the centre of the query
    auto names = [](const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.6f, 256)), Names{"enemy"});
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.6f, LayerMask::GetMask({"Enemy", "DeadEnemy"}))),
              (Names{"enemy", "dead"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.6f)), (Names{"enemy", "dead"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.75f)), (Names{"enemy", "dead", "crate"}));
    // A layer changed in the same frame counts at once.
    GameObject::Find("enemy")->layer = LayerMask::NameToLayer("DeadEnemy");
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.6f, 256).empty());
}

TEST_F(Queries, RaycastFindsTheNearestHitOnTheMask) {
    auto& wall = Make<engine::BoxCollider>("wall", {0, 0, 5});
    wall.size = {4, 4, 1};
    Make<engine::SphereCollider>("enemy", {0, 0, 10}, "Enemy");
    Make<engine::SphereCollider>("ignored", {0, 0, 2}, "Ignore Raycast");

    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->name(), "wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 256));
    EXPECT_EQ(hit.collider->name(), "enemy");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 9.f, 256)) << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 1, 0}, hit)) << "a ray from inside a collider misses it";
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, LayerMask::GetMask({"Ignore Raycast"})));
    EXPECT_EQ(hit.collider->name(), "ignored");
}

TEST_F(Queries, QueriesSeeMovesFromTheLastStep) {
    auto& s = Make<engine::SphereCollider>("enemy", {0, 0, 0}, "Enemy");
    s.transform().SetLocalPosition({10, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, 256).size(), 1u) << "not synced yet";
    engine.Frame(0.02f);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f, 256).empty());
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 1.f, 256).size(), 1u);
    s.SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, 1.f, 256).empty());
}

// A collider's pose is taken again only when its transform's world pose was worked out anew: a parent's move
// reaches a child's collider, and a collider that comes in the place of one that went (on another object whose
// pose has been built as often) is found where it stands and at its own size, not as the one before it was.
TEST_F(Queries, QueriesFollowParentsAndCollidersThatComeAfterOthersWent) {
    auto& parent = *GameObject::Create("parent");
    auto& child = Make<engine::SphereCollider>("child", {0, 0, 0}, "Enemy");
    child.transform().SetParent(&parent.transform());
    engine.Frame(0.02f);
    parent.transform().SetLocalPosition({5, 0, 0});
    engine.Frame(0.02f);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f, 256).empty());
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 1.f, 256).size(), 1u);

    auto& first = Make<engine::SphereCollider>("first", {-20, 0, 0}, "Enemy");
    engine.Frame(0.02f);
    first.SetEnabled(false);
    auto* big = GameObject::Create("second");
    big->transform().SetLocalPosition({20, 0, 0});
    big->transform().SetLocalScale(glm::vec3(3.f)); // a radius of 1.5
    big->layer = LayerMask::NameToLayer("Enemy");
    auto& second = big->AddComponent<engine::SphereCollider>();
    engine.Frame(0.02f);
    EXPECT_TRUE(Physics::OverlapSphere({-20, 0, 0}, 1.f, 256).empty());
    const auto found = Physics::OverlapSphere({21.3f, 0, 0}, 0.1f, 256);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &second);
}

// A query meets a capsule or a box at its surface, whatever the shape's turn: a table of places just inside
// and just beyond, for a query of radius 0.5 at the origin.
TEST_F(Queries, OverlapSphereMeetsCapsulesAndBoxesAtTheirSurfaces) {
    struct Row {
        const char* what;
        glm::vec3 at, euler;
        bool hit;
    };
    auto& capsule = Make<engine::CapsuleCollider>("capsule", {0, 0, 0});
    capsule.radius = 0.25f;
    capsule.height = 2.f; // cap centres 0.75 from its middle
    auto& box = Make<engine::BoxCollider>("box", {0, 0, 0});
    box.size = {1.f, 2.f, 1.f};
    box.center = {0.f, 1.f, 0.f}; // its bottom face on the object's origin
    const Row capsules[] = {
        {"standing beside, touching", {0.74f, 0.f, 0.f}, {0, 0, 0}, true},
        {"standing beside, apart", {0.76f, 0.f, 0.f}, {0, 0, 0}, false},
        {"standing above, its cap touching", {0.f, 1.49f, 0.f}, {0, 0, 0}, true},
        {"standing above, apart", {0.f, 1.51f, 0.f}, {0, 0, 0}, false},
        {"lying above, touching", {0.f, 0.74f, 0.f}, {0, 0, 90}, true},
        {"lying above, apart", {0.f, 0.76f, 0.f}, {0, 0, 90}, false},
        {"lying along x, its cap touching", {1.49f, 0.f, 0.f}, {0, 0, 90}, true},
        {"lying along x, apart", {1.51f, 0.f, 0.f}, {0, 0, 90}, false},
        {"around the centre", {0.f, -0.5f, 0.f}, {30, 0, 60}, true},
    };
    const Row boxes[] = {
        {"face touching", {0.99f, 0.f, 0.f}, {0, 0, 0}, true},
        {"face apart", {1.01f, 0.f, 0.f}, {0, 0, 0}, false},
        {"lifted by its centre, bottom touching", {0.f, 0.49f, 0.f}, {0, 0, 0}, true},
        {"lifted by its centre, apart", {0.f, 0.51f, 0.f}, {0, 0, 0}, false},
        {"turned, its edge reaching in", {1.1f, -1.f, 0.f}, {0, 45, 0}, true},
        {"turned, its edge just beyond", {1.22f, -1.f, 0.f}, {0, 45, 0}, false},
        {"corner near the query", {0.78f, 0.28f, 0.78f}, {0, 0, 0}, true},
        {"corner beyond the query", {0.8f, 0.3f, 0.8f}, {0, 0, 0}, false},
        {"over the query", {0.f, -1.f, 0.f}, {10, 20, 30}, true},
    };
    using Case = std::tuple<GameObject*, std::span<const Row>, GameObject*>;
    for (auto [shape, rows, other] : {Case{&capsule.gameObject(), capsules, &box.gameObject()},
                                      Case{&box.gameObject(), boxes, &capsule.gameObject()}}) {
        other->transform().SetLocalPosition({50.f, 0.f, 0.f});
        for (const Row& row : rows) {
            shape->transform().SetLocalPosition(row.at);
            shape->transform().SetEulerAngles(row.euler);
            engine.Frame(0.02f);
            EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f).size(), row.hit ? 1u : 0u) << row.what;
        }
    }
}

// A collider's pose is made again from what changed: a box turned, then moved on without turning, then moved
// and stretched, then moved on and turned back, stands as it looks each time, and so does one that takes
// over its record at the same turn (its fresh collision object knows nothing of the turn before).
TEST_F(Queries, ATurnedBoxMovedOnStretchedAndReplacedStandsAsItLooks) {
    auto& box = Make<engine::BoxCollider>("long", {0, 0, 0});
    box.size = {4.f, 0.2f, 0.2f};
    struct Row {
        const char* what;
        glm::vec3 at, scale;
        float turn; // about y, in degrees: at 90 the box is long along z
        glm::vec3 inside, outside;
    };
    const Row rows[] = {
        {"turned", {0, 0, 0}, {1, 1, 1}, 90.f, {0, 0, 1.5f}, {1.5f, 0, 0}},
        {"moved on", {10, 0, 0}, {1, 1, 1}, 90.f, {10, 0, 1.5f}, {11.5f, 0, 0}},
        {"moved and stretched", {20, 0, 0}, {2, 1, 1}, 90.f, {20, 0, 3.5f}, {20, 0, 4.5f}},
        {"moved on again", {30, 0, 0}, {2, 1, 1}, 90.f, {30, 0, 3.5f}, {33.5f, 0, 0}},
        {"moved on and turned back", {40, 0, 0}, {2, 1, 1}, 0.f, {43.5f, 0, 0}, {40, 0, 3.5f}},
    };
    for (const Row& row : rows) {
        box.transform().SetLocalPosition(row.at);
        box.transform().SetLocalScale(row.scale);
        box.transform().SetEulerAngles({0, row.turn, 0});
        engine.Frame(0.02f);
        EXPECT_EQ(Physics::OverlapSphere(row.inside, 0.05f).size(), 1u) << row.what;
        EXPECT_TRUE(Physics::OverlapSphere(row.outside, 0.05f).empty()) << row.what;
    }
    box.SetEnabled(false);
    auto* next = GameObject::Create("next");
    next->transform().SetLocalPosition({50, 0, 0});
    next->transform().SetEulerAngles({0, 90, 0}); // turned before its collider comes
    next->AddComponent<engine::BoxCollider>().size = {4.f, 0.2f, 0.2f};
    engine.Frame(0.02f);
    EXPECT_EQ(Physics::OverlapSphere({50, 0, 1.5f}, 0.05f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({51.5f, 0, 0}, 0.05f).empty());
}

} // namespace

// The query of loose bodies gives what the whole query gives of colliders attached to a body that is not
// kinematic, in the same order, whatever changed since the last step: figures built as the game's enemies
// are (a trigger on the root; a box and a kinematic body on a child, the box off while alive) die and
// settle in any order, are moved under other parents, change layers, have colliders put under their
// bodies or taken out, bodies added and removed, with and without a step in between.
TEST_F(Queries, TheLooseBodiesQueryFindsWhatTheWholeQueryFindsOfLooseBodies) {
    std::mt19937 random(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const int enemy = LayerMask::NameToLayer("Enemy"), dead = LayerMask::NameToLayer("DeadEnemy");
    std::vector<GameObject*> holders;
    for (int i = 0; i < 3; ++i) holders.push_back(GameObject::Create("holder"));
    struct Figure {
        GameObject* root;
        GameObject* body;
        engine::BoxCollider* box;
        engine::Rigidbody* rb;
    };
    std::vector<Figure> figures;
    for (int i = 0; i < 24; ++i) {
        auto* root = GameObject::Create("figure", holders[pick(holders.size())]);
        root->transform().SetLocalPosition({uniform(-4, 4), 0, uniform(-4, 4)});
        root->layer = enemy;
        auto& trigger = root->AddComponent<engine::CapsuleCollider>();
        trigger.isTrigger = true;
        auto* body = GameObject::Create("body", root);
        body->layer = enemy;
        body->transform().SetLocalPosition({0, 1, 0});
        auto& box = body->AddComponent<engine::BoxCollider>();
        auto& rb = body->AddComponent<engine::Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        box.SetEnabled(false);
        figures.push_back({root, body, &box, &rb});
    }
    std::vector<engine::SphereCollider*> loose; // colliders moved under bodies and out again
    for (int i = 0; i < 6; ++i)
        loose.push_back(&Make<engine::SphereCollider>("loose", {uniform(-4, 4), 1, uniform(-4, 4)}, "Enemy"));
    auto& hero = Make<engine::CapsuleCollider>("hero", {0, 0, 0}, "Enemy");
    hero.gameObject().AddComponent<engine::Rigidbody>().useGravity = false;

    std::vector<engine::Collider*> all, fast;
    for (int round = 0; round < 400; ++round) {
        Figure& f = figures[pick(figures.size())];
        switch (pick(7)) {
        case 0: // dies: its box comes in, its body goes loose, it leaves for another holder
            f.box->SetEnabled(true);
            f.rb->isKinematic = false;
            f.root->transform().SetParent(&holders[pick(holders.size())]->transform());
            break;
        case 1: // settles
            f.rb->isKinematic = true;
            f.box->SetEnabled(false);
            break;
        case 2:
            f.body->layer = f.body->layer == enemy ? dead : enemy;
            break;
        case 3: { // a collider goes under a body, or back to the top
            engine::SphereCollider* s = loose[pick(loose.size())];
            s->transform().SetParent(s->transform().parent() ? nullptr : &f.body->transform());
            break;
        }
        case 4: // a body goes and comes back (its colliders' attached body changes twice)
            if (auto* rb = f.root->GetComponent<engine::Rigidbody>())
                engine::Destroy(rb); // gone at the end of the next frame
            else
                f.root->AddComponent<engine::Rigidbody>().isKinematic = pick(2) == 0;
            break;
        case 5:
            f.root->transform().SetLocalPosition({uniform(-4, 4), 0, uniform(-4, 4)});
            break;
        default:
            engine.Frame(0.02f);
        }
        for (int q = 0; q < 4; ++q) {
            const glm::vec3 centre(uniform(-5, 5), uniform(0, 2), uniform(-5, 5));
            const float radius = uniform(0, 3);
            const int mask = q % 2 ? 256 : Physics::AllLayers;
            Physics::OverlapSphere(centre, radius, all, mask);
            std::erase_if(all, [](engine::Collider* c) {
                const engine::Rigidbody* rb = c->attachedRigidbody();
                return !rb || rb->isKinematic;
            });
            Physics::OverlapSphereOfLooseBodies(centre, radius, fast, mask);
            ASSERT_EQ(fast, all) << "round " << round;
        }
    }
}
