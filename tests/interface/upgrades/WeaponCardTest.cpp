// The weapon card and its stat rows, built from the game's own card template: each snapshot gives one
// face, and the rows show the gain of the next level.
#include <gtest/gtest.h>

#include "core/currency/CurrencyUIInfo.h"
#include "core/prefabs/EnumHelper.h"
#include "core/prefabs/Prefabs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interface/upgrades/UpgradePopupScenes.h"
#include "interface/upgrades/UpgradeStatsPanel.h"
#include "interface/upgrades/WeaponInfoPanel.h"
#include "interface/upgrades/WeaponStatPanel.h"
#include "sdk/ads/AdsSdk.h"
#include "support/TestWeaponInfo.h"

namespace {

// Checks the card without booting the game: a bare engine, one card made from the registered
// template and a weapon with three invented levels. A test hands the card a snapshot through
// UpdatePanel(), settles the ads or ticket side with SetUpUpgrade(), and reads which objects are
// active and what their texts say. The weapon's balance data is shared with the card, so a change
// to it shows at the next UpdatePanel(). The last test needs no card and wires a single stat row
// by hand.
bool On(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}
// Components are asked through the object they sit on. For a GameObject pointer both overloads fit
// equally well, and the plain function above is then preferred to the template.
template <class C> bool On(const C* c) {
    return c && c->gameObject().activeInHierarchy();
}

class WeaponCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ads state is static and shared between tests, so it is cleared before and after each
        // of them.
        sdk::AdsSdk::Reset();
        // Has to come before Instantiate(), which finds the card by its prefab name.
        RegisterWeaponPanelTemplate();
        // Three levels: 10 -> 12 -> 15 damage; 40 and 64 coins, or 5 and 10 hard, to the next.
        weapon = MakeWeaponInfo("pistol", WeaponType::Pistol,
                                {{10, 2, 6, 0.05f}, {12, 2.1f, 6.25f, 0.06f}, {15, 2.2f, 6.5f, 0.07f}});
        weapon->Name = "Pistol";
        // An entry holds the cost of leaving that level: levels[0] pays for going from index 0 to
        // 1. The third level gets no price because nothing follows it.
        auto& levels = weapon->BalanceInfo->Levels;
        levels[0].UpradeToNextCost = 40;
        levels[0].UpradeToNextCostHard = 5;
        levels[1].UpradeToNextCost = 64;
        levels[1].UpradeToNextCostHard = 10;
        weapon->BalanceInfo->HardPrice = 30;
        weapon->BalanceInfo->UnlockLevel = 3;
        auto* o = engine::Resources::Instantiate(EnumHelper::ToDescription(Prefabs::WeaponPanel));
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use card
        // without checking it.
        ASSERT_NE(o, nullptr);
        card = o->GetComponent<WeaponInfoPanel>();
        ASSERT_NE(card, nullptr);
        card->Init(*weapon);
    }
    void TearDown() override { sdk::AdsSdk::Reset(); }

    // The one upgrade face on show.
    std::string Face() const {
        // Faces shown together are joined, for example "coins+video", so a second face showing by
        // mistake fails the comparison and is named in the message.
        std::string face;
        auto add = [&](bool on, const char* name) {
            if (on) face += face.empty() ? name : std::string("+") + name;
        };
        add(On(card->maxLevelObject), "max");
        add(On(card->upgradeHardButton), "hard");
        add(On(card->upgradeCoinsButton), "coins");
        add(On(card->upgradeAdsButton), "video");
        add(On(card->unlockWithHardButton), "buyHard");
        add(On(card->lockedButtonGo), "locked");
        return face.empty() ? "none" : face;
    }
    WeaponStatPanel& Row(WeaponStatType type) {
        for (auto* row : card->statPanels)
            if (row->type == type) return *row;
        throw std::runtime_error("no row");
    }

    // A member, so it exists before SetUp() creates the card. card is a plain pointer to a
    // component living among the engine's objects; the fixture doesn't delete it.
    engine::Engine engine;
    std::unique_ptr<WeaponInfo> weapon;
    WeaponInfoPanel* card = nullptr;
};

