// The tower buy popup on the real main scene in the buy mode of tower building: the hero on an empty
// point of a won region opens it; towers are unlocked and bought through it with coins, hard currency
// or a video, the shop is asked for when a price cannot be paid, and nothing is charged or built twice.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "battle/player/PlayerCharacterView.h"
#include "battle/towerpoints/BaseTowerPointView.h"
#include "core/ads/AdsManager.h"
#include "core/balance/BalanceRecords.h"
#include "core/balance/GameAssets.h"
#include "core/balance/TowerInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/model/IGameModel.h"
#include "core/prefabs/BulletType.h"
#include "core/prefabs/EnumHelper.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/save/SaveSystem.h"
#include "core/signals/Signals.h"
#include "core/types/ShowShopPopupModel.h"
#include "core/types/ShowTowerBuyPopupModel.h"
#include "core/views/ViewsManager.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "interface/towerbuy/TowerBuyPanel.h"
#include "interface/towerbuy/TowerBuyPopupMediator.h"
#include "sdk/ads/AdsSdk.h"
#include "support/MainSceneFixture.h"

namespace {

class TowerBuyPopupTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        sdk::AdsSdk::Reset();
    }
    // Coins and hard currency kept, the coin tutorial done and the first region won: its points stand.
    void Start(int soft, int hard) {
        const std::string text =
            "{\"SoftCount\":" + std::to_string(soft) + ",\"HardCount\":" + std::to_string(hard) +
            ",\"DoneTutorials\":[2],\"SavedStates\":[{\"Id\":\"state_1\",\"DoneWavesCount\":2}]}";
        ASSERT_TRUE(SaveSystem::Init());
        ASSERT_TRUE(engine::FileSystem::WriteAllText(SaveSystem::Path(), text));
        LoadMainScene();
        Get<RemoteConfigOptions>().enableTowerPopup = true;
    }
    BaseTowerPointView* Point(const std::string& id) {
        for (auto& h : Get<IGameModel>().TowerPoints())
            if (auto* p = dynamic_cast<BaseTowerPointView*>(h.Get()); p && p->Id() == id) return p;
        return nullptr;
    }
    TowerBuyPopupMediator* Popup() { return engine.FindObjectOfType<TowerBuyPopupMediator>(); }
    // The hero stands on the point until its bar fills and the popup has faded in.
    TowerBuyPopupMediator* StandOn(BaseTowerPointView& point) {
        engine.FindObjectOfType<PlayerCharacterView>()->transform().SetPosition(point.transform().position());
        for (int i = 0; i < 400 && !(Popup() && Popup()->PopupView().IsShown()); ++i)
            engine.StepFrames(1);
        return Popup();
    }
    TowerBuyPanel* Card(const std::string& towerId) {
        TowerBuyPopupMediator* popup = Popup();
        const auto& towers = popup->Data().Towers;
        for (std::size_t i = 0; i < towers.size(); ++i)
            if (towers[i]->Id == towerId) return popup->PopupView().towerPanels[i];
        return nullptr;
    }
    int Balance(CurrencyType type) { return Get<CurrencyManager>().Balance(type); }
    // Prices of every tower pinned for the test (the map data is tuned elsewhere), and every tower but
    // the points' start towers locked until level 5; put back at the end.
    void PinPrices(CurrencyInfo buy, CurrencyInfo unlock) {
        for (const auto& tower : GameAssets::Towers()) {
            kept.push_back({tower.get(), tower->BuyPrice, tower->UnlockPrice, tower->UnlockLevel});
            tower->BuyPrice = buy;
            tower->UnlockPrice = unlock;
            if (tower->ShowingLevel > 1) tower->UnlockLevel = 5;
        }
    }
    void TearDown() override {
        for (auto& k : kept) {
            k.tower->BuyPrice = k.buy;
            k.tower->UnlockPrice = k.unlock;
            k.tower->UnlockLevel = k.unlockLevel;
        }
        MainSceneFixture::TearDown();
    }
    struct Kept {
        TowerInfo* tower;
        CurrencyInfo buy, unlock;
        int unlockLevel;
    };
    std::vector<Kept> kept;
};

