#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

// The world pose as a fresh walk up the parents computes it, with nothing cached.
glm::mat4 Walked(const engine::Transform& t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.f), t.localScale());
    return t.parent() ? Walked(*t.parent()) * local : local;
}

void ExpectFresh(const engine::Transform& t) {
    const glm::mat4 want = Walked(t);
    EXPECT_EQ(t.localToWorldMatrix(), want);
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(want[3])), 0.f, 1e-5f);
}

// A cached world pose follows every way its inputs change: the fields written directly, an ancestor
// moved after the pose was read, a new parent, and a grand-child read before and after.
TEST(TransformCache, FollowsEveryChangeUpTheChain) {
    engine::Engine engine;
    auto* root = engine::GameObject::Create("Root");
    auto* mid = engine::GameObject::Create("Mid", root);
    auto* leaf = engine::GameObject::Create("Leaf", mid);
    auto* other = engine::GameObject::Create("Other");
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

} // namespace
