#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

TEST(CreateUnderParent, ChildTransformFollowsItsParent) {
    engine::Engine engine;
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform().SetPosition({1.f, 2.f, 3.f});
    auto* child = engine::GameObject::Create("Child", parent);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_TRUE(child->transform().IsChildOf(parent->transform()));
    EXPECT_EQ(child->transform().position(), glm::vec3(1.f, 2.f, 3.f));
}

TEST(CreateUnderParent, QueuedChildIsNotTouchedAfterItsParentGoes) {
    // A child queued for destruction goes with its parent when the engine shuts down, and the queue
    // must not keep pointing at it.
    engine::Engine engine;
    auto* parent = engine::GameObject::Create("Parent");
    engine::GameObject::Create("Other");
    engine::Destroy(engine::GameObject::Create("Child", parent));
}

} // namespace