TEST_F(TowerBuyPopupTest, UnlockWithHardKeepsItOpenThenBuyingWithCoinsBuildsOnce) {
    Start(500, 100);
    PinPrices({CurrencyType::Soft, 120}, {CurrencyType::Hard, 40});
    BaseTowerPointView* point = Point("0_1");
    ASSERT_NE(point, nullptr);
    TowerBuyPopupMediator* popup = StandOn(*point);
    ASSERT_NE(popup, nullptr) << "the full bar opens the popup";
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    const auto& towers = popup->Data().Towers;
    ASSERT_EQ(popup->PopupView().towerPanels.size(), towers.size()) << "one card a tower, in order";
    ASSERT_GE(towers.size(), 2u);
    const TowerInfo& special = *towers.back(); // the random special tower, locked at the first level
    TowerBuyPanel* card = Card(special.Id);
    ASSERT_TRUE(card->lockedBody->activeSelf());
    ASSERT_FALSE(card->unlockedBody->activeSelf());
    ASSERT_EQ(special.UnlockPrice.Type, CurrencyType::Hard);

    ASSERT_TRUE(card->unlockButton->Press());
    EXPECT_EQ(Balance(CurrencyType::Hard), 100 - special.UnlockPrice.Amount);
    EXPECT_EQ(Balance(CurrencyType::Soft), 500);
    const auto& unlocked = Get<DataManager>().GetSaveInfo().UnlockedTowers;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), special.Id), unlocked.end());
    EXPECT_TRUE(popup->PopupView().IsShown()) << "an unlock leaves the popup open";
    EXPECT_TRUE(card->unlockedBody->activeSelf()) << "the card turned buyable";
    EXPECT_FALSE(card->unlockButton->Press()) << "the unlock button went with the locked face";
    EXPECT_EQ(popup->PopupView().towerPanels.size(), towers.size()) << "refreshed, not rebuilt";

    ASSERT_TRUE(card->buyButton->Press());
    EXPECT_FALSE(card->buyButton->Press()) << "a double tap finds the popup closing";
    card->PurchaseClickSignal.Invoke(special); // a press that gets through anyway
    EXPECT_EQ(Balance(CurrencyType::Soft), 500 - special.BuyPrice.Amount) << "charged once";
    EXPECT_TRUE(point->HasTower());
    EXPECT_EQ(point->CurrentTowerInfo(), &special);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    StepSeconds(1.f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(Get<ViewsManager>().IsDialogQueueEmpty());
    Get<DataManager>().FlushAndWait();
    const auto& saved = Get<DataManager>().GetSaveInfo().SavedTowerInfos;
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front().TowerId, special.Id);
}

// Prices that cannot be paid: hard currency and coins send the player to the shop at their section.
TEST_F(TowerBuyPopupTest, APriceThatCannotBePaidOpensTheShopAtItsSection) {
    struct Case {
        const char* point;
        bool unlock; // the special tower's hard unlock price, else the first tower's coin price
        ScrollStartPointType section;
    };
    Start(10, 0);
    PinPrices({CurrencyType::Soft, 60}, {CurrencyType::Hard, 40});
    for (const Case c : {Case{"0_1", true, ScrollStartPointType::HardCurrency},
                         Case{"0_0", false, ScrollStartPointType::SoftCurrency}}) {
        TowerBuyPopupMediator* popup = StandOn(*Point(c.point));
        ASSERT_NE(popup, nullptr);
        const auto& towers = popup->Data().Towers;
        TowerBuyPanel* card = Card(c.unlock ? towers.back()->Id : towers.front()->Id);
        ASSERT_TRUE((c.unlock ? card->unlockButton : card->buyButton)->Press());
        EXPECT_TRUE(popup->PopupView().IsHiding());
        EXPECT_EQ(Balance(CurrencyType::Soft), 10);
        const auto& queue = Get<ViewsManager>().DialogPopupsOrder;
        ASSERT_EQ(queue.size(), 2u);
        EXPECT_EQ(queue[1]->Type, SceneViewType::ShopPopup);
        const auto* shop = std::any_cast<ShowShopPopupModel>(&queue[1]->Parameters);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->StartPointType, c.section);
        EXPECT_FALSE(Point(c.point)->HasTower());
        StepSeconds(1.f);
        EXPECT_TRUE(Get<ViewsManager>().IsDialogQueueEmpty()) << "the shop that is not built gives way";
    }
}

