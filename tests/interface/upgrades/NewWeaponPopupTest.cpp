// The new weapon popup on the booted game, opened by a level-up: its buttons wait 1.8 s of real time
// while the game is paused, an upgrade is paid in the currency of the level and the popup stays, a short
// balance sends the player to the shop, and equipping puts the weapon in the hero's hands.
#include <gtest/gtest.h>

#include "battle/player/PlayerCharacterView.h"
#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/currency/CurrencyUIInfo.h"
#include "core/options/PlayerOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/signals/Signals.h"
#include "core/types/ShowShopPopupModel.h"
#include "core/views/ViewsManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "interface/upgrades/NewWeaponPopupMediator.h"
#include "sdk/analytics/Analytics.h"
#include "support/BootHarness.h"

namespace {

// Boots the game, brings the popup up either by dispatching experience or by asking ViewsManager
// for it directly, and then presses its buttons by name. The tests read the outcome from the
// view's own texts, the wallet, the save and the dialog queue. Mediator and view are looked up
// afresh in the scene, because the popup's objects go away after it closes. Balances and prices
// are written straight into the loaded game data, so they have to be in place before the popup
// opens.
class NewWeaponPopupTest : public BootHarness {
protected:
    void SetUp() override {
        BootHarness::SetUp();
        Boot();
    }
    // Gives null while no popup is in the scene, which the tests also use to see that it has gone.
    // View() dereferences this result, so Popup() must be checked first wherever the popup may be
    // missing.
    NewWeaponPopupMediator* Popup() { return engine.FindObjectOfType<NewWeaponPopupMediator>(); }
    NewWeaponPopupView& View() { return Popup()->PopupView(); }
    // The shotgun's level (300 experience), its popup shown and its buttons out. A weapon the hero owns
    // is not offered by a level-up: its popup is asked for as the level-up asks for it.
    void LevelUpToTheShotgun(int soft, int hard, bool owned = false) {
        // The balances are written without a signal, so they must stand before the popup opens and
        // draws its price against them.
        auto& wallet = Get<CurrencyManager>();
        wallet.Currencies[CurrencyType::Soft] = soft;
        wallet.Currencies[CurrencyType::Hard] = hard;
        // Dialog parameters travel in a std::any, which is matched by exact type: WeaponInfo* and
        // const WeaponInfo* would count as different types, hence the cast.
        if (owned)
            Get<ViewsManager>().ShowDialogPopup(SceneViewType::NewWeaponPopup,
                                                static_cast<const WeaponInfo*>(&Shotgun()));
        else
            Get<AddPlayerXpSignal>().Dispatch(300.f);
        // Steps one frame at a time and stops at the first one with the popup shown, so the wait
        // for the buttons is measured from about that moment. The 120 frames only bound a popup
        // that never comes.
        for (int i = 0; i < 120 && !(Popup() && View().IsShown()); ++i)
            engine.StepFrames(1);
        ASSERT_TRUE(Popup() && View().IsShown());
        ASSERT_EQ(Popup()->CurrentWeapon()->Id, "shotgun");
        // Just past the 1.8 s the buttons wait, so callers can tap at once.
        StepSeconds(1.9f);
        ASSERT_TRUE(View().AreButtonsShown());
    }
    // Returns the game's own loaded entry, not a copy, so a test can change its prices before
    // opening the popup. It throws when the weapon is missing because the ASSERT macros work only
    // in functions returning void.
    WeaponInfo& Shotgun() {
        for (WeaponInfo* w : Get<PlayerOptions>().Weapons)
            if (w->Id == "shotgun") return *w;
        throw std::runtime_error("no shotgun");
    }
    // Levels count from 0, so -1 can only mean that the save has no shotgun.
    int ShotgunLevel() {
        for (auto& w : *Get<DataManager>().GetSaveInfo().SavedWeaponInfos)
            if (w.Id == "shotgun") return w.Level;
        return -1;
    }
    int Balance(CurrencyType type) { return Get<CurrencyManager>().Balance(type); }
    // Looks through the queue and not at the screen, since the shop may still wait behind a popup
    // that is closing. The pointer leads into the queued entry and is good only while that entry
    // stays. It is also null if the entry holds parameters of another type.
    const ShowShopPopupModel* QueuedShop() {
        for (auto& info : Get<ViewsManager>().DialogPopupsOrder)
            if (info->Type == SceneViewType::ShopPopup)
                return std::any_cast<ShowShopPopupModel>(&info->Parameters);
        return nullptr;
    }
};

TEST_F(NewWeaponPopupTest, ButtonsWaitForRealTimeWhileTheGameIsPaused) {
    Get<AddPlayerXpSignal>().Dispatch(300.f);
    // The wait is spelled out here because LevelUpToTheShotgun() would run past the time in which
    // the buttons must still be missing.
    for (int i = 0; i < 120 && !(Popup() && View().IsShown()); ++i)
        engine.StepFrames(1);
    ASSERT_TRUE(Popup() && View().IsShown());
    EXPECT_EQ(engine::Time::timeScale, 0.f) << "the popup pauses the game";
    EXPECT_EQ(View().weaponNameText->text, "Shotgun");
    EXPECT_EQ(View().statTextInfos[0].Text->text, "Damage: 22");
    // 1.4 s is short of the 1.8 s delay, so neither tap may find its button; the 0.6 s below
    // brings the total to 2.0 s. With timeScale at 0, a delay counted in game time would never
    // end.
    StepSeconds(1.4f);
    EXPECT_FALSE(engine::ui::TapButton("EquipButton"));
    EXPECT_FALSE(engine::ui::TapButton("UpgradeButton"));
    StepSeconds(0.6f);
    EXPECT_TRUE(View().AreButtonsShown());
    EXPECT_TRUE(engine::ui::TapButton("CloseButton"));
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_EQ(Get<DataManager>().GetSaveInfo().SelectedWeaponId, "pistol") << "closing equips nothing";
}

// Shotgun levels cost 70, then 112 coins: the first is paid and the popup stays; the second is short.
TEST_F(NewWeaponPopupTest, SoftUpgradesStayOpenUntilTheShop) {
    LevelUpToTheShotgun(100, 0);
    EXPECT_EQ(View().priceText->text, "<sprite index=0> 70");
    ASSERT_TRUE(engine::ui::TapButton("UpgradeButton"));
    // 100 - 70 = 30 coins, and the level index goes from 0 to 1. The next price, 112, is then more
    // than the wallet holds.
    EXPECT_EQ(Balance(CurrencyType::Soft), 30);
    EXPECT_EQ(ShotgunLevel(), 1);
    EXPECT_TRUE(View().IsShown());
    EXPECT_EQ(View().priceText->text, "<sprite index=0> 112");
    EXPECT_EQ(View().priceText->color, (engine::ui::Color{1.f, 0.f, 0.f, 1.f})) << "short: red";
    EXPECT_EQ(View().statTextInfos[0].Text->text, "Damage: 26.4");
    // Adds one for each exact match, so an event sent twice would fail as surely as one not sent.
    int upgrades = 0;
    for (const auto& e : sdk::Analytics::Events())
        upgrades += e.value("event", "") == "new_weapon_upgrade:0:0:shotgun:1";
    EXPECT_EQ(upgrades, 1);

    ASSERT_TRUE(engine::ui::TapButton("UpgradeButton"));
    EXPECT_EQ(Balance(CurrencyType::Soft), 30) << "nothing taken";
    EXPECT_EQ(ShotgunLevel(), 1);
    // The view may still be playing its hiding when this is read, so being hidden and being on the
    // way out both count as closed.
    EXPECT_FALSE(View().IsShown() && !View().IsHiding()) << "the popup closes";
    const ShowShopPopupModel* shop = QueuedShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->StartPointType, ScrollStartPointType::SoftCurrency);
}

