// The hero's weapons on the real main scene: what a save puts in his hands, and what his shots reach.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "battle/enemy/BaseEnemyView.h"
#include "battle/player/PlayerCharacterView.h"
#include "battle/spawn/SpawnEnemyModel.h"
#include "core/balance/WeaponInfo.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "support/MainSceneFixture.h"

namespace {

class HeroWeaponsSceneTest : public MainSceneFixture {
protected:
    void TearDown() override {
        CloseOpenPopups();
        MainSceneFixture::TearDown();
    }
    PlayerCharacterView& Hero() {
        auto* hero = engine.FindObjectOfType<PlayerCharacterView>();
        EXPECT_NE(hero, nullptr);
        return *hero;
    }
    static std::string SaveHolding(const std::string& selected, const std::string& owned, float xp = 0.f) {
        return R"({"SoftCount":321,"PlayerXp":)" + std::to_string(xp) + R"(,"SelectedWeaponId":")" +
               selected + R"(","SavedWeaponInfos":[)" + owned + "]}";
    }
};

// A hostile or broken save that selects a weapon the hero has not unlocked: an error, an unlocked weapon in
// his hands and in the record, everything else kept. An owned weapon, or one his level reaches, stays.
TEST_F(HeroWeaponsSceneTest, ASavedSelectionOfALockedWeaponFallsBackToAnUnlockedOne) {
    const std::string pistol = R"({"Id":"pistol","Level":1,"WasSelected":true})";
    const std::string shotgun = R"({"Id":"shotgun","Level":0,"WasSelected":true})";
    struct Case {
        std::string save;
        const char* held;
        bool error;
        std::size_t owned;
    } cases[] = {
        {SaveHolding("flamethrower", pistol), "pistol", true, 1},
        {SaveHolding("rifle", shotgun), "pistol", true, 1}, // the first unlocked, reached by his level
        {SaveHolding("shotgun", pistol + "," + shotgun), "shotgun", false, 2}, // owned (bought for hard)
        {SaveHolding("shotgun", pistol, 100000.f), "shotgun", false, 1},       // reached by his level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        engine::Log::ClearBuffer();
        PlayFromSave(c.save);
        const SaveInfo& save = Get<DataManager>().GetSaveInfo();
        EXPECT_EQ(save.SelectedWeaponId.value_or(""), c.held);
        ASSERT_NE(Hero().CurrentWeaponInfo(), nullptr);
        EXPECT_EQ(Hero().CurrentWeaponInfo()->Id, c.held);
        EXPECT_EQ(engine::Log::CountErrors("is not unlocked"), c.error ? 1u : 0u);
        EXPECT_EQ(save.SoftCount, 321);
        ASSERT_TRUE(save.SavedWeaponInfos);
        EXPECT_EQ(save.SavedWeaponInfos->size(), c.owned);
    }
}

// An enemy that has run up to the hero stands pressed against him, or on him: he turns to it and his shots
// hurt it, the shotgun's straight pellets as well as the pistol's homing bullets.
TEST_F(HeroWeaponsSceneTest, AnEnemyPressedAgainstTheHeroIsHurt) {
    const std::pair<std::string, float> cases[] = {
        {"shotgun", 0.05f}, {"shotgun", 0.5f}, {"shotgun", 0.9f}, {"pistol", 0.5f}};
    for (const auto& [weapon, gap] : cases) {
        SCOPED_TRACE(weapon + " " + std::to_string(gap));
        PlayFromSave(SaveHolding(weapon, R"({"Id":")" + weapon + R"(","Level":0,"WasSelected":true})"));
        engine::Transform& hero = Hero().transform();
        const glm::vec3 at = hero.position() + glm::vec3(0.f, 0.f, gap);
        Get<SpawnEnemySignal>().Dispatch(SpawnEnemyModel(EnemyType::Default, at, at, false));
        engine.StepFrames(1);
        BaseEnemyView* enemy = nullptr;
        for (auto* e : engine.FindObjectsOfType<BaseEnemyView>())
            if (e->gameObject().activeInHierarchy() && glm::distance(e->transform().position(), at) < 0.01f)
                enemy = e;
        ASSERT_NE(enemy, nullptr);
        // A defender at its post, then on the hero: it chases him and stays against him.
        enemy->StartProtectFlag(at);
        engine.StepFrames(30);
        enemy->StartFollowPlayer(hero);
        const float full = enemy->CurrentHitPoints();
        for (int i = 0; i < 120 && !enemy->IsDead(); ++i) {
            enemy->transform().SetPosition(hero.position() + glm::vec3(0.f, 0.f, gap));
            engine.StepFrames(1);
        }
        EXPECT_LT(enemy->CurrentHitPoints(), full);
    }
}

} // namespace
