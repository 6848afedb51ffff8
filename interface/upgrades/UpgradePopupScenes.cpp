/*
 * Builds, in code, the node trees of the hero's upgrade popup and the new weapon popup, plus the
 * weapon card. Helpers create boxes, buttons and labels, and each part that changes later is
 * stored in a field of the view or component that fills it, so most texts start empty or as "0".
 * The upgrade popup gets only an empty container for cards; the card itself comes from a builder
 * registered by name, which must happen before a card is requested. Parts that stand in for each
 * other are stacked on one spot, and the code that fills them chooses which one shows.
 */
#include "interface/upgrades/UpgradePopupScenes.h"

#include <string>

#include "core/currency/CurrencyUIInfo.h"
#include "core/prefabs/EnumHelper.h"
#include "core/prefabs/Prefabs.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/popups/PopupLayout.h"
#include "interface/upgrades/NewWeaponPopupView.h"
#include "interface/upgrades/PlayerCharacterUI.h"
#include "interface/upgrades/PlayerUpgradePopupView.h"
#include "interface/upgrades/UpgradeStatsPanel.h"
#include "interface/upgrades/WeaponInfoPanel.h"
#include "interface/upgrades/WeaponStatPanel.h"

namespace {

using namespace popup_layout;

constexpr Color kCard{0.2f, 0.23f, 0.3f, 1.f};
constexpr Color kLockedCard{0.16f, 0.17f, 0.2f, 1.f};
constexpr Color kAdButton{0.2f, 0.55f, 0.95f, 1.f};
constexpr Color kHardButton{0.55f, 0.35f, 0.9f, 1.f};
constexpr Color kSelectButton{0.35f, 0.75f, 0.4f, 1.f};
constexpr Color kGain{0.45f, 0.95f, 0.45f, 1.f};
constexpr Color kMuted{0.7f, 0.72f, 0.78f, 1.f};
constexpr Color kTicket{0.85f, 0.25f, 0.55f, 1.f};
constexpr Color kGold{1.f, 0.85f, 0.3f, 1.f};
// The sprite sheets of the currency icons inside price texts (the new weapon popup names them too).
const std::string kSoftCurrencySheet = CurrencyUIInfo::TypeSpriteSheet(CurrencyType::Soft);
// Price strings for both currencies can use the same "<sprite index=0>" tag, so the sheet set on
// the text decides which icon appears.
const std::string kHardCurrencySheet = CurrencyUIInfo::TypeSpriteSheet(CurrencyType::Hard);

// Returns the object rather than its graphic, so callers can toggle it or hang labels on it.
GameObject* Box(const char* name, GameObject* parent, glm::vec2 size, glm::vec2 offset, Color color) {
    auto* o = Element(name, parent, {0.5f, 0.5f}, size, offset);
    Fill(o, color);
    return o;
}

// An effect that plays on demand on real time (the popups pause the game).
engine::ParticleSystem& Effect(const char* name, GameObject* parent) {
    auto* o = Element(name, parent, {0.5f, 0.5f}, {10.f, 10.f});
    auto& fx = o->AddComponent<engine::ParticleSystem>();
    fx.main.loop = false;
    fx.main.duration = 0.6f;
    fx.main.useUnscaledTime = true;
    // Nothing starts by itself: the effect does not play on awake, and its object stays inactive
    // until something activates it.
    fx.main.playOnAwake = false;
    o->SetActive(false);
    return fx;
}

// A weapon stat row: its name, the value and the gain, lined up left to right.
WeaponStatPanel& WeaponStatRow(GameObject* parent, const char* name, const char* caption, WeaponStatType type,
                               glm::vec2 offset) {
    // The width is exactly the three labels and two gaps: 170 + 90 + 100 + 2 * 10 = 380. Widening
    // a label means widening the row too.
    auto* row = Element(name, parent, {0.5f, 0.5f}, {380.f, 40.f}, offset);
    auto& group = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group.spacing = 10.f;
    // Labels keep their own widths; spare room stays at the right end instead of being spread
    // between them.
    group.childForceExpandWidth = false;
    group.childAlignment = engine::ui::TextAnchor::MiddleLeft;
    auto& panel = row->AddComponent<WeaponStatPanel>();
    panel.type = type;
    panel.layoutGroup = &group;
    Label(row, "Caption", caption, 30.f, {170.f, 40.f}, {0.f, 0.f}, kMuted).alignment =
        engine::ui::TextAnchor::MiddleLeft;
    // The layout group places children in creation order, so caption, value and gain must be made
    // in this sequence and need no offsets of their own.
    panel.currentValueText = &Label(row, "CurrentValue", "0", 32.f, {90.f, 40.f});
    panel.plusValueText = &Label(row, "PlusValue", "", 30.f, {100.f, 40.f}, {0.f, 0.f}, kGain);
    return panel;
}

// The card: child 0 is the unlocked face, whose child 1 is the upgrade control (the upgrade tutorial
// uncovers it); child 1 is the locked face; the stat rows show on both.
GameObject* BuildWeaponPanel(GameObject* parent) {
    auto* root = Element("WeaponPanel", parent, {0.5f, 0.5f}, {940.f, 250.f});
    Fill(root, kCard);
    // Kept inactive while the fields below are wired, and switched on as the last step, so the
    // card does not go live half built.
    root->SetActive(false);
    auto& card = root->AddComponent<WeaponInfoPanel>();

    auto* unlocked = Element("UnlockedPanel", root, {0.5f, 0.5f}, {940.f, 250.f});
    card.unlockedPanel = unlocked;
    card.weaponIcon =
        &Fill(Element("WeaponIcon", unlocked, {0.5f, 0.5f}, {170.f, 170.f}, {-360.f, 0.f}), kMuted);
    // Coins, video or tickets, hard price and MAX all sit at the centre of this control.
    // UpdateUpgradeControl turns all four off and then shows at most one.
    auto* control = Element("UpgradeControl", unlocked, {0.5f, 0.5f}, {270.f, 110.f}, {320.f, -55.f});
    auto& coins = MakeButton(control, "UpgradeCoinsButton", {260.f, 100.f}, {0.f, 0.f}, kPaidButton);
    card.upgradeCoinsButton = &coins;
    Label(&coins.gameObject(), "Caption", "Upgrade", 30.f, {240.f, 40.f}, {0.f, 22.f}, kDarkText);
    card.upgradeCostText =
        &Label(&coins.gameObject(), "CostText", "", 32.f, {240.f, 44.f}, {0.f, -22.f}, kDarkText);
    auto& ad = MakeButton(control, "UpgradeAdsButton", {260.f, 100.f}, {0.f, 0.f}, kAdButton);
    card.upgradeAdsButton = &ad;
    Label(&ad.gameObject(), "Caption", "Upgrade", 30.f, {160.f, 40.f}, {-40.f, 0.f});
    // The AD box and the ticket pair share the button's right end, so SetUpUpgrade shows one or
    // the other. The ticket icon ends at 62 + 22 = 84, just where its price label starts (104 -
    // 20).
    card.upgradeAdIcon = Box("AdIcon", &ad.gameObject(), {70.f, 50.f}, {80.f, 0.f}, {0.1f, 0.3f, 0.7f, 1.f});
    Label(card.upgradeAdIcon, "AdLabel", "AD", 28.f, {70.f, 50.f});
    card.upgradeTicketsIcon = Box("TicketsIcon", &ad.gameObject(), {44.f, 44.f}, {62.f, 0.f}, kTicket);
    card.ticketsPriceText =
        &Label(&ad.gameObject(), "TicketsPriceText", "0", 30.f, {40.f, 44.f}, {104.f, 0.f});
    auto& hard = MakeButton(control, "UpgradeHardButton", {260.f, 100.f}, {0.f, 0.f}, kHardButton);
    card.upgradeHardButton = &hard;
    card.upgradeWithHardText =
        &Label(&hard.gameObject(), "Caption", "Upgrade", 30.f, {240.f, 40.f}, {0.f, 22.f});
    card.upgradeWithHardPriceText =
        &Label(&hard.gameObject(), "PriceText", "", 32.f, {240.f, 44.f}, {0.f, -22.f});
    // Without this sheet the tag in the price would not be tied to the hard currency's icon.
    card.upgradeWithHardPriceText->spriteAsset = kHardCurrencySheet;
    card.maxLevelObject = Element("MaxLevel", control, {0.5f, 0.5f}, {260.f, 100.f});
    Label(card.maxLevelObject, "Caption", "MAX", 44.f, {260.f, 100.f}, {0.f, 0.f}, kGold);
    auto& select = MakeButton(unlocked, "SelectButton", {260.f, 80.f}, {320.f, 65.f}, kSelectButton);
    card.selectButton = &select;
    Label(&select.gameObject(), "Caption", "Select", 34.f, {240.f, 70.f}, {0.f, 0.f}, kDarkText);
    // Over the select button, which it hides and shields while the weapon is in the hero's hands.
    card.selectedObject = Box("SelectedObject", unlocked, {264.f, 84.f}, {320.f, 65.f}, kCard);
    Label(card.selectedObject, "Caption", "Equipped", 34.f, {260.f, 80.f}, {0.f, 0.f}, kSelectButton);
    // Has no graphic here; it only gives UpdateSelectionMarks an object to switch for a weapon
    // that was selected before.
    card.unselectedObject = Element("UnselectedObject", unlocked, {0.5f, 0.5f}, {10.f, 10.f}, {190.f, 100.f});
    card.newObject = Box("NewObject", unlocked, {90.f, 40.f}, {-400.f, 95.f}, {0.95f, 0.3f, 0.3f, 1.f});
    // A sibling of the red box, not its child, so hiding the box does not hide the text: the card
    // toggles both. It is created second to be drawn on top.
    card.newTextObject = &Label(unlocked, "NewText", "NEW", 28.f, {90.f, 40.f}, {-400.f, 95.f}).gameObject();

    // As large as the card, so its darker fill covers the root's own colour while the weapon is
    // locked.
    auto* locked = Element("LockedPanel", root, {0.5f, 0.5f}, {940.f, 250.f});
    Fill(locked, kLockedCard);
    card.lockedPanel = locked;
    card.lockedWeaponIcon =
        &Fill(Element("LockedWeaponIcon", locked, {0.5f, 0.5f}, {170.f, 170.f}, {-360.f, 0.f}),
              {0.3f, 0.3f, 0.33f, 1.f});
    // A plain box without a button, so it takes no clicks. It shares its place with the hard
    // currency button below, and isBuyWithHard picks which of the two a locked card shows.
    card.lockedButtonGo = Box("LockedButton", locked, {260.f, 100.f}, {320.f, 0.f}, {0.3f, 0.3f, 0.33f, 1.f});
    card.unlockLevelText = &Label(card.lockedButtonGo, "UnlockLevelText", "", 32.f, {250.f, 90.f});
    card.unlockLevelFormat = "Unlocks at level {0}";
    auto& unlockHard = MakeButton(locked, "UnlockWithHardButton", {260.f, 100.f}, {320.f, 0.f}, kHardButton);
    card.unlockWithHardButton = &unlockHard;
    card.unlockWithHardText =
        &Label(&unlockHard.gameObject(), "Caption", "Buy", 30.f, {240.f, 40.f}, {0.f, 22.f});
    card.unlockWithHardPriceText =
        &Label(&unlockHard.gameObject(), "PriceText", "", 32.f, {240.f, 44.f}, {0.f, -22.f});
    card.unlockWithHardPriceText->spriteAsset = kHardCurrencySheet;

    // Name and stat rows hang on the root and are created after both faces, so they are drawn over
    // whichever face is on.
    card.weaponNameText = &Label(root, "WeaponName", "", 40.f, {380.f, 50.f}, {-20.f, 95.f});
    card.weaponNameText->alignment = engine::ui::TextAnchor::MiddleLeft;
    // Rows are 40 high and 45 apart; the last one ends at -90 - 20 = -110, inside the card's lower
    // edge at -125. Across, they span -210 to 170, between the icon (up to -275) and the upgrade
    // control (from 185).
    card.statPanels = {
        &WeaponStatRow(root, "DamageRow", "Damage", WeaponStatType::Damage, {-20.f, 45.f}),
        &WeaponStatRow(root, "RateRow", "Rate", WeaponStatType::ShootingRate, {-20.f, 0.f}),
        &WeaponStatRow(root, "RangeRow", "Range", WeaponStatType::Distance, {-20.f, -45.f}),
        &WeaponStatRow(root, "LuckyRow", "Lucky hit", WeaponStatType::LuckyHitChance, {-20.f, -90.f}),
    };
    card.notEnoughHardTextColor = {1.f, 0.35f, 0.35f, 1.f};
    root->SetActive(true);
    return root;
}

// Columns are fixed by offset here, with no layout group, so hiding the gain moves nothing. In a
// row reaching from -260 to 260, the caption ends at -40, the value spans -15 to 115 and the gain
// 120 to 260.
PlayerUpgradeStatsPanel& PlayerStatRow(GameObject* parent, const char* name, const char* caption,
                                       PlayerStatsType type, float y) {
    auto* row = Element(name, parent, {0.5f, 0.5f}, {520.f, 60.f}, {230.f, y});
    auto& panel = row->AddComponent<PlayerUpgradeStatsPanel>();
    panel.type = type;
    Label(row, "Caption", caption, 36.f, {220.f, 60.f}, {-150.f, 0.f}, kMuted).alignment =
        engine::ui::TextAnchor::MiddleLeft;
    panel.currentValueText = &Label(row, "CurrentValue", "0", 40.f, {130.f, 60.f}, {50.f, 0.f});
    panel.plusValueText = &Label(row, "PlusValue", "", 36.f, {140.f, 60.f}, {190.f, 0.f}, kGain);
    return panel;
}

// The hero's preview: his body, one item per stage above the first around it, a weapon per weapon id,
// the back items, and the upgrade effects.
PlayerCharacterUI& BuildPreview(GameObject* panel) {
    auto* root = Element("PlayerCharacterUI", panel, {0.5f, 0.5f}, {360.f, 440.f}, {-280.f, 470.f});
    Fill(root, {0.1f, 0.11f, 0.15f, 1.f});
    auto& ui = root->AddComponent<PlayerCharacterUI>();
    // Creation order is paint order: back items come first, then body and head, then worn items
    // and weapons in front.
    ui.defaultBackItem = Box("DefaultBackItem", root, {150.f, 220.f}, {0.f, 10.f}, {0.35f, 0.3f, 0.25f, 1.f});
    ui.flagBackItem = Box("FlagBackItem", root, {60.f, 300.f}, {-90.f, 40.f}, {0.9f, 0.2f, 0.2f, 1.f});
    ui.flagBackItem->SetActive(false);
    Box("Body", root, {120.f, 240.f}, {0.f, -20.f}, {0.95f, 0.75f, 0.55f, 1.f});
    Box("Head", root, {90.f, 90.f}, {0.f, 150.f}, {0.95f, 0.75f, 0.55f, 1.f});
    ui.wearingObjects = Element("WearingObjects", root, {0.5f, 0.5f}, {360.f, 440.f});
    // Items alternate left and right while stepping down by 38: i = 0 lands at (-150, 180), i = 1
    // at (150, 142), i = 10 at (-150, -200). The last one's lower edge is -218, just inside the
    // container's -220, so a twelfth would stick out.
    for (int i = 0; i < 11; ++i) {
        const std::string name = "StageItem" + std::to_string(i + 1);
        const float x = i % 2 == 0 ? -150.f : 150.f;
        Box(name.c_str(), ui.wearingObjects, {36.f, 36.f}, {x, 180.f - 38.f * static_cast<float>(i)},
            {0.3f + 0.06f * static_cast<float>(i), 0.6f, 0.95f - 0.05f * static_cast<float>(i), 1.f});
    }
    const struct {
        const char* id;
        glm::vec2 size;
        Color color;
    } weapons[] = {{"pistol", {70.f, 40.f}, {0.4f, 0.4f, 0.45f, 1.f}},
                   {"shotgun", {150.f, 34.f}, {0.55f, 0.4f, 0.25f, 1.f}},
                   {"rifle", {190.f, 30.f}, {0.3f, 0.35f, 0.3f, 1.f}},
                   {"flamethrower", {170.f, 50.f}, {0.85f, 0.4f, 0.15f, 1.f}}};
    // Each object is stored with its weapon id, so an id absent from the table has no object in
    // the preview. All are created at the same hand position and left active; choosing among them
    // is up to PlayerCharacterUI.
    for (const auto& w : weapons) {
        const std::string name = std::string("Weapon_") + w.id;
        ui.weaponObjects.push_back({w.id, Box(name.c_str(), root, w.size, {70.f, -40.f}, w.color)});
    }
    ui.animator = &root->AddComponent<engine::Animator>();
    ui.upgradeFx = &Effect("UpgradeFx", root);
    ui.weaponUpgradeFx = &Effect("WeaponUpgradeFx", root);
    return ui;
}

} // namespace

