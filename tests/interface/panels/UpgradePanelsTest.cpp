// The camp and tower upgrade panels on the real main scene, opened through their signals.
#include <gtest/gtest.h>

#include "battle/towerpoints/BaseTowerPointView.h"
#include "core/currency/CurrencyManager.h"
#include "core/model/IGameModel.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/save/SaveSystem.h"
#include "core/signals/Signals.h"
#include "core/stats/StatsHelper.h"
#include "engine/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "interface/panels/UpgradePanelMediators.h"
#include "interface/upgrades/UpgradeStatsPanel.h"
#include "support/MainSceneFixture.h"

namespace {

// Each test calls Start first with its coin balance, then finds points and panels in the loaded
// scene. The helpers look things up again on every call and keep no pointers, so they give nothing
// useful before Start.
class UpgradePanelsTest : public MainSceneFixture {
protected:
    void Start(int soft) {
        // The save is written by hand so that a test fixes its wallet before the game reads it:
        // Start(10) gives "SoftCount":10, and the other fields stay the same for each test.
        const std::string text =
            "{\"SoftCount\":" + std::to_string(soft) +
            ",\"DoneTutorials\":[2],\"SavedStates\":[{\"Id\":\"state_1\",\"DoneWavesCount\":2}]}";
        // The order matters: the file must be in place before the scene loads, because the
        // starting balance the tests expect comes from it.
        ASSERT_TRUE(SaveSystem::Init());
        ASSERT_TRUE(engine::FileSystem::WriteAllText(SaveSystem::Path(), text));
        LoadMainScene();
    }
    // A holder that gives null or another kind of point fails the dynamic_cast and is skipped.
    // Null comes back when no id matches, and the caller does not own the result.
    BaseTowerPointView* Point(const std::string& id) {
        for (auto& h : Get<IGameModel>().TowerPoints())
            if (auto* p = dynamic_cast<BaseTowerPointView*>(h.Get()); p && p->Id() == id) return p;
        return nullptr;
    }
    // Reads the live wallet, so a payment shows at once, without waiting for a save.
    int Soft() { return Get<CurrencyManager>().Balance(CurrencyType::Soft); }
    // Dereferenced without a check, as is CampPanel, so the main scene must already be loaded.
    TowerUpgradePopupView& TowerPanel() { return *engine.FindObjectOfType<TowerUpgradePopupView>(); }
    CampUpgradePopupView& CampPanel() { return *engine.FindObjectOfType<CampUpgradePopupView>(); }
};

TEST_F(UpgradePanelsTest, TheTowerPanelUpgradesAfterPayingAndSellsOnlyAStandingTower) {
    Start(1000);
    BaseTowerPointView* point = Point("0_1");
    ASSERT_NE(point, nullptr);
    TowerUpgradePopupView& panel = TowerPanel();
    EXPECT_FALSE(panel.popupBody->gameObject().activeSelf()) << "closed in the running game";
    Get<ShowUpgradeTowerPopupSignal>().Dispatch(*point);
    engine.StepFrames(30);
    EXPECT_TRUE(panel.popupBody->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel.popupBody->alpha, 1.f);
    // Kept before the press, since the purchase moves the point's stage number from 0 to 1 and the
    // balance checks below need the price that was paid.
    const int first = point->CurrentUpgradingStage().UpgradePrice;
    EXPECT_EQ(panel.upgradeCostText->text, std::to_string(first));
    EXPECT_EQ(panel.sellCostText->text, std::to_string(point->SellPrice()));
    EXPECT_EQ(panel.currentLevelText->text, "LVL 0");

    // The button takes the tap even with no tower standing, so the unchanged balance has to come
    // from the sale itself being refused.
    ASSERT_TRUE(panel.sellButton->Press());
    EXPECT_EQ(Soft(), 1000) << "an empty point pays nothing back";
    ASSERT_TRUE(panel.upgradeButton->Press());
    EXPECT_EQ(Soft(), 1000 - first);
    EXPECT_EQ(point->CurrentUpgradingStageNum(), 1);
    EXPECT_EQ(panel.currentLevelText->text, "LVL 1");
    ASSERT_TRUE(panel.sellButton->Press());
    // SellPrice is read after the sale, here and in the saved check, so the test also requires
    // that losing the tower leaves this figure as it was.
    EXPECT_EQ(Soft(), 1000 - first + point->SellPrice());
    EXPECT_FALSE(point->HasTower());
    // No frame has run since the sale, so the refusal must hold from the moment of selling, not
    // from the end of the hiding.
    EXPECT_FALSE(panel.sellButton->Press()) << "the hiding panel takes no tap";
    engine.StepFrames(30);
    EXPECT_FALSE(panel.popupBody->gameObject().activeSelf());
    // Closing by a sale keeps the selection, whereas closing by HideUpgradeTowerPopupSignal clears
    // it, as the next test checks.
    EXPECT_EQ(engine.FindObjectOfType<TowerUpgradePopupMediator>()->SelectedPoint(), point)
        << "stays selected";
    // Flushed first so that the saved count is compared after pending saving is done. A purchase
    // or sale that changed only the live wallet would fail here.
    Get<DataManager>().FlushAndWait();
    EXPECT_EQ(Get<DataManager>().GetSaveInfo().SoftCount, 1000 - first + point->SellPrice());
}

// Too few coins leaves the upgrade closed; at the top stage it stays closed whatever the balance.
TEST_F(UpgradePanelsTest, TheTowerUpgradeIsOffWithoutCoinsAndAtTheTop) {
    // Ten coins have to be fewer than the first stage costs, or the button would be open.
    Start(10);
    BaseTowerPointView* point = Point("0_1");
    TowerUpgradePopupView& panel = TowerPanel();
    Get<ShowUpgradeTowerPopupSignal>().Dispatch(*point);
    engine.StepFrames(30);
    EXPECT_FALSE(panel.upgradeButton->interactable);
    // Invoking the signal goes round the button's interactable flag, so this checks that the
    // purchase code tests the balance for itself.
    panel.OnUpgradeClickSignal.Invoke(); // even a press that gets through
    EXPECT_EQ(Soft(), 10);
    EXPECT_EQ(point->CurrentUpgradingStageNum(), 0);
    Get<CurrencyManager>().AddCurrency(CurrencyType::Soft, 100000);
    EXPECT_TRUE(panel.upgradeButton->interactable) << "a balance change refreshes the panel";
    // Buys every remaining stage. The assertion ends the test on a refused press, for instance if
    // the coins ran out, where a plain loop would never finish.
    while (!point->IsUpgradedToMax())
        ASSERT_TRUE(panel.upgradeButton->Press());
    EXPECT_FALSE(panel.upgradeButton->interactable);
    // Read after the last purchase, so that any coin taken by the extra call at the top stage
    // shows up.
    const int balance = Soft();
    panel.OnUpgradeClickSignal.Invoke();
    EXPECT_EQ(Soft(), balance);
    Get<HideUpgradeTowerPopupSignal>().Dispatch();
    engine.StepFrames(30);
    EXPECT_FALSE(panel.popupBody->gameObject().activeSelf());
    EXPECT_EQ(engine.FindObjectOfType<TowerUpgradePopupMediator>()->SelectedPoint(), nullptr);
}

// Walks the edges of the rule in turn: one coin short, the exact cost, and a full wallet at the
// last stage. Clicks are raised as signals, so no button state stands between the test and the
// purchase code.
TEST_F(UpgradePanelsTest, ACampStageIsBoughtOnlyWithTheWholeCostAndBelowTheTop) {
    // Starting from nothing makes the balance exact: with a cost of 50, the wallet would hold 49
    // and be refused, then 50 and be emptied to 0.
    Start(0);
    auto& stats = Get<StatsHelper>();
    const int cost = stats.GetCurrentCampStatUpgradeCost(CampStatsType::HitPoints);
    ASSERT_GT(cost, 0);
    Get<CurrencyManager>().AddCurrency(CurrencyType::Soft, cost - 1);
    int updates = 0;
    auto c = Get<CampStatsUpdatedSignal>().AddListener([&] { ++updates; });
    CampUpgradePopupView& panel = CampPanel();
    Get<ShowUpgradeCampPopupSignal>().Dispatch();
    engine.StepFrames(30);
    EXPECT_TRUE(panel.IsShown());
    const int stage = stats.CampStage();
    // Raised on a single stat's panel, which covers the way from there to the purchase. The loop
    // further down uses the popup's own signal instead.
    panel.statsPanels.front()->OnUpgradeButtonClickSignal.Invoke(CampStatsType::HitPoints);
    EXPECT_EQ(updates, 0) << "one coin too few";
    EXPECT_EQ(stats.CampStage(), stage);
    EXPECT_EQ(Soft(), cost - 1);
    Get<CurrencyManager>().AddCurrency(CurrencyType::Soft, 1);
    panel.statsPanels.front()->OnUpgradeButtonClickSignal.Invoke(CampStatsType::HitPoints);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(stats.CampStage(), stage + 1);
    EXPECT_EQ(Soft(), 0);
    Get<CurrencyManager>().AddCurrency(CurrencyType::Soft, 10000000);
    // The limit of 100 keeps a stage that never advances from hanging the test; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 100 && !stats.IsCampStatUpgradedToMax(CampStatsType::HitPoints); ++i)
        panel.OnUpgradeClickSignal.Invoke(CampStatsType::HitPoints);
    ASSERT_TRUE(stats.IsCampStatUpgradedToMax(CampStatsType::HitPoints));
    const int top = stats.CampStage();
    const int balance = Soft();
    panel.OnUpgradeClickSignal.Invoke(CampStatsType::HitPoints);
    EXPECT_EQ(stats.CampStage(), top) << "no stage beyond the last";
    EXPECT_EQ(Soft(), balance);
    Get<HideUpgradeCampPopupSignal>().Dispatch();
    engine.StepFrames(30);
    EXPECT_FALSE(panel.popupBody->gameObject().activeSelf());
}

} // namespace
