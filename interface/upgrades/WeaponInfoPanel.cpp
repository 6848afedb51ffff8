/*
 * Paints one weapon's card and passes its clicks on as events carrying the card. Init binds the
 * weapon and has to come first; UpdatePanel then stores a snapshot and redraws the matching face
 * and the stat rows from it. SetUpUpgrade separately supplies the ticket state, which is
 * remembered, so the two may come in either order. Scene fields left null are skipped.
 */
#include "interface/upgrades/WeaponInfoPanel.h"

#include <algorithm>

#include "core/balance/WeaponInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "interface/upgrades/WeaponStatPanel.h"
#include "sdk/ads/AdsSdk.h"

namespace {
void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
// Serves components; a GameObject pointer takes the overload above, because a non-template wins an
// equal match.
template <class C> void SetActive(C* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}
// A missing level or a stat the level does not list reads as 0.
float StatValue(const WeaponLevelInfo* level, WeaponStatType type) {
    if (!level) return 0.f;
    for (const auto& stat : level->WeaponStats)
        if (stat.Type == type) return stat.Value;
    return 0.f;
}
std::string SpritePrice(int amount) {
    return "<sprite index=0> " + std::to_string(amount);
}
} // namespace

void WeaponInfoPanel::Init(const WeaponInfo& info) {
    // Only the address is kept, so the weapon info must outlive the card.
    weapon = &info;
    if (weaponIcon) weaponIcon->sprite = info.Icon;
    if (lockedWeaponIcon) lockedWeaponIcon->sprite = info.LockedIcon;
    if (weaponNameText) weaponNameText->text = info.Name;
    gameObject().SetName("WeaponPanel_" + info.Id);
    // Old connections go first, so a repeated Init does not raise each event twice per click.
    clicks.clear();
    auto wire = [this, &info](engine::ui::Button* button, engine::Event<WeaponInfoPanel&>& event) {
        if (!button) return;
        button->gameObject().SetName(button->gameObject().name() + "_" + info.Id);
        clicks.emplace_back(button->onClick.AddListener([this, &event] { event.Invoke(*this); }));
    };
    wire(selectButton, OnSelectClickSignal);
    // Video and coin buttons raise the same event, which carries only the card, so the listener
    // must work out how the upgrade is paid.
    wire(upgradeAdsButton, OnUpgradeClickSignal);
    wire(upgradeCoinsButton, OnUpgradeClickSignal);
    wire(upgradeHardButton, OnHardUpgradeClickSignal);
    wire(unlockWithHardButton, OnHardBuyClickSignal);
}

const WeaponLevelInfo* WeaponInfoPanel::CurrentLevel() const {
    return weapon ? weapon->LevelAt(snapshot.currentLevelNum) : nullptr;
}

bool WeaponInfoPanel::IsAtMaxLevel() const {
    // No weapon counts as the last level, which keeps callers from reaching through the null
    // pointer for a next level.
    return !weapon || weapon->IsLastLevel(snapshot.currentLevelNum);
}

void WeaponInfoPanel::UpdatePanel(const WeaponPanelUpdateInfo& info) {
    snapshot = info;
    SetActive(lockedPanel, info.isLocked);
    SetActive(unlockedPanel, !info.isLocked);
    if (info.isLocked) {
        if (unlockLevelText && weapon)
            unlockLevelText->text = engine::ui::Format(unlockLevelFormat, weapon->UnlockLevel());
        SetActive(lockedButtonGo, !info.isBuyWithHard);
        SetActive(unlockWithHardButton, info.isBuyWithHard);
        if (info.isBuyWithHard)
            PaintHardPrice(unlockWithHardText, unlockWithHardPriceText, weapon ? weapon->HardPrice() : 0);
    } else {
        UpdateSelectionMarks();
        UpdateUpgradeControl();
    }
    UpdateStatRows();
}