TEST_F(WeaponCardTest, EachSnapshotShowsOneFace) {
    struct Case {
        const char* what;
        // In order, the values mean locked, enough to pay, selected, selected before, gains in
        // percent, for sale for hard currency, and the level index.
        WeaponPanelUpdateInfo info;
        bool hardWeapon, videoReady, tickets;
        const char* face;
    } cases[] = {
        {"enough coins", {false, true, true, true, false, false, 0}, false, false, false, "coins"},
        {"short, a video ready", {false, false, true, true, false, false, 0}, false, true, false, "video"},
        {"short, no video, no tickets: nothing to press",
         {false, false, true, true, false, false, 0},
         false,
         false,
         false,
         "none"},
        {"short, tickets pay whatever the video",
         {false, false, true, true, false, false, 1},
         false,
         false,
         true,
         "video"},
        {"last level", {false, true, true, true, false, false, 2}, false, true, true, "max"},
        {"a level index past the list is the last",
         {false, true, true, true, false, false, 7},
         false,
         true,
         true,
         "max"},
        {"hard weapon, enough", {false, true, true, true, false, false, 0}, true, false, false, "hard"},
        {"hard weapon, short: still the hard button",
         {false, false, true, true, false, false, 0},
         true,
         false,
         false,
         "hard"},
        {"locked", {true, false, false, false, false, false, 0}, false, true, true, "locked"},
        {"locked, for sale", {true, false, false, false, false, true, 0}, false, true, true, "buyHard"},
    };
    // With three levels the last index is 2, so 2 and 7 both give the maximum. A plain weapon that
    // is short changes to the ads button, which needs a ready video or tickets; a hard-currency
    // one keeps its button and leaves the shortage to the press.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The kind of weapon and the video state are set first, because the two calls below choose
        // the face from them.
        weapon->BalanceInfo->UpgradeWithHard = c.hardWeapon;
        sdk::AdsSdk::SetRewardedVideoAvailable(c.videoReady);
        card->UpdatePanel(c.info);
        card->SetUpUpgrade(c.tickets, 2);
        EXPECT_EQ(Face(), c.face);
        EXPECT_EQ(On(card->lockedPanel), c.info.isLocked);
        EXPECT_EQ(On(card->unlockedPanel), !c.info.isLocked);
    }
}

TEST_F(WeaponCardTest, PricesColoursAndTicketFace) {
    // Index 1 must show 64; 40 would mean that the card always reads the first level.
    card->UpdatePanel({false, true, true, true, false, false, 1});
    EXPECT_EQ(card->upgradeCostText->text, "<sprite index=0> 64") << "the cost of the card's own level";

    weapon->BalanceInfo->UpgradeWithHard = true;
    card->UpdatePanel({false, false, true, true, false, false, 0});
    EXPECT_EQ(card->upgradeWithHardPriceText->text, "<sprite index=0> 5");
    // The button stays when the balance is short, so the colour is what tells the player.
    EXPECT_EQ(card->upgradeWithHardPriceText->color, card->notEnoughHardTextColor);
    card->UpdatePanel({false, true, true, true, false, false, 0});
    EXPECT_EQ(card->upgradeWithHardPriceText->color, card->enoughHardTextColor);

    card->UpdatePanel({true, false, false, false, false, true, 0});
    EXPECT_EQ(card->unlockWithHardPriceText->text, "<sprite index=0> 30");
    // Both hard prices draw their icon from the hard currency's sheet, in its tint: never as a coin.
    for (engine::ui::Text* price : {card->upgradeWithHardPriceText, card->unlockWithHardPriceText}) {
        // The text begins with the sprite tag, so the first run is the icon and carries the sheet
        // it is drawn from.
        const auto runs = price->Runs();
        ASSERT_FALSE(runs.empty());
        const engine::ui::Color* tint = engine::ui::Text::SpriteAssetTint(runs[0].spriteAsset);
        ASSERT_NE(tint, nullptr) << price->gameObject().name();
        EXPECT_EQ(*tint, CurrencyUIInfo::TypeTint(CurrencyType::Hard));
    }
    card->UpdatePanel({true, false, false, false, false, false, 0});
    EXPECT_EQ(card->unlockLevelText->text, "Unlocks at level 3");

    // The card was last drawn locked, so its upgrade button is out of view as a whole.
    // activeSelf() still tells which of the two icons has been switched on.
    card->SetUpUpgrade(true, 2);
    EXPECT_TRUE(card->upgradeTicketsIcon->activeSelf());
    EXPECT_EQ(card->ticketsPriceText->text, "2");
    EXPECT_FALSE(card->upgradeAdIcon->activeSelf());
    card->SetUpUpgrade(false, 2);
    EXPECT_FALSE(card->upgradeTicketsIcon->activeSelf());
    EXPECT_TRUE(card->upgradeAdIcon->activeSelf());
}

