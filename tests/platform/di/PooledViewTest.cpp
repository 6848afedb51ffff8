/*
 * Checks that a mediator stays tied to its view when the view's handles are invalidated, and is
 * still removed exactly once when the object is really destroyed.
 */
#include <gtest/gtest.h>

#include "di/Context.h"
#include "di/View.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace {

struct PooledView : di::View {};
int removedMediators = 0;
struct PooledMediator : di::Mediator {
    void OnRemove() override { ++removedMediators; }
};
struct PoolContext : di::Context {
    void MapBindings() override { mediationBinder().Bind<PooledView, PooledMediator>(); }
};

TEST(PooledView, KeepsItsMediatorWhenItsHandlesAreInvalidated) {
    // A pool invalidates the handles of an object it takes back; the binder still knows the mediator.
    engine::Engine engine;
    PoolContext context;
    context.Start();
    removedMediators = 0;
    auto* object = engine::GameObject::Create("Bullet");
    auto& view = object->AddComponent<PooledView>();
    di::Mediator* mediator = context.mediationBinder().MediatorOf(view);
    ASSERT_NE(mediator, nullptr);
    engine::Handle<PooledView> held(&view);

    object->InvalidateHandles();
    EXPECT_FALSE(held);
    // The plain test of the handle fails by now, yet the object is alive, and this lookup still
    // finds it.
    EXPECT_EQ(held.GetIgnoringGeneration(), &view);
    EXPECT_EQ(context.mediationBinder().MediatorOf(view), mediator);

    engine::Destroy(object);
    engine.StepFrames(1);
    EXPECT_EQ(removedMediators, 1);
    // After real destruction even the lookup that ignores the generation finds nothing.
    EXPECT_EQ(held.GetIgnoringGeneration(), nullptr);
}

} // namespace
