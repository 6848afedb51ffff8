/*
 * Checks how long effects live and where they go when they finish. A pooled effect must return
 * once after its play time, even if its parent was switched off, while a one-off effect destroys
 * its object. Time is stepped in frames of 1/60 s, and each lifetime is pinned by a check shortly
 * before and shortly after its end.
 */
#include <gtest/gtest.h>

#include "battle/fx/BaseFx.h"
#include "battle/fx/EarnCoinFx.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace {

class BaseFxTest : public ::testing::Test {
protected:
    // A pool of plain effects that sleep under `container`, as the game's effect pools do.
    engine::ObjectPool<IFx*> MakePool() {
        return engine::ObjectPool<IFx*>(
            [this] {
                // Runs when the pool has no idle effect to give, so `made` tells whether effects
                // are being reused.
                auto* object = engine::GameObject::Create("Fx", &container->gameObject());
                ++made;
                return static_cast<IFx*>(&object->AddComponent<BaseFx>());
            },
            [](IFx*& fx) { fx->Transform().gameObject().SetActive(true); },
            [this](IFx*& fx) {
                auto& object = fx->Transform().gameObject();
                object.InvalidateHandles();
                object.SetActive(false);
                // An effect is hung on an enemy while it plays. Without this it would stay under
                // that enemy and share its fate.
                object.transform().SetParent(container);
                fx->Reset();
            });
    }

    engine::Engine engine;
    // The initializer creates an object, so the engine must be declared above it.
    engine::Transform* container = &engine::GameObject::Create("FxPool")->transform();
    int made = 0;
};

TEST_F(BaseFxTest, APooledEffectReturnsAfterItsPlayTimeEvenUnderAnInactiveParent) {
    auto pool = MakePool();
    auto* enemy = engine::GameObject::Create("Enemy");
    IFx* fx = pool.Take();
    fx->Transform().SetParent(&enemy->transform());
    fx->ReleaseToPoolOnFinish(pool);
    enemy->SetActive(false); // the enemy goes back to its own pool with the effect on it
    engine.StepFrames(12);   // 0.2 s
    EXPECT_EQ(pool.CountIdle(), 0u);
    // 20 frames in all, about 0.33 s, so the play time ends between 0.2 s and this point.
    engine.StepFrames(8);
    EXPECT_EQ(pool.CountIdle(), 1u);
    EXPECT_EQ(fx->Transform().parent(), container);

    // Returned early (its owner cleared it), it does not come back a second time on the old timer.
    IFx* again = pool.Take();
    EXPECT_EQ(again, fx);
    again->ReleaseToPoolOnFinish(pool);
    // An early return must also cancel the running timer. The effect is taken out again at once,
    // so a leftover timer would put it back while in use.
    EXPECT_TRUE(static_cast<BaseFx*>(again)->ReleaseToPoolNow());
    IFx* third = pool.Take();
    // Half a second, longer than the cancelled timer had left.
    engine.StepFrames(30);
    EXPECT_EQ(pool.CountIdle(), 0u) << "the taken effect stays out";
    EXPECT_EQ(third, fx);
    EXPECT_EQ(made, 1);
}

TEST_F(BaseFxTest, AOneOffEffectDestroysItselfAfterItsPlayTime) {
    auto* object = engine::GameObject::Create("LuckyShot");
    auto& fx = object->AddComponent<BaseFx>();
    fx.playTime = 0.5f;
    // The handle turns false when its object is destroyed, which a plain pointer could not show.
    engine::Handle<engine::GameObject> handle(object);
    fx.PlayAndDestroyOnFinish();
    // 28 of the 30 frames that 0.5 s takes. The next 4 go past the end.
    engine.StepFrames(28);
    EXPECT_TRUE(handle);
    engine.StepFrames(4);
    EXPECT_FALSE(handle);
}

TEST_F(BaseFxTest, TheCoinEffectPlaysItsScoreState) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Coin";
    // Idle is added first, so being in Score has to come from Play.
    controller->AddState("Idle").AddState("Score");
    auto* object = engine::GameObject::Create("Coin");
    auto& animator = object->AddComponent<engine::Animator>();
    animator.SetController(controller);
    auto& fx = object->AddComponent<EarnCoinFx>();
    fx.animator = &animator;
    fx.Play();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Score"));
}

} // namespace
