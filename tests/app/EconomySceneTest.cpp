// The wallet, coin piles, tower points and the camp on the real main scene, as the program loads it.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/camp/PlayerCampView.h"
#include "battle/currency/CurrencyContainerView.h"
#include "battle/player/PlayerCharacterView.h"
#include "battle/spawn/SpawnCurrencyModel.h"
#include "battle/towerpoints/BaseTowerPointView.h"
#include "battle/towerpoints/TowerPointTemplates.h"
#include "core/balance/GameAssets.h"
#include "core/currency/CurrencyManager.h"
#include "core/model/IGameModel.h"
#include "core/pools/CurrenciesPool.h"
#include "core/pools/EnemiesPool.h"
#include "core/model/IEnemy.h"
#include "core/options/CommonOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveSystem.h"
#include "core/save/SaveText.h"
#include "core/services/TriggerEventsSender.h"
#include "core/services/TimeManager.h"
#include "core/signals/Signals.h"
#include "core/stats/StatsHelper.h"
#include "core/types/ShowTowerBuyPopupModel.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiInput.h"
#include "support/MainSceneFixture.h"

namespace {

// Runs the coin economy against the loaded main scene and checks both the live objects and the
// save file. The usual path is to seed a save, load the scene, put the hero on a payer or dispatch
// a signal, step frames, then compare balances, views and disk. Seeding has to come before the
// load, since the scene takes its starting state from the save. Loading again within a test stands
// for a restart, so objects are looked up afresh after it. The disk is read only after the data
// manager has flushed, because saves are not assumed written at once.
class EconomySceneTest : public MainSceneFixture {
protected:
    // A save on disk before the scene loads: `soft` coins kept (the coin tutorial done), and the first
    // region won when `firstRegionWon`, so that its tower points stand on the map.
    void Seed(int soft, bool firstRegionWon, const std::string& extra = "") {
        // The JSON is assembled by hand, so `extra` has to bring its own leading comma: Seed(0,
        // false, ",\"CampHP\":0") gives {"SoftCount":0,"DoneTutorials":[2],"CampHP":0}. An empty
        // `extra` adds nothing.
        std::string text = "{\"SoftCount\":" + std::to_string(soft) + ",\"DoneTutorials\":[2]";
        if (firstRegionWon) text += ",\"SavedStates\":[{\"Id\":\"state_1\",\"DoneWavesCount\":2}]";
        text += extra + "}";
        // ASSERT in a helper leaves only the helper: on a failure here the test is marked failed
        // but its body still runs on.
        ASSERT_TRUE(SaveSystem::Init());
        ASSERT_TRUE(engine::FileSystem::WriteAllText(SaveSystem::Path(), text));
    }
    // Searches at every call, so it gives the hero of the scene loaded now. The result is
    // dereferenced unchecked: call it only after LoadMainScene.
    PlayerCharacterView& Hero() { return *engine.FindObjectOfType<PlayerCharacterView>(); }
    int Soft() { return Get<CurrencyManager>().Balance(CurrencyType::Soft); }
    // Returns the first point with this id, or null when none has it, so tests assert the pointer
    // before using it.
    BaseTowerPointView* Point(const std::string& id) {
        // The cast gives null for an empty handle as well as for a point of another class, and
        // both are skipped.
        for (auto& h : Get<IGameModel>().TowerPoints())
            if (auto* p = dynamic_cast<BaseTowerPointView*>(h.Get()); p && p->Id() == id) return p;
        return nullptr;
    }
    // Needs a loaded scene whose camp is a PlayerCampView; the cast is dereferenced without a
    // check.
    PlayerCampView& Camp() { return *dynamic_cast<PlayerCampView*>(Get<IGameModel>().PlayerCamp()); }
    // Steps frame by frame and records every soft payment (a drop of the balance).
    std::vector<int> Payments(int frames, const std::function<bool()>& until = {}) {
        std::vector<int> paid;
        int before = Soft();
        // `until` is asked before each step, the first included, so a condition already true steps
        // no frame. An empty function counts as never true and the whole frame budget runs.
        for (int i = 0; i < frames && !(until && until()); ++i) {
            engine.StepFrames(1);
            const int now = Soft();
            // Balances of 30, 29, 4, 0 give {1, 25, 4}. Frames with no change or with income add
            // nothing, and two payments within one frame would show as one sum.
            if (now < before) paid.push_back(before - now);
            before = now;
        }
        return paid;
    }
    // Parses the file anew at each call and hands over ownership; null when there is no text to
    // load.
    static std::unique_ptr<SaveInfo> OnDisk() {
        auto text = SaveSystem::Load();
        return text ? std::move(SaveInfoFromText(*text).info) : nullptr;
    }
};

TEST_F(EconomySceneTest, CampRepairStreakFallsThenEachUpgradeStartsAtOneUpToMax) {
    // 3000 coins have to cover the 90 of the repair and then all five upgrades, or the loop below
    // ends on its frame limit instead of at the maximum.
    Seed(3000, false, ",\"CampHP\":50");
    LoadMainScene();
    auto& camp = Camp();
    ASSERT_FLOAT_EQ(camp.HitPoints(), 50.f);
    EXPECT_EQ(camp.CoinsText(), "90") << "the full repair price: 450 points at 5 a coin";
    // Standing at the camp is all it takes to pay: no tap or other input follows.
    Hero().transform().SetPosition(camp.transform().position());

    const auto repair = Payments(60 * 20, [&] { return camp.IsFullHealth(); });
    ASSERT_TRUE(camp.IsFullHealth());
    ASSERT_GE(repair.size(), 5u);
    EXPECT_EQ(repair.front(), 22) << "a camp at 10 % pays steps near the maximum";
    // Sorted when read backwards means never rising in time; equal neighbouring steps are allowed.
    EXPECT_TRUE(std::is_sorted(repair.rbegin(), repair.rend())) << "the streak falls as the camp heals";
    EXPECT_LE(repair.back(), 2) << "near full health the steps are near the minimum";
    EXPECT_EQ(camp.CoinsText(), "100") << "whole: the upgrade's price";

    // One list of payments per camp stage, starting with the list of stage 0.
    std::vector<std::vector<int>> stages(1);
    int stage = 0;
    auto& stats = Get<StatsHelper>();
    int before = Soft();
    for (int i = 0; i < 60 * 60 && !stats.IsCampStatUpgradedToMax(CampStatsType::HitPoints); ++i) {
        engine.StepFrames(1);
        // The payment is recorded before the stage is compared, so the one that completes a stage
        // lands in that stage's list even when both change in the same frame.
        if (Soft() < before) stages.back().push_back(before - Soft());
        before = Soft();
        if (stats.CampStage() != stage) {
            stage = stats.CampStage();
            stages.emplace_back();
        }
    }
    ASSERT_TRUE(stats.IsCampStatUpgradedToMax(CampStatsType::HitPoints));
    // 1 + 3 x 25 + 24 = 100, the price shown above. The last step is cut to what is still owed.
    EXPECT_EQ(stages[0], (std::vector<int>{1, 25, 25, 25, 24}));
    // 1 + 7 x 25 + 24 = 200 for the second stage. It opens with 1 again, so the streak does not
    // carry over from the stage before.
    EXPECT_EQ(stages[1], (std::vector<int>{1, 25, 25, 25, 25, 25, 25, 25, 24}));
    EXPECT_EQ(camp.CoinsText(), "MAX");
    EXPECT_EQ(DesignEvents("base_upgrade:").size(), 5u);
    EXPECT_FALSE(DesignEvents("base_heal:").empty());
    EXPECT_FLOAT_EQ(camp.MaxHitPoints(), 1250.f) << "the last bought stage's value";
    EXPECT_FLOAT_EQ(camp.HitPoints(), 1250.f) << "each upgrade raised the health with the maximum";
    // The hero still stands at the camp during these two seconds, so an unchanged balance means
    // that payments have stopped, not that he has left.
    const int left = Soft();
    engine.StepFrames(120);
    EXPECT_EQ(Soft(), left) << "a camp at its maximum and whole takes no more payments";
    Get<DataManager>().FlushAndWait();
    auto disk = OnDisk();
    EXPECT_EQ(disk->SoftCount, left);
    EXPECT_EQ(disk->CampStatsInfos->front().StageNum, 5);
}

TEST_F(EconomySceneTest, ACampUpgradePaidInPartKeepsItsPaymentOverARestart) {
    Seed(30, false);
    LoadMainScene();
    Hero().transform().SetPosition(Camp().transform().position());
    // After 1 and 25 only 4 of the 30 coins are left, so the third step is cut by the wallet and
    // not by the price. The remaining frames add no payment of zero.
    EXPECT_EQ(Payments(60 * 5), (std::vector<int>{1, 25, 4}));
    Get<DataManager>().FlushAndWait();
    auto disk = OnDisk();
    // 100 - 30 = 70 still owed.
    EXPECT_EQ(disk->SavedCampUpgradePrice, 70) << "written with the coins";
    EXPECT_EQ(disk->SoftCount, 0);
    LoadMainScene();
    EXPECT_EQ(Camp().CoinsText(), "70");
}

TEST_F(EconomySceneTest, ACampSavedAtZeroIsWholeFallsAtZeroAndRevives) {
    Seed(0, false, ",\"CampHP\":0");
    LoadMainScene();
    auto& camp = Camp();
    EXPECT_FLOAT_EQ(camp.HitPoints(), 500.f) << "a camp saved at zero comes back whole";
    // Counts how often the lose effect is asked for, to tell a single fall from repeated ones.
    int loseEffects = 0;
    auto c = Get<StartStateLoseEffectSignal>().AddListener([&] { ++loseEffects; });
    // 500 - 120 = 380, and the missing 120 points at 5 a coin make the repair price of 24 checked
    // below.
    Get<OnPlayerCampAttackedSignal>().Dispatch(120.f);
    EXPECT_FLOAT_EQ(camp.HitPoints(), 380.f);
    EXPECT_EQ(camp.CoinsText(), "24");
    // 400 is more than the 380 left, so this hit fells the camp.
    Get<OnPlayerCampAttackedSignal>().Dispatch(400.f);
    EXPECT_TRUE(camp.IsDestroyed());
    EXPECT_EQ(loseEffects, 1);
    EXPECT_EQ(DesignEvents("camp_destroy:").size(), 1u);
    Get<OnPlayerCampAttackedSignal>().Dispatch(10.f);
    EXPECT_EQ(loseEffects, 1) << "a fallen camp takes no more hits";
    Get<ReviveBaseSignal>().Dispatch();
    EXPECT_FALSE(camp.IsDestroyed());
    EXPECT_FLOAT_EQ(camp.HitPoints(), 500.f);
    // The listener holds a reference to the local counter, so it is cut off before that counter
    // goes out of scope.
    c.Disconnect();
}

TEST_F(EconomySceneTest, HitsWhileTheHeroIsDeadAreIgnored) {
    Seed(0, false);
    LoadMainScene();
    // ApplyDamage wants an attacker, and an enemy from whichever pool comes first will do.
    IEnemy* enemy = Get<EnemiesPool>().Pools.begin()->second.Take();
    ASSERT_NE(enemy, nullptr);
    Hero().ApplyDamage(1e6f, *enemy);
    ASSERT_TRUE(Hero().IsDead());
    // The same signal lowers the camp's health while the hero lives, so the full 500 afterwards
    // comes from his death alone.
    Get<OnPlayerCampAttackedSignal>().Dispatch(100.f);
    EXPECT_FLOAT_EQ(Camp().HitPoints(), 500.f);
}

TEST_F(EconomySceneTest, TowerPointIsPaidToItsNextStageAtGameSpeedTwo) {
    // At speed 1 and 2 the payments and their lock are the same; only the paid coin flies faster.
    std::vector<int> flightFrames;
    for (int speedStage : {-1, 1}) {
        SCOPED_TRACE(speedStage);
        TempDataDir fresh;
        Seed(500, true);
        LoadMainScene();
        Get<TimeManager>().SetTimeIncreasingStage(speedStage);
        auto* point = Point("0_0");
        ASSERT_NE(point, nullptr);
        ASSERT_EQ(point->CurrentUpgradePrice(), 80);
        auto& soft = Get<CurrenciesPool>().Pools.at(CurrencyType::Soft);
        Hero().transform().SetPosition(point->transform().position());
        // Stops as soon as stage 1 is reached, so only the 80 coins of the first price are listed:
        // 1 + 3 x 25 + 4.
        const auto paid = Payments(60 * 10, [&] { return point->CurrentUpgradingStageNum() == 1; });
        EXPECT_EQ(paid, (std::vector<int>{1, 25, 25, 25, 4}));
        EXPECT_EQ(point->CurrentUpgradingStageNum(), 1);
        EXPECT_EQ(point->CurrentUpgradePrice(), 160);
        EXPECT_NE(point->CurrentTower(), nullptr);
        EXPECT_EQ(DesignEvents("tower_buy:").back(), "tower_buy:0_0:0");
        // The last coin is still in the air: count the frames until it is back in its pool.
        const std::size_t idle = soft.CountIdle();
        int frames = 0;
        while (soft.CountIdle() == idle && frames < 600) {
            engine.StepFrames(1);
            ++frames;
        }
        flightFrames.push_back(frames);
        Get<DataManager>().FlushAndWait();
        auto disk = OnDisk();
        ASSERT_EQ(disk->SavedTowerInfos.size(), 1u);
        EXPECT_EQ(disk->SavedTowerInfos[0].Id, "0_0");
        EXPECT_EQ(disk->SavedTowerInfos[0].StageNumber, 1);
        EXPECT_EQ(disk->SavedTowerInfos[0].SavedPrice, 160);
        // 500 - 80: although the hero stayed on the point while the coin flew, nothing has yet
        // been paid towards the 160 of the next stage.
        EXPECT_EQ(disk->SoftCount, 420);
    }
    ASSERT_EQ(flightFrames.size(), 2u);
    // Flights are counted in whole frames, hence the tolerance of two.
    EXPECT_NEAR(static_cast<float>(flightFrames[1]), flightFrames[0] / 2.f, 2.f) << "twice as fast at speed 2";
}

TEST_F(EconomySceneTest, APartPaidPointKeepsItsPaymentOverARestart) {
    Seed(30, true);
    LoadMainScene();
    auto* point = Point("0_1");
    ASSERT_NE(point, nullptr);
    Hero().transform().SetPosition(point->transform().position());
    EXPECT_EQ(Payments(60 * 5), (std::vector<int>{1, 25, 4}));
    // 80 - 30 = 50 still owed.
    EXPECT_EQ(point->CurrentUpgradePrice(), 50);
    Get<DataManager>().FlushAndWait();
    auto disk = OnDisk();
    ASSERT_EQ(disk->SavedTowerInfos.size(), 1u);
    // The point is saved although no tower stands on it: stage 0 with a reduced price is how a
    // part payment is kept.
    EXPECT_EQ(disk->SavedTowerInfos[0].StageNumber, 0);
    EXPECT_EQ(disk->SavedTowerInfos[0].SavedPrice, 50);
    EXPECT_EQ(disk->SoftCount, 0);

    LoadMainScene();
    // Looked up again by id, as `point` belongs to the scene before the reload.
    ASSERT_NE(Point("0_1"), nullptr);
    EXPECT_EQ(Point("0_1")->CurrentUpgradePrice(), 50) << "the coins already paid stay paid";
    EXPECT_EQ(Point("0_1")->CurrentUpgradingStageNum(), 0);
}

TEST_F(EconomySceneTest, BadSavedPricesAndDuplicateIdsAreNamedAndMended) {
    // Three kinds of bad value at once: negative prices, a price of 0 on a point that still has a
    // stage to buy, and a stage number past the end of the list.
    Seed(0, true, ",\"SavedCampUpgradePrice\":-7,\"SavedTowerInfos\":[{\"Id\":\"0_0\",\"StageNumber\":1,\"SavedPrice\":0},"
                  "{\"Id\":\"0_1\",\"StageNumber\":9,\"SavedPrice\":-3}]");
    LoadMainScene();
    EXPECT_EQ(Point("0_0")->CurrentUpgradePrice(), 160) << "0 where the catalogue has a price";
    EXPECT_EQ(Point("0_1")->CurrentUpgradingStageNum(), 3) << "a stage past the list is its last";
    EXPECT_TRUE(Point("0_1")->IsUpgradedToMax());
    // The negative price gives way to 100, the price of the camp's first upgrade.
    EXPECT_EQ(Get<DataManager>().GetSaveInfo().SavedCampUpgradePrice, 100);
    EXPECT_GE(engine::Log::Count("replaced by the catalogue's"), 2u);

    // A point outside every region takes region order 0 and index 0: the id of an existing point.
    auto& stray = BuildTowerPoint(nullptr, {30.f, 0.f, 0.f}, {{50, 0}}, 10);
    engine.StepFrames(2);
    EXPECT_EQ(engine::Log::Count("Duplicate tower point id: 0_0"), 1u);
    EXPECT_TRUE(stray.Id().empty()) << "neither loaded nor saved under the other point's key";
    // The point that held the id first keeps it, together with the stage loaded from the save.
    EXPECT_EQ(Point("0_0")->CurrentUpgradingStageNum(), 1);
}

TEST_F(EconomySceneTest, BuyPopupModeRequestsThePopupOncePerVisitAndASoldTowerIsNotSaved) {
    Seed(200, true);
    LoadMainScene();
    // Switched on after loading but before the hero comes near, so his first visit already falls
    // under this mode.
    Get<RemoteConfigOptions>().enableTowerPopup = true;
    auto* point = Point("0_1");
    ASSERT_NE(point, nullptr);
    std::vector<std::size_t> offers;
    auto c = Get<ShowTowerBuyPopupSignal>().AddListener([&](const ShowTowerBuyPopupModel& m) {
        EXPECT_EQ(m.Point, point);
        offers.push_back(m.Towers.size());
    });
    auto& hero = Hero();
    hero.transform().SetPosition(point->transform().position());
    engine.StepFrames(120);
    EXPECT_EQ(offers.size(), 1u) << "once per visit";
    EXPECT_EQ(Soft(), 200) << "an empty point of this mode takes no coins";
    // The popup it opened pauses the game; closed without a purchase, play goes on.
    ASSERT_TRUE(engine::ui::TapButton("CloseButton"));
    engine.StepFrames(30);
    // He has to be seen off the point for some frames before he returns, or the second arrival
    // would count as the same visit.
    hero.transform().SetPosition({0.f, 0.f, 20.f});
    engine.StepFrames(10);
    hero.transform().SetPosition(point->transform().position());
    engine.StepFrames(120);
    EXPECT_EQ(offers.size(), 2u) << "leaving and coming back asks again";
    c.Disconnect();
    ASSERT_TRUE(engine::ui::TapButton("CloseButton"));
    engine.StepFrames(30);

    const TowerInfo* tower = GameAssets::FindTower("machinegun_1");
    ASSERT_NE(tower, nullptr);
    // Builds the tower directly, without the popup and without taking coins: the 200 are still
    // whole for the upgrade below.
    point->BuildStartTower(*tower);
    Get<DataManager>().FlushAndWait();
    ASSERT_EQ(OnDisk()->SavedTowerInfos.size(), 1u);
    EXPECT_EQ(OnDisk()->SavedTowerInfos[0].TowerId, "machinegun_1");
    EXPECT_EQ(point->CurrentUpgradePrice(), 140) << "the next tower's buy price";

    // Paying on the upgrade button buys the next tower of the chain.
    hero.transform().SetPosition(point->upgradeTrigger->transform().position());
    // 1 + 5 x 25 + 14 = 140, the price checked above. The wait ends when the point's tower info is
    // no longer the entry it was built from.
    EXPECT_EQ(Payments(60 * 5, [&] { return point->CurrentTowerInfo() != tower; }),
              (std::vector<int>{1, 25, 25, 25, 25, 25, 14}));
    ASSERT_NE(point->CurrentTowerInfo(), nullptr);
    EXPECT_EQ(point->CurrentTowerInfo()->Id, "machinegun_2");
    EXPECT_EQ(point->CurrentUpgradePrice(), 260);
    Get<DataManager>().FlushAndWait();
    EXPECT_EQ(OnDisk()->SavedTowerInfos[0].TowerId, "machinegun_2");
    point->Sell();
    // The tower list is saved again explicitly after the sale, before the flush, and the check
    // below relies on this order.
    Get<DataManager>().SaveTowers();
    Get<DataManager>().FlushAndWait();
    EXPECT_TRUE(OnDisk()->SavedTowerInfos.empty()) << "a sold tower is gone from the save";
}

TEST_F(EconomySceneTest, APileIsCreditedOnceWhenTheTruckCollectsIt) {
    Seed(0, false);
    LoadMainScene();
    StartPlay();
    // The scene may hold piles of its own, so later counts are compared with this number and not
    // with zero.
    const std::size_t piles = engine.FindObjectsOfType<CurrencyContainerView>().size();
    Get<SpawnCurrencySignal>().Dispatch(SpawnCurrencyModel(CurrencyType::Soft, {25.f, 0.f, 5.f}, 0, false));
    engine.StepFrames(1);
    EXPECT_EQ(engine.FindObjectsOfType<CurrencyContainerView>().size(), piles) << "a pile of nothing is not dropped";

    Get<SpawnCurrencySignal>().Dispatch(SpawnCurrencyModel(CurrencyType::Soft, {25.f, 0.f, 5.f}, 7, false));
    engine.StepFrames(1);
    ASSERT_EQ(engine.FindObjectsOfType<CurrencyContainerView>().size(), piles + 1);
    int updates = 0;
    // Adds 1 for each update of the soft currency and 0 for other currencies.
    auto c = Get<OnCurrencyAmountUpdatedSignal>().AddListener([&](CurrencyType t) { updates += t == CurrencyType::Soft; });
    auto* truck = engine::GameObject::Create("Truck");
    // The truck is a bare object with a tag and a sphere collider, placed on the pile; the hero is
    // not moved to it, so the credit comes from the truck.
    truck->tag = "Truck";
    truck->transform().SetPosition({25.f, 0.5f, 5.f});
    truck->AddComponent<engine::SphereCollider>().radius = 1.f;
    engine.StepFrames(15); // 0.25 s: still locked
    EXPECT_EQ(Soft(), 0) << "touched within the lock";
    std::vector<int> balances;
    for (int i = 0; i < 180; ++i) {
        engine.StepFrames(1);
        balances.push_back(Soft());
    }
    EXPECT_EQ(Soft(), 7);
    EXPECT_EQ(updates, 1) << "the whole amount at once, with the first coin";
    // The sevens and the zeros together make up all the recorded balances, so a partial credit
    // such as 3 in even one frame fails here.
    EXPECT_EQ(std::count(balances.begin(), balances.end(), 7), static_cast<long>(balances.size()) -
                                                                    std::count(balances.begin(), balances.end(), 0));
    EXPECT_EQ(engine.FindObjectsOfType<CurrencyContainerView>().size(), piles) << "the pile is gone";
    c.Disconnect();
}

TEST_F(EconomySceneTest, APileWithALostCoinAndACurveBelowZeroStillCompletes) {
    Seed(0, false); // the tutorial's gold collected before: no pile but this one
    LoadMainScene();
    StartPlay();
    // Six units to the side, so that the pile is not collected before the test has altered it.
    const glm::vec3 at = Hero().transform().position() + glm::vec3(6.f, 0.f, 0.f);
    Get<SpawnCurrencySignal>().Dispatch(SpawnCurrencyModel(CurrencyType::Soft, at, 5, false));
    engine.StepFrames(40); // the coins have fallen, the lock is over
    auto piles = engine.FindObjectsOfType<CurrencyContainerView>();
    ASSERT_EQ(piles.size(), 1u);
    auto* pile = piles.front();
    ASSERT_EQ(pile->CoinsCount(), 5u);
    // Both keys hold -3, so the curve is below zero all along and never gives a usable positive
    // time.
    pile->timeDistanceCurve = engine::AnimationCurve::Linear(0.f, -3.f, 10.f, -3.f);
    // Removes the pile's last child, one of its five coins; the frame stepped next lets the
    // removal take effect before the hero arrives.
    engine::Destroy(&pile->transform().GetChild(pile->transform().childCount() - 1)->gameObject());
    engine.StepFrames(1);
    Hero().transform().SetPosition(at);
    engine.StepFrames(20);
    EXPECT_EQ(Soft(), 5) << "the whole amount, though one coin was lost";
    EXPECT_TRUE(engine.FindObjectsOfType<CurrencyContainerView>().empty()) << "done by the coins that flew";
    EXPECT_GE(engine::Log::Count("A coin is missing"), 1u);
}

// Piles are built under one holder that outlives them: it goes with its scene, and a pile dropped on
// the scene loaded again wakes with its coins as the first one did, and leaves nothing behind.
TEST_F(EconomySceneTest, PilesDroppedBeforeAndAfterASceneReloadWakeWithTheirCoins) {
    Seed(0, false);
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        LoadMainScene();
        StartPlay();
        engine::Transform* container = Get<CommonOptions>().CurrenciesContainer;
        ASSERT_NE(container, nullptr);
        // Piles are added at the end of the container, so this count is also the index of the
        // first new one.
        const int before = container->childCount();
        const glm::vec3 at = Hero().transform().position() + glm::vec3(8.f, 0.f, 0.f);
        for (int amount : {3, 4}) Get<SpawnCurrencySignal>().Dispatch(SpawnCurrencyModel(CurrencyType::Soft, at, amount, false));
        ASSERT_EQ(container->childCount(), before + 2);
        // Checked before any frame is stepped: the piles must be active and hold their coins as
        // soon as the signal returns. The amounts 3 and 4 also show that the order of dropping is
        // kept.
        for (int i = 0; i < 2; ++i) {
            auto& pile = container->GetChild(before + i)->gameObject();
            EXPECT_TRUE(pile.activeInHierarchy());
            ASSERT_NE(pile.GetComponent<CurrencyContainerView>(), nullptr);
            EXPECT_EQ(pile.GetComponent<CurrencyContainerView>()->CoinsCount(), 3u + static_cast<unsigned>(i));
        }
        engine.StepFrames(1);
        int holders = 0;
        // Looks through the roots of every scene, so a holder left over from the first load would
        // be counted in the second pass.
        for (engine::Scene* scene : engine.Scenes().AllScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                if (root->name() == "CurrencyContainerHolder") {
                    ++holders;
                    EXPECT_EQ(root->transform().childCount(), 0) << "the holder keeps no pile";
                    EXPECT_FALSE(root->activeSelf());
                }
        // Finding no holder passes as well; only a second one is an error.
        EXPECT_LE(holders, 1) << "one holder serves every pile";
    }
}

TEST_F(EconomySceneTest, TheTutorialStepIsSavedWithTheTutorialsCoins) {
    // No save is seeded here, unlike in the other tests, because Seed would mark the coin tutorial
    // as done.
    LoadMainScene();
    StartPlay();
    // Dropped where the hero stands, so he collects it without moving. The last argument is true
    // only in this test, and the tutorial step is expected in the save along with the coins.
    Get<SpawnCurrencySignal>().Dispatch(SpawnCurrencyModel(CurrencyType::Soft, Hero().transform().position(), 12, true));
    engine.StepFrames(120);
    EXPECT_EQ(Soft(), 12);
    Get<DataManager>().FlushAndWait();
    auto disk = OnDisk();
    EXPECT_EQ(disk->SoftCount, 12);
    ASSERT_EQ(disk->DoneTutorials.size(), 1u);
    EXPECT_EQ(disk->DoneTutorials[0], TutorialType::Basic_CurrencyCollecting);
    LoadMainScene();
    EXPECT_EQ(Soft(), 12) << "kept over a restart";
}

} // namespace