// Registers the builder under the enum's description, so that text is the name by which a card has
// to be requested.
void RegisterWeaponPanelTemplate() {
    engine::Resources::RegisterTemplate(EnumHelper::ToDescription(Prefabs::WeaponPanel), BuildWeaponPanel);
    // Hard prices must not read as coins.
    CurrencyUIInfo::RegisterSpriteSheetTints();
}

void BuildUpgradePlayerPopupScene(engine::Scene&) {
    PopupFrame frame = BuildFrame("UpgradePlayerPopup", "Upgrades", kGold, {1000.f, 1800.f});
    auto& view = AttachView<PlayerUpgradePopupView>(frame);
    view.openSound = SoundType::UpgradePlayerPopupShow;
    GameObject* panel = frame.panel;
    view.closeButton = &MakeButton(panel, "CloseButton", {110.f, 110.f}, {420.f, 820.f}, kNoThanks);
    Label(&view.closeButton->gameObject(), "Caption", "X", 60.f, {110.f, 110.f}, {0.f, 0.f}, kDarkText);

    view.playerUI = &BuildPreview(panel);
    Label(panel, "StageCaption", "Hero", 44.f, {520.f, 60.f}, {230.f, 660.f});
    // Rows are 60 high and 70 apart, which leaves a gap of 10 between them.
    view.statsPanels = {&PlayerStatRow(panel, "HpRow", "Health", PlayerStatsType::HP, 590.f),
                        &PlayerStatRow(panel, "SpeedRow", "Speed", PlayerStatsType::Speed, 520.f),
                        &PlayerStatRow(panel, "RecoveryRow", "Recovery", PlayerStatsType::Recovery, 450.f)};

    // This button and the ad button below fill the same rectangle, so the view has to keep one of
    // them hidden.
    auto& coins = MakeButton(panel, "UpgradeStageCoinsButton", {250.f, 110.f}, {230.f, 340.f}, kPaidButton);
    view.levelUpgradeWithCoinsButton = &coins;
    Label(&coins.gameObject(), "Caption", "Upgrade", 32.f, {240.f, 44.f}, {0.f, 24.f}, kDarkText);
    view.upgradeCoinsText =
        &Label(&coins.gameObject(), "CostText", "", 34.f, {240.f, 50.f}, {0.f, -24.f}, kDarkText);
    view.upgradeCoinsTextFormat = "<sprite index=0> {0}";
    auto& ad = MakeButton(panel, "UpgradeStageAdButton", {250.f, 110.f}, {230.f, 340.f}, kAdButton);
    view.levelUpgradeWithAdButton = &ad;
    Label(&ad.gameObject(), "Caption", "Upgrade", 32.f, {160.f, 44.f}, {-40.f, 0.f});
    view.rewardedUpgrade =
        Box("RewardedUpgrade", &ad.gameObject(), {70.f, 50.f}, {80.f, 0.f}, {0.1f, 0.3f, 0.7f, 1.f});
    Label(view.rewardedUpgrade, "AdLabel", "AD", 28.f, {70.f, 50.f});
    // Groups the ticket icon and its price under one object, so a single switch swaps both against
    // the AD box. The weapon card holds them as separate fields instead.
    view.ticketsUpgrade =
        Element("TicketsUpgrade", &ad.gameObject(), {0.5f, 0.5f}, {100.f, 50.f}, {75.f, 0.f});
    Box("TicketIcon", view.ticketsUpgrade, {44.f, 44.f}, {-20.f, 0.f}, kTicket);
    view.priceText = &Label(view.ticketsUpgrade, "PriceText", "0", 32.f, {40.f, 44.f}, {26.f, 0.f});

    // Room for four cards: 4 * 250 + 3 * 20 = 1060 of 1100. A fifth would need 1330 and run past
    // the container. Its top edge, -300 + 550 = 250, meets the lower edge of the preview.
    auto* container = Element("WeaponPanels", panel, {0.5f, 0.5f}, {940.f, 1100.f}, {0.f, -300.f});
    auto& list = container->AddComponent<engine::ui::VerticalLayoutGroup>();
    list.spacing = 20.f;
    list.childAlignment = engine::ui::TextAnchor::UpperCenter;
    // With both expansions off, cards keep their own size and stack from the top, however few
    // there are.
    list.childForceExpandWidth = false;
    list.childForceExpandHeight = false;
    view.panelsContainer = container;
    // Activated last, once every field of the view is set.
    frame.root->SetActive(true);
}