TEST_F(NewWeaponPopupTest, AHardLevelShowsAndTakesHardCurrency) {
    // Only the first level is turned into a hard-currency one, 5 and no coins, and that before the
    // popup opens. After 7 - 5 = 2 the second level is priced in coins again, which the last check
    // sees.
    auto& level = Shotgun().BalanceInfo->Levels[0];
    level.UpradeToNextCost = 0;
    level.UpradeToNextCostHard = 5;
    LevelUpToTheShotgun(1000, 7);
    EXPECT_EQ(View().priceText->text, "<sprite index=0> 5");
    // Both currencies use the same tag, index 0, so the text alone can't tell them apart: the
    // sprite asset decides which icon is drawn.
    EXPECT_EQ(View().priceText->spriteAsset, View().hardCurrencySpriteAsset);
    const engine::ui::Color* tint = engine::ui::Text::SpriteAssetTint(View().hardCurrencySpriteAsset);
    ASSERT_NE(tint, nullptr) << "drawn in the hard currency's tint, not as a coin";
    EXPECT_EQ(*tint, CurrencyUIInfo::TypeTint(CurrencyType::Hard));
    ASSERT_TRUE(engine::ui::TapButton("UpgradeButton"));
    EXPECT_EQ(Balance(CurrencyType::Hard), 2);
    EXPECT_EQ(Balance(CurrencyType::Soft), 1000);
    EXPECT_EQ(ShotgunLevel(), 1);
    EXPECT_EQ(View().priceText->spriteAsset, View().softCurrencySpriteAsset) << "the next level costs coins";
}

