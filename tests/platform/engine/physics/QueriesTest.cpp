#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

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

} // namespace