TEST_F(WeaponCardTest, SelectionMarks) {
    // A weapon is new only while it has never been selected. One that was selected earlier and
    // then put down gets the unselected mark instead.
    struct Case {
        bool selected, wasSelected;
        bool selectedMark, unselectedMark, newMarks;
    } cases[] = {{true, true, true, false, false},
                 {false, true, false, true, false},
                 {false, false, false, false, true}};
    for (const auto& c : cases) {
        card->UpdatePanel({false, true, c.selected, c.wasSelected, false, false, 0});
        EXPECT_EQ(card->selectedObject->activeSelf(), c.selectedMark);
        EXPECT_EQ(card->unselectedObject->activeSelf(), c.unselectedMark);
        EXPECT_EQ(card->newObject->activeSelf(), c.newMarks);
        EXPECT_EQ(card->newTextObject->activeSelf(), c.newMarks);
    }
}

TEST_F(WeaponCardTest, RowsShowTheNextLevelsGainAndNoneAtTheLast) {
    card->UpdatePanel({false, true, true, true, false, false, 0});
    EXPECT_EQ(Row(WeaponStatType::Damage).currentValueText->text, "10");
    EXPECT_EQ(Row(WeaponStatType::Damage).plusValueText->text, "+2");
    EXPECT_TRUE(Row(WeaponStatType::Damage).plusValueText->gameObject().activeSelf());
    // 0.05 to 0.06: small gains keep their decimals.
    EXPECT_EQ(Row(WeaponStatType::LuckyHitChance).plusValueText->text, "+0.01");

    // The fifth value asks for percentages, measured from the current level: (15 - 12) / 12 = 25%.
    card->UpdatePanel({false, true, true, true, true, false, 1});
    EXPECT_EQ(Row(WeaponStatType::Damage).plusValueText->text, "+25%") << "12 -> 15 as a percent";

    card->UpdatePanel({false, true, true, true, false, false, 2});
    EXPECT_EQ(Row(WeaponStatType::Damage).currentValueText->text, "15");
    EXPECT_FALSE(Row(WeaponStatType::Damage).plusValueText->gameObject().activeSelf())
        << "no gain at the last level";
}

TEST(UpgradeStatRow, GainFormatsAndTheLastStage) {
    engine::Engine engine;
    auto* o = engine::GameObject::Create("Row");
    auto& row = o->AddComponent<PlayerUpgradeStatsPanel>();
    auto* current = engine::GameObject::Create("Current", o);
    auto* plus = engine::GameObject::Create("Plus", o);
    // The row writes to both texts in UpdatePanel(), so they are attached before the first call.
    row.currentValueText = &current->AddComponent<engine::ui::Text>();
    row.plusValueText = &plus->AddComponent<engine::ui::Text>();

    // The flag turns the gain into a share of the current value, 5 / 50 = 10%; without it, as in
    // the next call, the gain is printed as it is.
    row.UpdatePanel(50.f, 5.f, true);
    EXPECT_EQ(row.currentValueText->text, "50");
    EXPECT_EQ(row.plusValueText->text, "+10%");
    row.UpdatePanel(5.f, 0.15f, false);
    EXPECT_EQ(row.plusValueText->text, "+0.15");
    EXPECT_TRUE(plus->activeSelf());
    // A current value of 0 leaves nothing to divide by, so the row shows 0% even with a gain of 3.
    row.UpdatePanel(0.f, 3.f, true);
    EXPECT_EQ(row.plusValueText->text, "+0%") << "no percent of nothing";
    row.SetMaxLevelUpgraded(true);
    EXPECT_FALSE(plus->activeSelf());
    row.UpdatePanel(5.f, 0.0005f, false);
    EXPECT_FALSE(plus->activeSelf()) << "a gain at or below 0.001 hides";
}

} // namespace
