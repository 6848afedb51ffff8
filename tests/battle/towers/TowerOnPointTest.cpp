// A tower point of the real map builds the real tower of its saved stage; the tower fires at an enemy
// walking the road, and the point's panel shows the tower's values while the hero is near.
#include <filesystem>
#include <fstream>

#include "battle/enemy/BaseEnemyView.h"
#include "battle/towerpoints/BaseTowerPointView.h"
#include "battle/towers/BaseTowerView.h"
#include "battle/towers/TowerInfoPanel.h"
#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"
#include "core/pools/EnemiesPool.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/MainSceneFixture.h"

namespace {

class TowerOnPointTest : public MainSceneFixture {
protected:
    void WriteSave(const std::string& json) {
        const auto folder = std::filesystem::path(engine::Application::persistentDataPath) / "Saves";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Save.txt") << json;
    }
    BaseTowerPointView& Point(const char* name) {
        auto* object = engine::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<BaseTowerPointView>();
    }
};

TEST_F(TowerOnPointTest, ASavedStageStandsAsItsTowerFiresAndShowsItsValues) {
    // The first region won, its two points at stages 3 (the last) and 1.
    WriteSave(R"({"SavedStates":[{"Id":"state_1","DoneWavesCount":2}],
                  "SavedTowerInfos":[{"Id":"0_0","TowerId":"","StageNumber":3,"SavedPrice":0},
                                     {"Id":"0_1","TowerId":"","StageNumber":1,"SavedPrice":160}]})");
    LoadMainScene();
    engine.StepFrames(90); // grown in and shown
    auto& last = Point("TowerPoint_state_1_1");
    auto& first = Point("TowerPoint_state_1_2");
    auto* lastTower = dynamic_cast<BaseTowerView*>(last.CurrentTower());
    auto* firstTower = dynamic_cast<BaseTowerView*>(first.CurrentTower());
    ASSERT_NE(lastTower, nullptr);
    ASSERT_NE(firstTower, nullptr);
    EXPECT_EQ(lastTower->balanceInfoId, "cannon_3");
    EXPECT_EQ(firstTower->balanceInfoId, "cannon_1");
    EXPECT_TRUE(firstTower->IsShown);

    // An enemy on the road beside the point, up the road from the camp (which stands in this region now).
    IEnemy* e = Get<EnemiesPool>().Pools.at(EnemyType::Default).Take();
    auto& enemy = dynamic_cast<BaseEnemyView&>(*e);
    enemy.transform().SetPosition({3.f, 0.f, 40.f});
    enemy.SetAsAttacker();
    const float hp = enemy.CurrentHitPoints();
    engine.StepFrames(120);
    EXPECT_GT(firstTower->lastShootTime, 0.f);
    EXPECT_TRUE(enemy.IsDead() || enemy.CurrentHitPoints() < hp) << "its cannon balls hit";

    // The hero walks up to the point: its panel shows level 1, and what stage 2 adds.
    TowerInfoPanel* panel = first.towerInfoPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown);
    Get<CommonOptions>().Player->Transform().SetPosition(first.transform().position() + glm::vec3(-1.f, 0.f, 0.f));
    engine.StepFrames(30);
    EXPECT_TRUE(panel->IsShown);
    EXPECT_EQ(panel->levelText->text, "LVL 1");
    EXPECT_EQ(panel->damageStatText->text, "12") << "stage 2 fires the same cannon ball";
    EXPECT_NE(panel->fireRateStatText->text.find("0.8"), std::string::npos) << panel->fireRateStatText->text;
    EXPECT_NE(panel->fireRateStatText->text.find("+0.1"), std::string::npos) << panel->fireRateStatText->text;
    EXPECT_EQ(last.towerInfoPanel->damageStatText->text, "16 MAX");
    Get<CommonOptions>().Player->Transform().SetPosition({0.f, 0.f, 0.f});
    engine.StepFrames(30);
    EXPECT_FALSE(panel->IsShown);
}

} // namespace
