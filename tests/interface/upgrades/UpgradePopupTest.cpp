// The hero's upgrade popup on the booted game, opened the way the HUD's upgrade button opens it: each
// purchase is paid from the first cost source that applies, nothing is sold at a last stage or level,
// one video pays for one purchase while the popup is open, and closing tells the hero what changed.
#include <gtest/gtest.h>

#include "core/ads/AdsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/signals/Signals.h"
#include "core/types/ShowShopPopupModel.h"
#include "core/views/ViewsManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "interface/upgrades/PlayerUpgradePopupMediator.h"
#include "interface/upgrades/UpgradeStatsPanel.h"
#include "interface/upgrades/WeaponInfoPanel.h"
#include "publisher/toolkit/YuansHTPanel.h"
#include "sdk/analytics/Analytics.h"
#include "support/BootHarness.h"

namespace {

// Plays the upgrade popup through taps, wallet and save values set by hand, and video results
// raised on the ads SDK, then checks what was paid and what level or stage came of it. Open() puts
// up the blocker and the popup; Set() writes the state and dispatches one currency signal, which
// makes the open popup redraw. Counters fed by two signals show whether the hero was told of a
// change. A video purchase has two halves, the tap that asks for it and the reward that completes
// it, and the tests raise the second themselves.
bool On(const engine::ui::Button* b) {
    return b && b->gameObject().activeInHierarchy();
}

class UpgradePopupTest : public BootHarness {
protected:
    void SetUp() override {
        BootHarness::SetUp();
        // Set ahead of Boot() so that the value already stands while the game starts.
        sdk::RemoteConfig::SetValue("B_ENABLE_TOKENS", "true");
        Boot();
        // The signals come from the booted game, so listening can begin only after Boot(), and the
        // counters start from zero there. The connections are kept in the fixture beside the
        // counters they feed.
        weaponSelected = Get<WeaponSelectSignal>().AddListener([this] { ++selects; });
        statsUpdated = Get<PlayerStatsUpdatedSignal>().AddListener([this] { ++statsUpdates; });
    }
    void TearDown() override {
        // The blocker count is static and outlives the game of one test, so it is reset before the
        // next one reads it.
        QVTOOL::YuansHTPanel::Reset();
        BootHarness::TearDown();
    }
    // The wallet and the hero as a row of a table sets them, then the popup refreshed.
    void Set(float xp, int soft, int hard, int tickets, int stage = 0) {
        // The values are written past the game's own methods, so nothing is redrawn until the
        // dispatch at the end. The stage falls back to 0 unless it is given, which lets rows of a
        // table start alike.
        SaveInfo& save = Get<DataManager>().GetSaveInfo();
        save.PlayerXp = xp;
        save.PlayerUpgradingStage = stage;
        auto& wallet = Get<CurrencyManager>();
        wallet.Currencies[CurrencyType::Soft] = soft;
        wallet.Currencies[CurrencyType::Hard] = hard;
        wallet.Currencies[CurrencyType::Ticket] = tickets;
        // One signal after all the values are in is enough: the refresh it sets off also picks up
        // the experience, the stage, the tickets and any weapon level written just before.
        Get<OnCurrencyAmountUpdatedSignal>().Dispatch(CurrencyType::Soft);
    }
    int Balance(CurrencyType type) { return Get<CurrencyManager>().Balance(type); }
    int Stage() { return Get<DataManager>().GetSaveInfo().PlayerUpgradingStage; }
    // Levels count from 0, so -1 stands apart as a weapon the save doesn't hold.
    int WeaponLevel(const std::string& id) {
        for (auto& w : *Get<DataManager>().GetSaveInfo().SavedWeaponInfos)
            if (w.Id == id) return w.Level;
        return -1;
    }
    const WeaponInfo& Weapon(const std::string& id) {
        for (const WeaponInfo* w : Get<PlayerOptions>().Weapons)
            if (w->Id == id) return *w;
        throw std::runtime_error("no weapon " + id);
    }
    PlayerUpgradePopupMediator* Popup() { return engine.FindObjectOfType<PlayerUpgradePopupMediator>(); }
    PlayerUpgradePopupView& View() { return Popup()->PopupView(); }
    void Open() {
        // As the HUD's upgrade button does: a floating-ad blocker, then the popup.
        blockersBefore = QVTOOL::YuansHTPanel::HtNumber();
        // Raises the blocker count by one. The popup takes it back on closing, so the number read
        // just above is the one the tests expect to find again.
        QVTOOL::YuansHTPanel::HTState(false);
        Get<ViewsManager>().ShowDialogPopup(SceneViewType::UpgradePlayerPopup);
        // Popup() is tested first because View() dereferences it, and the popup takes some frames
        // to appear.
        for (int i = 0; i < 120 && !(Popup() && View().IsShown()); ++i)
            engine.StepFrames(1);
        ASSERT_TRUE(Popup() && View().IsShown());
    }
    // Matches the start of the event name, so a caller may leave out trailing fields; entries of
    // another kind are passed over. The sum counts repeats, which lets the tests demand exactly
    // one.
    std::size_t Events(const std::string& prefix) {
        std::size_t n = 0;
        for (const auto& e : sdk::Analytics::Events())
            n += e.value("kind", "") == "design" && e.value("event", "").rfind(prefix, 0) == 0;
        return n;
    }
    int selects = 0, statsUpdates = 0, blockersBefore = 0;
    engine::ScopedConnection weaponSelected, statsUpdated;
};

// The stage from the first source that applies; the ticket price is 2, the first stage costs 50 coins and
// asks for more than 100 experience.
TEST_F(UpgradePopupTest, StagePurchasesTakeTheFirstCostSourceThatApplies) {
    Open();
    // The second face is a single button that stands for tickets or for a video, and ticketFace
    // tells which of the two it shows. In the second row the experience is exactly 100, which
    // isn't more than 100, so coins are ruled out and 5 - 2 = 3 tickets remain.
    struct Case {
        const char* what;
        float xp;
        int soft, tickets;
        bool videoReady;
        bool coinsFace, otherFace, ticketFace;
        int softAfter, ticketsAfter, videosAsked;
    } cases[] = {
        {"coins", 150.f, 100, 5, true, true, false, false, 50, 5, 0},
        {"experience short: tickets, though coins would pay", 100.f, 100, 5, true, false, true, true, 100, 3,
         0},
        {"tickets short: a video", 50.f, 100, 1, true, false, true, false, 100, 1, 1},
        {"coins short: tickets, with no video ready", 150.f, 10, 2, false, false, true, true, 10, 0, 0},
        {"nothing to pay with and no video: no button", 50.f, 0, 0, false, false, false, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Placed before Set(), whose refresh decides the faces and must already see whether a
        // video is ready.
        sdk::AdsSdk::SetRewardedVideoAvailable(c.videoReady);
        Set(c.xp, c.soft, 0, c.tickets);
        EXPECT_EQ(On(View().levelUpgradeWithCoinsButton), c.coinsFace);
        EXPECT_EQ(On(View().levelUpgradeWithAdButton), c.otherFace) << "never beside a coins face";
        EXPECT_EQ(View().ticketsUpgrade->activeInHierarchy(), c.ticketFace);
        // The request count runs on through the whole table, so each row compares against its own
        // starting number.
        const int asked = Get<AdsManager>().RewardedRequests();
        if (c.coinsFace) {
            EXPECT_TRUE(engine::ui::TapButton("UpgradeStageCoinsButton"));
        }
        if (c.otherFace) {
            EXPECT_TRUE(engine::ui::TapButton("UpgradeStageAdButton"));
        }
        EXPECT_EQ(Balance(CurrencyType::Soft), c.softAfter);
        EXPECT_EQ(Balance(CurrencyType::Ticket), c.ticketsAfter);
        EXPECT_EQ(Get<AdsManager>().RewardedRequests() - asked, c.videosAsked);
        // Coins and tickets settle at once and move the stage to 1. A video only asks at this
        // point, so its row must still be at stage 0 until the reward comes.
        const bool paid = c.softAfter != c.soft || c.ticketsAfter != c.tickets;
        EXPECT_EQ(Stage(), paid ? 1 : 0);
        if (c.videosAsked) {
            // The first reward uses up the waiting purchase, so the second finds nothing to
            // complete.
            sdk::AdsSdk::RaiseRewardedVideoRewarded("rewarded_upgrade_stage");
            sdk::AdsSdk::RaiseRewardedVideoRewarded("rewarded_upgrade_stage");
            EXPECT_EQ(Stage(), 1) << "one video, one stage";
        }
    }
    // Only the first row paid coins and only the third finished a video. The two ticket rows raise
    // the stage as well but are logged under neither name.
    EXPECT_EQ(Events("upgrade_buy:0:0:Player:1"), 1u);
    EXPECT_EQ(Events("upgrade_ad:0:0:Player:1"), 1u);
}

TEST_F(UpgradePopupTest, NothingIsSoldAtTheLastStage) {
    Open();
    sdk::AdsSdk::SetRewardedVideoAvailable(true);
    const int last = static_cast<int>(Get<RemoteConfigOptions>().PlayerLevelInfos().size()) - 1;
    // Experience, coins, tickets and a video are all plentiful, so only the last stage can be the
    // reason for a refusal.
    Set(100000.f, 100000, 0, 10, last);
    EXPECT_FALSE(On(View().levelUpgradeWithCoinsButton));
    EXPECT_FALSE(On(View().levelUpgradeWithAdButton));
    const int asked = Get<AdsManager>().RewardedRequests();
    Popup()->ProcessUpgradePlayer(); // a press that still arrives
    EXPECT_EQ(Balance(CurrencyType::Soft), 100000);
    EXPECT_EQ(Balance(CurrencyType::Ticket), 10);
    EXPECT_EQ(Get<AdsManager>().RewardedRequests(), asked);
    EXPECT_EQ(Stage(), last);
    // With no next stage there is no gain to show, so the plus values are switched off.
    for (auto* row : View().statsPanels)
        EXPECT_FALSE(row->plusValueText->gameObject().activeSelf());
}

// The pistol's first level costs 40 coins; tickets cost 2; at its last level nothing is bought.
TEST_F(UpgradePopupTest, WeaponUpgradesTakeTheFirstCostSourceAndStopAtTheLastLevel) {
    Open();
    sdk::AdsSdk::SetRewardedVideoAvailable(true);
    // Coins, tickets and a video could all pay here. Coins come first: 100 - 40 = 60, with the
    // tickets left alone.
    Set(0.f, 100, 0, 2);
    ASSERT_TRUE(engine::ui::TapButton("UpgradeCoinsButton_pistol"));
    EXPECT_EQ(Balance(CurrencyType::Soft), 60);
    EXPECT_EQ(WeaponLevel("pistol"), 1);
    EXPECT_EQ(Events("upgrade_buy:0:0:pistol:1"), 1u);

    Set(0.f, 10, 0, 2); // the next level costs 64: the ads face stands for tickets
    // Index 0 is the pistol's card. With 10 coins against 64 it drops the coins button, and the
    // ads button takes the 2 tickets without asking for a video.
    EXPECT_FALSE(On(View().WeaponPanels()[0]->upgradeCoinsButton));
    ASSERT_TRUE(engine::ui::TapButton("UpgradeAdsButton_pistol"));
    EXPECT_EQ(Balance(CurrencyType::Ticket), 0);
    EXPECT_EQ(Balance(CurrencyType::Soft), 10);
    EXPECT_EQ(WeaponLevel("pistol"), 2);

    const int asked = Get<AdsManager>().RewardedRequests();
    ASSERT_TRUE(engine::ui::TapButton("UpgradeAdsButton_pistol")); // no tickets left: a video
    EXPECT_EQ(Get<AdsManager>().RewardedRequests(), asked + 1);
    sdk::AdsSdk::RaiseRewardedVideoRewarded("rewarded_upgrade_stage");
    EXPECT_EQ(WeaponLevel("pistol"), 2) << "another placement's video buys nothing";
    // The failure names the rewarded placement although it arrives through the interstitial
    // callback. It has to clear the waiting purchase, so that the matching reward on the next line
    // buys nothing.
    sdk::AdsSdk::RaiseInterstitialShowFailed("rewarded_upgrade_weapon");
    sdk::AdsSdk::RaiseRewardedVideoRewarded("rewarded_upgrade_weapon");
    EXPECT_EQ(WeaponLevel("pistol"), 2) << "a failed video forgets its purchase";
    // A failed video doesn't block the card: a new request and its reward take the level from 2 to
    // 3.
    ASSERT_TRUE(engine::ui::TapButton("UpgradeAdsButton_pistol"));
    sdk::AdsSdk::RaiseRewardedVideoRewarded("rewarded_upgrade_weapon");
    EXPECT_EQ(WeaponLevel("pistol"), 3);
    EXPECT_EQ(Events("upgrade_ad:0:0:pistol:3"), 1u);

    const int lastLevel = static_cast<int>(Weapon("pistol").Levels().size()) - 1;
    // The level goes directly into the save, so it must be written before Set(), whose signal
    // redraws the card.
    Get<DataManager>().GetSaveInfo().SavedWeaponInfos->front().Level = lastLevel;
    Set(0.f, 100000, 0, 10);
    EXPECT_EQ(View().WeaponPanels()[0]->maxLevelObject->activeSelf(), true);
    const int before = Get<AdsManager>().RewardedRequests();
    Popup()->ProcessUpgradeWeapon(Weapon("pistol"));
    EXPECT_EQ(Balance(CurrencyType::Soft), 100000);
    EXPECT_EQ(Balance(CurrencyType::Ticket), 10);
    EXPECT_EQ(Get<AdsManager>().RewardedRequests(), before);
    EXPECT_EQ(WeaponLevel("pistol"), lastLevel);
}

// A video asked for, then another purchase's video: the later request stands; a reward after the popup
// closed buys nothing.
TEST_F(UpgradePopupTest, TheLatestVideoRequestStandsAndALateRewardBuysNothing) {
    Open();
    sdk::AdsSdk::SetRewardedVideoAvailable(true);
    Set(0.f, 0, 0, 0);
    // Only one purchase can wait for a video. The weapon's request replaces the stage's, so the
    // stage reward does nothing, and it also leaves the weapon's request in place for its own
    // reward.
    ASSERT_TRUE(engine::ui::TapButton("UpgradeStageAdButton"));
    ASSERT_TRUE(engine::ui::TapButton("UpgradeAdsButton_pistol"));
    sdk::AdsSdk::RaiseRewardedVideoRewarded("rewarded_upgrade_stage");
    EXPECT_EQ(Stage(), 0);
    sdk::AdsSdk::RaiseRewardedVideoRewarded("rewarded_upgrade_weapon");
    EXPECT_EQ(WeaponLevel("pistol"), 1);

    // Here the request is still waiting when the popup closes, and the late reward must not reach
    // the save.
    ASSERT_TRUE(engine::ui::TapButton("UpgradeStageAdButton"));
    ASSERT_TRUE(engine::ui::TapButton("CloseButton"));
    sdk::AdsSdk::RaiseRewardedVideoRewarded("rewarded_upgrade_stage");
    EXPECT_EQ(Stage(), 0);
}

TEST_F(UpgradePopupTest, HardCurrencyWeaponsAndTheShop) {
    auto& save = Get<DataManager>().GetSaveInfo();
    save.SavedWeaponInfos->push_back({"flamethrower", 0, false}); // a hard-currency weapon, unlocked
    // Switched on before opening, so that the locked shotgun's card comes up with a price in hard
    // currency.
    Get<RemoteConfigOptions>().buyWeaponForHard = true;
    Open();
    // 40 hard carries the whole test: 30 for the shotgun leaves 10, the flamethrower's first level
    // leaves 5, and its second, at 10, can't be paid.
    Set(0.f, 0, 40, 0);
    // Shotgun for sale at 30: a double tap buys it once and puts it in the hero's hands.
    ASSERT_TRUE(engine::ui::TapButton("UnlockWithHardButton_shotgun"));
    // Once bought, the shotgun is no longer locked and its unlock button is gone, so the second
    // tap can't charge again.
    EXPECT_FALSE(engine::ui::TapButton("UnlockWithHardButton_shotgun"));
    EXPECT_EQ(Balance(CurrencyType::Hard), 10);
    EXPECT_EQ(save.SelectedWeaponId, "shotgun");
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(Events("hard_weapon_unlock:0:0:shotgun"), 1u);

    // The flamethrower's first level takes 5 hard.
    ASSERT_TRUE(engine::ui::TapButton("UpgradeHardButton_flamethrower"));
    EXPECT_EQ(Balance(CurrencyType::Hard), 5);
    EXPECT_EQ(WeaponLevel("flamethrower"), 1);
    EXPECT_EQ(Events("hard_weapon_upgrade:0:0:flamethrower:1"), 1u);

    // The next takes 10: too little closes the popup and opens the shop at its hard-currency part.
    EXPECT_EQ(QVTOOL::YuansHTPanel::HtNumber(), blockersBefore + 1);
    ASSERT_TRUE(engine::ui::TapButton("UpgradeHardButton_flamethrower"));
    EXPECT_EQ(Balance(CurrencyType::Hard), 5);
    EXPECT_EQ(WeaponLevel("flamethrower"), 1);
    EXPECT_FALSE(Popup()->IsShown());
    EXPECT_EQ(QVTOOL::YuansHTPanel::HtNumber(), blockersBefore)
        << "the upgrade button's blocker goes with the popup";
    auto& queue = Get<ViewsManager>().DialogPopupsOrder;
    // The closing popup still holds the first place in the queue, so the shop waits at index 1.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[1]->Type, SceneViewType::ShopPopup);
    auto* model = std::any_cast<ShowShopPopupModel>(&queue[1]->Parameters);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->StartPointType, ScrollStartPointType::HardCurrency);
    // A new weapon and a new level were bought, yet the hero is told once, on closing, and not at
    // each purchase.
    EXPECT_EQ(statsUpdates, 1) << "the hero takes what changed";
}

TEST_F(UpgradePopupTest, SelectingAndClosing) {
    Open();
    ASSERT_TRUE(engine::ui::TapButton("SelectButton_pistol")); // already in his hands
    EXPECT_EQ(selects, 0);
    // Called directly, so the refusal of a locked weapon has to come from the method and not from
    // a missing button.
    Popup()->ProcessSelectWeapon(Weapon("rifle"), true); // locked
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(Get<DataManager>().GetSaveInfo().SelectedWeaponId, "pistol");
    ASSERT_TRUE(engine::ui::TapButton("CloseButton"));
    EXPECT_FALSE(engine::ui::TapButton("CloseButton"));
    EXPECT_EQ(statsUpdates, 0) << "nothing changed";
    EXPECT_EQ(QVTOOL::YuansHTPanel::HtNumber(), blockersBefore) << "lifted once";
    // The old popup has to leave the scene before Open() is called again, or the wait there could
    // be satisfied by it.
    for (int i = 0; i < 60 && Popup(); ++i)
        engine.StepFrames(1);
    EXPECT_EQ(Popup(), nullptr);

    Get<DataManager>().GetSaveInfo().PlayerXp = 300.f; // the shotgun's level
    Open();
    // Index 1 is the shotgun's card, and 0 the pistol's.
    EXPECT_TRUE(View().WeaponPanels()[1]->newObject->activeSelf()) << "never selected: new";
    ASSERT_TRUE(engine::ui::TapButton("SelectButton_shotgun"));
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(View().WeaponPanels()[1]->newObject->activeSelf());
    EXPECT_TRUE(View().WeaponPanels()[0]->unselectedObject->activeSelf());
    ASSERT_TRUE(engine::ui::TapButton("CloseButton"));
    // Choosing another weapon counts as a change, even though nothing was bought.
    EXPECT_EQ(statsUpdates, 1);
    EXPECT_EQ(Get<DataManager>().GetSaveInfo().SelectedWeaponId, "shotgun");
}

TEST_F(UpgradePopupTest, TheTutorialMaskTargetIsTheFirstCardsUpgradeControl) {
    Open();
    engine::ui::RectTransform* target = View().TutorialMaskTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject().name(), "UpgradeControl");
    // Other cards use the same object name for their control, so only the parent shows which card
    // the target belongs to.
    EXPECT_TRUE(target->gameObject().transform().IsChildOf(View().WeaponPanels()[0]->transform()));
}

