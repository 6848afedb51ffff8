#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "battle/player/PlayerCharacterView.h"
#include "core/input/TouchManager.h"
#include "core/model/IGameModel.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "support/MainSceneFixture.h"

namespace {

class MainSceneTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        LoadMainScene();
    }
};

TEST_F(MainSceneTest, TheMapIsAChainOfRegionsInOrder) {
    const auto& regions = Get<StatesManager>().States();
    ASSERT_GE(regions.size(), 5u);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        EXPECT_EQ(regions[i]->Order(), static_cast<int>(i)) << "orders run 0..n-1 without gaps";
        EXPECT_GE(regions[i]->WaveObjects().size(), 2u) << regions[i]->Id() << ": placed wave and barracks";
        if (i > 0) {
            EXPECT_GE(regions[i]->EnemyHpMultiplier(), regions[i - 1]->EnemyHpMultiplier())
                << "harder along the chain";
            EXPECT_GE(regions[i]->WaveObjects().size(), regions[i - 1]->WaveObjects().size());
        }
    }
    EXPECT_EQ(Get<StatesManager>().CurrentEnemyStateNum(), 0);
    EXPECT_NE(engine::GameObject::Find("AttackPoint"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Main Camera"), nullptr);
}

TEST_F(MainSceneTest, ADragWalksTheHeroAndTheCameraFollows) {
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
    auto* hero = engine::GameObject::Find("PlayerCharacter");
    auto* camera = engine::GameObject::Find("Main Camera");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 start = hero->transform().position();
    const float cameraStart = camera->transform().position().z;
    engine::InputFeed::TouchDown(0, 540, 600);
    engine.StepFrames(2);
    engine::InputFeed::TouchMove(0, 540, 800); // up the screen: towards +z
    engine.StepFrames(90);
    EXPECT_TRUE(Get<TouchManager>().IsTouched());
    const glm::vec3 end = hero->transform().position();
    EXPECT_GT(end.z, start.z + 2.f);
    EXPECT_NEAR(end.x, start.x, 0.5f);
    EXPECT_GT(camera->transform().position().z, cameraStart + 1.f);
}

} // namespace
