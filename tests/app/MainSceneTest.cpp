#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "battle/player/PlayerCharacterView.h"
#include "core/context/MainContext.h"
#include "core/input/TouchManager.h"
#include "core/model/IGameModel.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/SceneManager.h"
#include "support/TempDataDir.h"

namespace {

TEST(MainScene, DebugHeroMoves) {
    TempDataDir dir;
    engine::Engine engine;
    engine::Input::Reset();
    ironcamp::RegisterGameContent();
    engine.Scenes().LoadSceneAsync("MainScene");
    engine.StepFrames(3);
    auto* ctx = di::Context::Current();
    ASSERT_NE(ctx, nullptr);
    auto& model = ctx->injectionBinder().Get<IGameModel>();
    EXPECT_TRUE(model.IsGameGoing());
    auto* hero = engine::GameObject::Find("PlayerCharacter");
    ASSERT_NE(hero, nullptr);
    auto start = hero->transform().position();
    engine::InputFeed::TouchDown(0, 540, 600);
    engine.StepFrames(2);
    engine::InputFeed::TouchMove(0, 540, 800);
    engine.StepFrames(60);
    auto& touches = ctx->injectionBinder().Get<TouchManager>();
    EXPECT_TRUE(touches.IsTouched());
    auto end = hero->transform().position();
    EXPECT_GT(end.z, start.z + 1.f) << start.z << " -> " << end.z;
}

} // namespace