// The tutorial's mask passes taps only in its hole: the hole must sit over a card that can pay, or the
// popup (and the stopped game) could never be left. The pistol's fourth level costs 163, the shotgun's
// first 70; 400 experience unlocks the shotgun.
TEST_F(UpgradePopupTest, TheTutorialMaskTargetIsTheFirstCardThatCanPay) {
    struct Case {
        const char* name;
        int pistolLevel, soft;
        bool video;
        std::size_t card;
    };
    // At level index 3 the pistol asks 163, so 100 coins reach only the shotgun at 70 and the
    // target moves to card 1. A ready video makes the pistol payable again, and the earlier card
    // wins. With 10 coins nothing can be paid and the target falls back to card 0 instead of null.
    const Case cases[] = {
        {"the pistol pays", 0, 100, false, 0},
        {"only the shotgun pays", 3, 100, false, 1},
        {"a video pays the pistol", 3, 100, true, 0},
        {"nothing pays: the first card", 3, 10, false, 0},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::AdsSdk::SetRewardedVideoAvailable(c.video);
        // Replaces the whole list, so purchases or levels from an earlier row can't carry over. It
        // precedes Set(), whose signal makes the cards read it.
        Get<DataManager>().GetSaveInfo().SavedWeaponInfos =
            std::vector<SavedWeaponInfo>{{"pistol", c.pistolLevel, true}, {"shotgun", 0, true}};
        Set(400.f, c.soft, 0, 0);
        engine::ui::RectTransform* target = View().TutorialMaskTarget();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->gameObject().name(), "UpgradeControl");
        EXPECT_TRUE(target->gameObject().transform().IsChildOf(View().WeaponPanels()[c.card]->transform()));
    }
}

} // namespace
