#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "battle/hpbar/HitpointsBar.h"
#include "battle/hpbar/HitpointsBarTemplate.h"
#include "battle/player/PlayerCharacterView.h"
#include "battle/states/EnemiesStateView.h"
#include "battle/states/FakeEnemy.h"
#include "battle/states/PlayerStateView.h"
#include "core/input/TouchManager.h"
#include "core/model/IGameModel.h"
#include "core/prefabs/EnumHelper.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/MainSceneFixture.h"

namespace {

class MainSceneTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        LoadMainScene();
        StartPlay();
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

// The camp's region answers as the held region until a region is won, and holds the camp's point.
TEST_F(MainSceneTest, ThePlayersRegionIsHeldAtFirst) {
    auto& states = Get<StatesManager>();
    auto* held = dynamic_cast<PlayerStateView*>(states.GetCurrentPlayerState());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->gameObject().name(), "PlayerRegion");
    auto* point = engine::GameObject::Find("AttackPoint");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(states.GetObjectParentState(point->transform()), held);
    EXPECT_EQ(di::Context::Current()->mediationBinder().MediatorOf(*held), nullptr) << "no mediator";
}

// Every placed enemy stands in the look of its kind, the look the real enemy then has.
TEST_F(MainSceneTest, PlacedEnemiesLookLikeTheirKind) {
    int placed = 0;
    for (auto* fake : engine.FindObjectsOfType<FakeEnemy>()) {
        auto* figure = fake->gameObject().GetComponentInChildren<engine::Renderer>();
        auto* real = engine::Resources::Instantiate(EnumHelper::ToDescription(fake->Type));
        ASSERT_NE(real, nullptr);
        auto* body = real->GetComponentInChildren<engine::Renderer>(true);
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(figure->shape, body->shape) << fake->gameObject().name();
        EXPECT_EQ(figure->color, body->color) << fake->gameObject().name();
        EXPECT_EQ(figure->size, body->size) << fake->gameObject().name();
        engine::Destroy(real);
        ++placed;
    }
    EXPECT_GT(placed, 10);
}

// The placed defenders go with the win: they are among the objects the win sequence hides.
TEST_F(MainSceneTest, PlacedDefendersHideWithTheWin) {
    int defended = 0;
    for (auto* region : engine.FindObjectsOfType<EnemiesStateView>()) {
        auto* defence = region->defenceEnemiesContainer;
        ASSERT_NE(defence, nullptr);
        if (defence->childCount() == 0) continue;
        ++defended;
        region->HideEnemyObjects(0.f);
        engine.StepFrames(2);
        EXPECT_EQ(defence->localScale(), glm::vec3(0.f)) << region->Id();
    }
    EXPECT_GT(defended, 0);
}

// However an enemy faces, its bar turns to the camera, so it reads and drains the same way.
TEST_F(MainSceneTest, HitpointsBarsFaceTheCamera) {
    auto* owner = engine::GameObject::Create("FacingTheCamera");
    owner->transform().SetRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 1.f, 0.f)));
    HitpointsBar& built = BuildHitpointsBar(*owner, 2.f);
    HitpointsBar* bar = &built;
    bar->SetProgress(0.5f); // hit: the bar shows
    engine.StepFrames(2);
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(bar->MainCamera(), camera);
    const glm::quat a = bar->transform().rotation(), b = camera->transform().rotation();
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-4f);
}

// Dragging towards the edge for long: the hero stops at the ground's edge.
TEST_F(MainSceneTest, TheHeroCannotWalkOffTheGround) {
    auto* hero = engine::GameObject::Find("PlayerCharacter");
    ASSERT_NE(hero, nullptr);
    engine::InputFeed::TouchDown(0, 540, 600);
    engine.StepFrames(2);
    engine::InputFeed::TouchMove(0, 40, 600); // left: towards -x; the ground ends at x = -40
    engine.StepFrames(60 * 25);
    engine::InputFeed::TouchUp(0, 40, 600);
    EXPECT_LT(hero->transform().position().x, -35.f) << "he did walk there";
    EXPECT_GE(hero->transform().position().x, -40.f);
}

// A tower made after the context (a root object of its own, as a tool builds one) outlives the context's
// bindings when the scene unloads: releasing its looping sound then finds no sounds manager and must pass
// quietly rather than stop the program.
TEST_F(MainSceneTest, TowersTornDownAfterTheContextReleaseTheirSoundsQuietly) {
    for (const char* path : {"Prefabs/Towers/Flame_1", "Prefabs/Towers/Freeze_1"}) {
        auto* holder = engine::GameObject::Create("TowersContainer");
        ASSERT_NE(engine::Resources::Instantiate(path, holder), nullptr) << path;
    }
    engine.StepFrames(3);
    engine.Scenes().UnloadSceneAsync("MainScene");
    engine.StepFrames(3);
    EXPECT_EQ(engine.Scenes().GetSceneByName("MainScene"), nullptr);
}

} // namespace