// The shipped flamethrower is upgraded with hard currency (5, then 10) although its levels also carry
// coin prices: this popup asks what the upgrade popup asks, never coins for it.
TEST_F(NewWeaponPopupTest, AHardCurrencyWeaponIsUpgradedWithHardCurrencyHereToo) {
    WeaponInfo* flamethrower = nullptr;
    for (WeaponInfo* w : Get<PlayerOptions>().Weapons)
        if (w->Id == "flamethrower") flamethrower = w;
    ASSERT_TRUE(flamethrower && flamethrower->UpgradeWithHard());
    ASSERT_NE(flamethrower->Levels()[0].UpradeToNextCost, 0) << "the data this guards against";
    // The save entry starts at level index 0, whose hard price is 5. The wallet of 12 covers that
    // and leaves 7, which is short of the 10 for the next level.
    Get<DataManager>().GetSaveInfo().SavedWeaponInfos->push_back({"flamethrower", 0, false});
    auto& wallet = Get<CurrencyManager>();
    wallet.Currencies[CurrencyType::Soft] = 1000;
    wallet.Currencies[CurrencyType::Hard] = 12;
    Get<ViewsManager>().ShowDialogPopup(SceneViewType::NewWeaponPopup,
                                        static_cast<const WeaponInfo*>(flamethrower));
    for (int i = 0; i < 120 && !(Popup() && View().IsShown()); ++i)
        engine.StepFrames(1);
    ASSERT_TRUE(Popup() && View().IsShown());
    StepSeconds(1.9f);
    EXPECT_EQ(View().priceText->text, "<sprite index=0> 5");
    EXPECT_EQ(View().priceText->spriteAsset, View().hardCurrencySpriteAsset);
    ASSERT_TRUE(engine::ui::TapButton("UpgradeButton"));
    EXPECT_EQ(Balance(CurrencyType::Soft), 1000) << "no coins for a hard-currency weapon";
    EXPECT_EQ(Balance(CurrencyType::Hard), 7);
    EXPECT_EQ(View().priceText->text, "<sprite index=0> 10");
    ASSERT_TRUE(engine::ui::TapButton("UpgradeButton"));
    EXPECT_EQ(Balance(CurrencyType::Soft), 1000);
    EXPECT_EQ(Balance(CurrencyType::Hard), 7) << "10 is short: nothing taken";
    const ShowShopPopupModel* shop = QueuedShop();
    ASSERT_NE(shop, nullptr);
    // The shop opens at the currency that ran short, even with 1000 coins in the wallet.
    EXPECT_EQ(shop->StartPointType, ScrollStartPointType::HardCurrency);
}