// A ticket price without tickets is paid by a video: only the reward of its own placement unlocks, and
// presses while the video plays are ignored.
TEST_F(TowerBuyPopupTest, ATicketPriceWithoutTicketsIsPaidByAVideo) {
    Start(500, 0);
    PinPrices({CurrencyType::Soft, 100}, {CurrencyType::Ticket, 3});
    TowerBuyPopupMediator* popup = StandOn(*Point("0_1"));
    ASSERT_NE(popup, nullptr);
    const TowerInfo& special = *popup->Data().Towers.back();
    TowerBuyPanel* card = Card(special.Id);
    EXPECT_TRUE(card->unlockButton->Press());
    EXPECT_EQ(Get<AdsManager>().RewardedRequests(), 0) << "no video is ready";
    sdk::AdsSdk::SetRewardedVideoAvailable(true);
    EXPECT_TRUE(card->unlockButton->Press());
    EXPECT_TRUE(card->unlockButton->Press());
    EXPECT_EQ(Get<AdsManager>().RewardedRequests(), 1) << "one video at a time";
    sdk::AdsSdk::RaiseRewardedVideoRewarded("revive_base");
    EXPECT_TRUE(card->lockedBody->activeSelf()) << "another screen's reward";
    sdk::AdsSdk::RaiseRewardedVideoRewarded(TowerBuyPopupMediator::RewardedPlacement);
    EXPECT_TRUE(card->unlockedBody->activeSelf());
    EXPECT_TRUE(popup->PopupView().IsShown());
    EXPECT_EQ(Balance(CurrencyType::Ticket), 0);
    EXPECT_EQ(Balance(CurrencyType::Soft), 500);
}

// A popup asked for with a bad parameter, or for a point that was built meanwhile, logs, closes and
// lets the dialogs queued behind it come.
TEST_F(TowerBuyPopupTest, ABadRequestLogsAndClosesAndTheQueueGoesOn) {
    Start(500, 0);
    BaseTowerPointView* point = Point("0_1");
    ShowTowerBuyPopupModel built;
    built.Point = point;
    built.Towers = {nullptr, GameAssets::FindTower("machinegun_1")};
    point->BuildStartTower(*GameAssets::FindTower("machinegun_1"));
    auto& views = Get<ViewsManager>();
    views.ShowDialogPopup(SceneViewType::TowerBuyPopup, 42);
    views.ShowDialogPopup(SceneViewType::TowerBuyPopup, built);
    views.ShowDialogPopup(SceneViewType::NoConnectionPopup);
    StepSeconds(2.f);
    EXPECT_EQ(engine::Log::Count("TowerBuyPopupMediator => Init -> No ShowTowerBuyPopupModel!"), 1u);
    EXPECT_EQ(engine::Log::Count("TowerBuyPopupMediator => Init -> The point 0_1 holds a tower already"), 1u);
    ASSERT_EQ(views.DialogPopupsOrder.size(), 1u);
    EXPECT_EQ(views.DialogPopupsOrder.front()->Type, SceneViewType::NoConnectionPopup);
    EXPECT_EQ(Balance(CurrencyType::Soft), 500);

    // A request queued behind another popup whose point is gone before its turn.
    ShowTowerBuyPopupModel request;
    request.Point = Point("0_0");
    request.Towers = {GameAssets::FindTower("machinegun_1")};
    Get<ShowTowerBuyPopupSignal>().Dispatch(request);
    ASSERT_EQ(views.DialogPopupsOrder.size(), 2u) << "queued behind the notice";
    engine::Destroy(&Point("0_0")->gameObject());
    engine.StepFrames(1);
    views.RemovePopup(SceneViewType::NoConnectionPopup);
    StepSeconds(2.f);
    EXPECT_EQ(engine::Log::Count("TowerBuyPopupMediator => Init -> The point is gone"), 1u);
    EXPECT_TRUE(views.IsDialogQueueEmpty());
}

