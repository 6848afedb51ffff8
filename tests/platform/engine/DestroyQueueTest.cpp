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

// Counts the destructions of the objects it sits on.
struct DestroyCounter : engine::Component {
    int* count = nullptr;
    void OnDestroy() override { ++*count; }
};

TEST(CreateUnderParent, QueuedChildIsNotTouchedAfterItsParentGoes) {
    // A child queued for destruction goes with its parent when the engine shuts down, and the queue
    // must not keep pointing at it: each object is destroyed exactly once.
    int parentGone = 0, childGone = 0, otherGone = 0;
    {
        engine::Engine engine;
        auto* parent = engine::GameObject::Create("Parent");
        parent->AddComponent<DestroyCounter>().count = &parentGone;
        engine::GameObject::Create("Other")->AddComponent<DestroyCounter>().count = &otherGone;
        auto* child = engine::GameObject::Create("Child", parent);
        child->AddComponent<DestroyCounter>().count = &childGone;
        engine::Destroy(child);
        EXPECT_EQ(childGone, 0) << "deferred to the end of the frame";
    }
    EXPECT_EQ(parentGone, 1);
    EXPECT_EQ(childGone, 1);
    EXPECT_EQ(otherGone, 1);
}

TEST(CreateUnderParent, AParentAndItsChildQueuedInOneFrameGoOnceEach) {
    // Queued parent first, then its child, then a grandchild: the parent takes both with it, and the
    // flush never reads their entries after they are gone (the sanitizer build catches such a read).
    int parentGone = 0, childGone = 0, grandchildGone = 0;
    engine::Engine engine;
    auto* parent = engine::GameObject::Create("Parent");
    parent->AddComponent<DestroyCounter>().count = &parentGone;
    auto* child = engine::GameObject::Create("Child", parent);
    child->AddComponent<DestroyCounter>().count = &childGone;
    auto* grandchild = engine::GameObject::Create("Grandchild", child);
    grandchild->AddComponent<DestroyCounter>().count = &grandchildGone;
    engine::Destroy(parent);
    engine::Destroy(grandchild);
    engine::Destroy(child);
    engine.StepFrames(1);
    EXPECT_EQ(parentGone, 1);
    EXPECT_EQ(childGone, 1);
    EXPECT_EQ(grandchildGone, 1);
}

} // namespace
