#include <any>

#include "core/balance/WeaponInfo.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/signals/Signals.h"
#include "core/views/ViewsManager.h"
#include "support/MainSceneFixture.h"

namespace {

// The shipped thresholds: 100, then 160 more (260), then 220 more (480). Weapons unlock at levels 1
// (pistol), 3 (shotgun), 5 (rifle) and 7 (flamethrower), counted from 1.
class ExperienceTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        LoadMainScene();
        xpUpdated = Get<PlayerXpUpdatedSignal>().AddListener([this] { ++updates; });
    }
    std::vector<const WeaponInfo*> OfferedWeapons() {
        std::vector<const WeaponInfo*> out;
        for (auto& info : Get<ViewsManager>().DialogPopupsOrder)
            if (info->Type == SceneViewType::NewWeaponPopup)
                out.push_back(std::any_cast<const WeaponInfo*>(info->Parameters));
        return out;
    }
    int updates = 0;
    engine::ScopedConnection xpUpdated;
};

// One gain over two thresholds: one level-up, and only the final level's weapon is offered.
TEST_F(ExperienceTest, AGainOverTwoLevelsCelebratesOnce) {
    Get<AddPlayerXpSignal>().Dispatch(300.f);
    EXPECT_FLOAT_EQ(Get<DataManager>().GetSaveInfo().PlayerXp, 300.f);
    EXPECT_EQ(DesignEvents("player_levelup:").size(), 1u);
    EXPECT_EQ(DesignEvents("player_levelup:")[0], "player_levelup:0:0:2") << "region 0, wave 0, level 2";
    auto offered = OfferedWeapons();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0]->Id, "shotgun");
    EXPECT_EQ(updates, 1);
}

TEST_F(ExperienceTest, ExactThresholdOwnedWeaponAndZero) {
    auto& add = Get<AddPlayerXpSignal>();
    add.Dispatch(100.f); // exactly on the first threshold: still level 0
    EXPECT_TRUE(DesignEvents("player_levelup:").empty());
    add.Dispatch(0.f);
    EXPECT_EQ(updates, 2) << "a gain of 0 still updates the bar";

    Get<DataManager>().GetSaveInfo().SavedWeaponInfos->push_back({"shotgun", 0, false});
    add.Dispatch(200.f); // 300: level 2, shotgun already owned
    EXPECT_EQ(DesignEvents("player_levelup:").size(), 1u);
    EXPECT_TRUE(OfferedWeapons().empty());
}

} // namespace