void WeaponInfoPanel::UpdateSelectionMarks() {
    // Exactly one state applies: selected, selected before, or new. With isSelected false and
    // wasSelected true, only unselectedObject shows.
    const bool isNew = !snapshot.isSelected && !snapshot.wasSelected;
    SetActive(selectedObject, snapshot.isSelected);
    SetActive(unselectedObject, !snapshot.isSelected && snapshot.wasSelected);
    SetActive(newObject, isNew);
    SetActive(newTextObject, isNew);
}

void WeaponInfoPanel::UpdateUpgradeControl() {
    // All faces go off first, so each branch below only has to switch its own on.
    SetActive(maxLevelObject, false);
    SetActive(upgradeAdsButton, false);
    SetActive(upgradeCoinsButton, false);
    SetActive(upgradeHardButton, false);
    const WeaponLevelInfo* level = CurrentLevel();
    if (IsAtMaxLevel() || !level) {
        SetActive(maxLevelObject, true);
        return;
    }
    const WeaponUpgradePrice price = weapon->NextLevelPrice(*level);
    if (price.Currency == CurrencyType::Hard) {
        // Shown whether or not the player can pay: only its colours say so.
        SetActive(upgradeHardButton, true);
        PaintHardPrice(upgradeWithHardText, upgradeWithHardPriceText, price.Amount);
    } else if (snapshot.isEnoughCurrency) {
        SetActive(upgradeCoinsButton, true);
        if (upgradeCostText) upgradeCostText->text = SpritePrice(price.Amount);
    } else {
        ShowVideoButton();
    }
}

// The video face: there only while a video is ready, or while tickets pay in its place.
void WeaponInfoPanel::ShowVideoButton() {
    SetActive(upgradeAdsButton, ticketsOn || sdk::AdsSdk::IsRewardedVideoAvailable());
}

// Mirrors the path by which UpdateUpgradeControl reaches the video face. SetUpUpgrade relies on it
// so as not to light that button over the coin, hard or MAX face; change the two together.
static bool IsVideoFace(const WeaponInfoPanel& card) {
    const auto& s = card.updateInfo();
    return !s.isLocked && !card.IsAtMaxLevel() && card.CurrentLevel() && card.weaponInfo() &&
           !card.weaponInfo()->UpgradeWithHard() && !s.isEnoughCurrency;
}

void WeaponInfoPanel::SetUpUpgrade(bool tickets, int price) {
    ticketsOn = tickets;
    SetActive(upgradeAdIcon, !tickets);
    SetActive(upgradeTicketsIcon, tickets);
    SetActive(ticketsPriceText, tickets);
    if (ticketsPriceText) ticketsPriceText->text = std::to_string(price);
    if (IsVideoFace(*this)) ShowVideoButton();
}

void WeaponInfoPanel::PaintHardPrice(engine::ui::Text* caption, engine::ui::Text* price, int amount) {
    // The snapshot's flag must refer to the currency of the price being painted.
    const bool enough = snapshot.isEnoughCurrency;
    for (engine::ui::Text* text : {caption, price}) {
        if (!text) continue;
        text->color = enough ? enoughHardTextColor : notEnoughHardTextColor;
        text->font = enough ? fontOnEnoughMoney : fontOnNotEnough;
    }
    if (price) price->text = SpritePrice(amount);
}

void WeaponInfoPanel::UpdateStatRows() {
    const WeaponLevelInfo* level = CurrentLevel();
    const bool atMax = IsAtMaxLevel();
    // A negative level number is treated as 0, so -1 previews level 1, while 2 previews level 3.
    const WeaponLevelInfo* next =
        atMax || !level ? nullptr : weapon->LevelAt(std::max(snapshot.currentLevelNum, 0) + 1);
    for (WeaponStatPanel* row : statPanels) {
        if (!row) continue;
        const float current = StatValue(level, row->type);
        // Without a next level the upcoming value is 0, so a current value of 12 hands the row a
        // gain of -12.
        const float upcoming = next ? StatValue(next, row->type) : 0.f;
        row->UpdateStats(current, upcoming - current, snapshot.isPlusValueAsPercent);
    }
}