void BuildNewWeaponPopupScene(engine::Scene&) {
    PopupFrame frame = BuildFrame("NewWeaponPopup", "New weapon!", kGold, {900.f, 1400.f});
    auto& view = AttachView<NewWeaponPopupView>(frame);
    // The popup has a single price text, so the view receives both sheets instead of the text
    // being bound to one, as the card's hard prices are.
    view.softCurrencySpriteAsset = kSoftCurrencySheet;
    view.hardCurrencySpriteAsset = kHardCurrencySheet;
    GameObject* panel = frame.panel;
    view.weaponNameText = &Label(panel, "WeaponName", "", 64.f, {820.f, 90.f}, {0.f, 460.f});
    view.weaponImage =
        &Fill(Element("WeaponImage", panel, {0.5f, 0.5f}, {360.f, 260.f}, {0.f, 260.f}), kMuted);
    view.weaponDescriptionText =
        &Label(panel, "WeaponDescription", "", 38.f, {820.f, 70.f}, {0.f, 90.f}, kMuted);
    // The number format sits inside the placeholder and keeps at most two decimals: 12.5 gives
    // "Damage: 12.5" and 3 gives "Damage: 3".
    const struct {
        WeaponStatType type;
        const char* format;
        float y;
    } rows[] = {{WeaponStatType::Damage, "Damage: {0:0.##}", 10.f},
                {WeaponStatType::ShootingRate, "Rate: {0:0.##}", -50.f},
                {WeaponStatType::Distance, "Range: {0:0.##}", -110.f},
                {WeaponStatType::LuckyHitChance, "Lucky hit: {0:0.##}", -170.f}};
    for (const auto& row : rows) {
        // The name ends in the enum's number, so it stays unique as long as no type appears twice
        // in the table.
        const std::string name = std::string("Stat") + std::to_string(static_cast<int>(row.type));
        view.statTextInfos.push_back(
            {row.type, row.format, &Label(panel, name.c_str(), "", 40.f, {600.f, 56.f}, {0.f, row.y})});
    }
    // Shares its rectangle with the max level body below; the two are alternatives. The equip
    // button lies outside both, so switching them does not affect it.
    view.defaultUpgradeBody =
        Element("DefaultUpgradeBody", panel, {0.5f, 0.5f}, {820.f, 130.f}, {0.f, -300.f});
    view.upgradeButton =
        &MakeButton(view.defaultUpgradeBody, "UpgradeButton", {420.f, 120.f}, {0.f, 0.f}, kPaidButton);
    // Caption and price split the button without overlapping: the caption spans -200 to 20, the
    // price 20 to 200.
    view.upgradeText =
        &Label(&view.upgradeButton->gameObject(), "Caption", "Upgrade", 40.f, {220.f, 100.f}, {-90.f, 0.f});
    view.priceText =
        &Label(&view.upgradeButton->gameObject(), "PriceText", "", 40.f, {180.f, 100.f}, {110.f, 0.f});
    view.maxUpgradeBody = Element("MaxUpgradeBody", panel, {0.5f, 0.5f}, {820.f, 130.f}, {0.f, -300.f});
    Label(view.maxUpgradeBody, "Caption", "Max level", 48.f, {820.f, 120.f}, {0.f, 0.f}, kGold);
    view.equipButton = &MakeButton(panel, "EquipButton", {520.f, 140.f}, {0.f, -470.f}, kSelectButton);
    Label(&view.equipButton->gameObject(), "Caption", "Equip", 56.f, {500.f, 130.f}, {0.f, 0.f}, kDarkText);
    view.closeButton = &MakeButton(panel, "CloseButton", {110.f, 110.f}, {370.f, 620.f}, kNoThanks);
    Label(&view.closeButton->gameObject(), "Caption", "X", 60.f, {110.f, 110.f}, {0.f, 0.f}, kDarkText);
    frame.root->SetActive(true);
}
