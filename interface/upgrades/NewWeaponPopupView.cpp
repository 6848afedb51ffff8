/*
 * Fills the popup from a weapon record and turns button presses into events; it reads the balance
 * but never spends it. UpdatePanel writes what belongs to the weapon itself and UpdateStats what
 * depends on its level, so after an upgrade the second alone is run again. Show switches the
 * buttons off and starts a coroutine that brings them back. The long-lived text buffers come from
 * Rooms(), shared by each instance of the view.
 */
#include "interface/upgrades/NewWeaponPopupView.h"

#include <algorithm>

#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"

namespace {
// The popup's scene is built anew at each opening: the weapon's name, description and picture and the
// price are written into buffers taken when the program starts, and handed back when the scene goes.
struct PopupRooms {
    engine::ui::StringRoom name{128}, description{512}, picture{128}, price{64};
};
PopupRooms& Rooms() {
    static auto* rooms = new PopupRooms; // never destroyed: a text may go during static destruction
    return *rooms;
}
// Its initializer makes the first call to Rooms() during static initialization rather than at the
// first popup. Nothing reads the name, hence maybe_unused.
[[maybe_unused]] const PopupRooms& takenAtStart = Rooms();
} // namespace

void NewWeaponPopupView::Inject(di::Injector& in) {
    BaseScenePopupView::Inject(in);
    currency = &in.Get<CurrencyManager>();
}

void NewWeaponPopupView::Init() {
    BaseScenePopupView::Init();
    clicks.clear();
    // The inner lambda refers to the event itself, a member of this view, so the reference
    // outlives the call to wire. Presses made while the popup is hiding are dropped.
    auto wire = [this](engine::ui::Button* button, engine::Event<>& event) {
        if (button)
            clicks.emplace_back(button->onClick.AddListener([this, &event] {
                if (!IsHiding()) event.Invoke();
            }));
    };
    wire(equipButton, OnEquipButtonClick);
    wire(closeButton, OnCloseButtonClick);
    wire(upgradeButton, OnUpgradeButtonClick);
}

void NewWeaponPopupView::UpdatePanel(const WeaponInfo& weapon) {
    if (weaponNameText) {
        weaponNameText->UseRoom(Rooms().name);
        weaponNameText->text = weapon.Name;
    }
    if (weaponDescriptionText) {
        weaponDescriptionText->UseRoom(Rooms().description);
        weaponDescriptionText->text = weapon.Description;
    }
    if (weaponImage) {
        weaponImage->UseRoom(Rooms().picture);
        weaponImage->sprite = weapon.NewWeaponIcon;
    }
}

// A soft price of 0 means the level has no coin price. With a hard cost of 15, {Soft, 0} becomes
// {Hard, 15}, while {Soft, 200} passes unchanged. The mediator charges through this same function,
// so the price shown and the price taken agree.
WeaponUpgradePrice NewWeaponPopupView::Price(const WeaponInfo& weapon, const WeaponLevelInfo& record) {
    const WeaponUpgradePrice price = weapon.NextLevelPrice(record);
    if (price.Currency == CurrencyType::Soft && price.Amount == 0)
        return {CurrencyType::Hard, record.UpradeToNextCostHard};
    return price;
}

void NewWeaponPopupView::UpdateStats(const WeaponInfo& weapon, int levelIndex) {
    const WeaponLevelInfo* found = weapon.LevelAt(levelIndex);
    // With no record for the level, the popup keeps what it showed before.
    if (!found) return;
    const WeaponLevelInfo& record = *found;
    const WeaponUpgradePrice price = Price(weapon, record);
    const bool soft = price.Currency == CurrencyType::Soft;
    if (priceText) {
        priceText->spriteAsset = soft ? softCurrencySpriteAsset : hardCurrencySpriteAsset;
        priceText->UseRoom(Rooms().price);
        // The text is built in place: an amount of 250 gives "<sprite index=0> 250", the icon
        // coming from the sprite asset chosen above.
        priceText->text.assign("<sprite index=0> ").append(std::to_string(price.Amount)); // in the room
    }
    // A balance equal to the price is enough: 100 against 100 stays white, 99 turns red.
    const bool enough = currency->Balance(price.Currency) >= price.Amount;
    for (engine::ui::Text* text : {priceText, upgradeText}) {
        if (!text) continue;
        text->color = enough ? engine::ui::Color{1.f, 1.f, 1.f, 1.f} : engine::ui::Color{1.f, 0.f, 0.f, 1.f};
        text->font = enough ? enoughCurrencyMat : notenoughCurrencyMat;
    }
    // An index past the list reads as the last level.
    const bool atMax = weapon.IsLastLevel(std::max(levelIndex, 0));
    if (defaultUpgradeBody) defaultUpgradeBody->SetActive(!atMax);
    if (maxUpgradeBody) maxUpgradeBody->SetActive(atMax);
    for (auto& row : statTextInfos) {
        if (!row.Text) continue;
        auto stat = std::find_if(record.WeaponStats.begin(), record.WeaponStats.end(),
                                 [&](const WeaponStatInfo& s) { return s.Type == row.Type; });
        // A stat missing from this level's record leaves its row's text as it was.
        if (stat != record.WeaponStats.end()) row.Text->text = engine::ui::Format(row.Format, stat->Value);
    }
}

void NewWeaponPopupView::SetButtonsActive(bool active) {
    for (engine::ui::Button* button : {equipButton, upgradeButton, closeButton})
        if (button) button->gameObject().SetActive(active);
}

bool NewWeaponPopupView::AreButtonsShown() const {
    // The equip button answers for all three, which are switched together. It also counts as
    // hidden while a parent object is inactive.
    return equipButton && equipButton->gameObject().activeInHierarchy();
}

void NewWeaponPopupView::Show() {
    BaseScenePopupView::Show();
    SetButtonsActive(false);
    // A routine left from an earlier Show would bring the buttons back before the new pause is
    // over.
    StopCoroutine(buttonsRoutine);
    buttonsRoutine = StartCoroutine(ButtonsRoutine());
}

// The two waits add up: with the default 1.55 and 0.25 the buttons return after 1.8 seconds.
engine::Routine NewWeaponPopupView::ButtonsRoutine() {
    // Real time: the popup pauses the game.
    co_await engine::WaitForSecondsRealtime{buttonsDelay};
    // The publisher's extra-win ad (when its store-ad flag is on) opens here once the publisher layer exists.
    co_await engine::WaitForSecondsRealtime{buttonsDelayAfterAd};
    SetButtonsActive(true);
}