// Every shipped tower's card shows the damage it deals: a cone tower (flame, freeze, acid) its balance
// entry's, which fires no bullet, and a bullet tower its bullet record's; no card lacks a figure.
TEST_F(TowerBuyPopupTest, EveryShippedTowersCardShowsTheDamageItDeals) {
    Start(500, 100);
    BaseTowerPointView* point = Point("0_1");
    ASSERT_NE(point, nullptr);
    ShowTowerBuyPopupModel model;
    model.Point = point;
    for (const auto& tower : GameAssets::Towers())
        model.Towers.push_back(tower.get());
    engine::Log::ClearBuffer();
    Get<ShowTowerBuyPopupSignal>().Dispatch(model);
    for (int i = 0; i < 120 && !(Popup() && Popup()->PopupView().IsShown()); ++i)
        engine.StepFrames(1);
    ASSERT_NE(Popup(), nullptr);
    const auto& remote = Get<RemoteConfigOptions>();
    std::set<std::string> cone;
    for (const auto& tower : GameAssets::Towers()) {
        SCOPED_TRACE(tower->Id);
        float expected = -1.f;
        for (const auto& entry : remote.TowerInfos())
            if (entry.Id == tower->Id && entry.DamageType != TowerDamageType::Bullet) {
                expected = entry.Damage;
                cone.insert(tower->Id);
            }
        for (const auto& bullet : remote.BulletInfos())
            if (expected < 0.f &&
                bullet.Id == EnumHelper::ToName(static_cast<BulletType>(tower->BulletPrefab)))
                expected = bullet.AppliedDamage;
        ASSERT_GE(expected, 0.f) << "the shipped data holds the tower's damage";
        TowerBuyPanel* card = Card(tower->Id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->damageStatText->text, engine::ui::FormatNumber(expected, "0.#"));
    }
    EXPECT_TRUE(cone.count("acid_1") && cone.count("freeze_1") && cone.count("flame_1"));
    EXPECT_EQ(engine::Log::CountErrors("No bullet info"), 0u);
}

// A card shows its tower: the level-4 gold and special colours, the fire rate, and what a missing bullet
// record or a reload time of 0 leaves.
TEST_F(TowerBuyPopupTest, ACardShowsItsTowersLevelStatsAndPrice) {
    struct Case {
        int level;
        float reload;
        bool bullet;
        std::string fireRate, damage;
        bool gold;
    };
    const std::vector<Case> cases = {
        {4, 0.5f, true, "2", "12.5", true},
        {3, 0.3f, true, "3.3", "12.5", false},
        {1, 0.f, false, "-", "-", false},
        {1, -1.f, true, "-", "12.5", false},
    };
    for (const Case& c : cases) {
        engine::GameObject* o = engine::Resources::Instantiate(TowerBuyPanel::TemplatePath);
        ASSERT_NE(o, nullptr);
        auto& card = *o->GetComponent<TowerBuyPanel>();
        TowerInfo tower;
        tower.ShowingLevel = c.level;
        tower.ReloadTime = c.reload;
        tower.BuyPrice = {CurrencyType::Soft, 90};
        card.Init(tower, false, false, c.bullet ? std::optional<float>(12.5f) : std::nullopt);
        EXPECT_EQ(card.fireRateStatText->text, c.fireRate);
        EXPECT_EQ(card.lockedFireRateStatText->text, c.fireRate);
        EXPECT_EQ(card.damageStatText->text, c.damage);
        EXPECT_EQ(card.levelText->text, "LVL " + std::to_string(c.level));
        EXPECT_EQ(card.levelText->color == card.goldColor, c.gold) << c.level;
        EXPECT_EQ(card.damageStatText->color == card.specialColor, c.gold) << c.level;
        EXPECT_EQ(card.buyPrice.AmountText->text, "90");
        EXPECT_EQ(card.buyPrice.AmountText->color, card.notEnoughPriceColor);
        EXPECT_FALSE(card.lockedBody->activeSelf());
    }
}

} // namespace