TEST_F(NewWeaponPopupTest, TheLastLevelShowsTheMaximumAndSellsNothing) {
    const int last = static_cast<int>(Shotgun().Levels().size()) - 1;
    Get<DataManager>().GetSaveInfo().SavedWeaponInfos->push_back({"shotgun", last, false});
    // The hero already owns the weapon, so the popup is asked for directly. Balances this large
    // rule out a lack of money as the reason why nothing is sold.
    LevelUpToTheShotgun(100000, 100000, true);
    EXPECT_TRUE(View().maxUpgradeBody->activeSelf());
    EXPECT_FALSE(View().defaultUpgradeBody->activeSelf());
    // Called past the hidden button, so the refusal has to come from ProcessUpgrade() itself.
    Popup()->ProcessUpgrade(); // a press that still arrives
    EXPECT_EQ(Balance(CurrencyType::Soft), 100000);
    EXPECT_EQ(Balance(CurrencyType::Hard), 100000);
    EXPECT_EQ(ShotgunLevel(), last);
    EXPECT_EQ(QueuedShop(), nullptr);

    View().UpdateStats(Shotgun(), last + 5);
    EXPECT_TRUE(View().maxUpgradeBody->activeSelf()) << "an index past the list reads as the last level";
}

TEST_F(NewWeaponPopupTest, EquipPutsTheWeaponInTheHerosHands) {
    LevelUpToTheShotgun(0, 0);
    ASSERT_TRUE(engine::ui::TapButton("EquipButton"));
    // The first tap takes the button out of reach, so a double tap can't equip twice.
    EXPECT_FALSE(engine::ui::TapButton("EquipButton"));
    EXPECT_EQ(Get<DataManager>().GetSaveInfo().SelectedWeaponId, "shotgun");
    auto* hero = engine.FindObjectOfType<PlayerCharacterView>();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->CurrentWeaponInfo(), nullptr);
    EXPECT_EQ(hero->CurrentWeaponInfo()->Id, "shotgun");
    StepSeconds(0.5f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(Get<ViewsManager>().IsDialogQueueEmpty());
}

// The popup's scene is built anew at each opening, but its name, description, price and picture are written into
// the same kept buffers every time (an opening takes no new memory for them), with the same texts.
TEST_F(NewWeaponPopupTest, EachOpeningWritesItsTextsIntoTheSameKeptBuffers) {
    std::vector<const char*> buffers;
    for (int opening = 0; opening < 2; ++opening) {
        // The second opening passes owned, because the level-up of the first already gave the hero
        // the shotgun.
        LevelUpToTheShotgun(0, 0, opening > 0);
        const NewWeaponPopupView& view = View();
        EXPECT_EQ(view.weaponNameText->text, "Shotgun");
        EXPECT_EQ(view.weaponDescriptionText->text, Shotgun().Description);
        EXPECT_EQ(view.priceText->text.rfind("<sprite index=0> ", 0), 0u) << view.priceText->text;
        std::vector<const char*> now;
        for (const engine::ui::Text* text : {view.weaponNameText, view.weaponDescriptionText, view.priceText}) {
            // A capacity of 64 is more than a std::string keeps inside itself, so data() points at
            // separately held memory and comparing addresses across two scenes means something.
            EXPECT_GE(text->text.capacity(), 64u) << "a kept buffer, not the text's own";
            now.push_back(text->text.data());
        }
        EXPECT_GE(view.weaponImage->sprite.capacity(), 64u);
        now.push_back(view.weaponImage->sprite.data());
        if (opening > 0) {
            EXPECT_EQ(now, buffers);
        }
        buffers = now;
        ASSERT_TRUE(engine::ui::TapButton("CloseButton"));
        StepSeconds(0.5f);
        // The old scene has to be gone before the next opening; otherwise equal addresses could
        // simply come from the same objects.
        ASSERT_EQ(Popup(), nullptr) << "the scene went";
    }
}

TEST_F(NewWeaponPopupTest, WithoutItsWeaponThePopupLogsAndCloses) {
    Get<ViewsManager>().ShowDialogPopup(SceneViewType::NewWeaponPopup);
    StepSeconds(1.f);
    EXPECT_EQ(engine::Log::Count("NewWeaponPopupMediator -> WeaponInfo is NULL!"), 1u);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(Get<ViewsManager>().IsDialogQueueEmpty());
    // Even this early way out must let the game run again.
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

} // namespace
