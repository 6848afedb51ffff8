/*
 * Turns presses on the upgrade screen into purchases. The buying methods check that the popup is
 * open and the purchase still applies, take the payment, and only then change the save and redraw
 * the view. When neither coins nor tickets pay, the purchase waits in currentRewardedAction until
 * the video's callback runs it. isStatsUpdated gathers the changes made during one visit, and Hide
 * announces them with a single signal.
 */
#include "interface/upgrades/PlayerUpgradePopupMediator.h"

#include "core/ads/AdsManager.h"
#include "core/analytics/EventsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/signals/Signals.h"
#include "core/sounds/SoundsManager.h"
#include "core/stats/StatsHelper.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "interface/upgrades/PlayerCharacterUI.h"
#include "interface/upgrades/WeaponInfoPanel.h"
#include "publisher/toolkit/YuansHTPanel.h"

namespace {
const std::string kPlayerUpgradeItem = "Player upgrade";
const std::string kWeaponUpgradeItem = "Weapon upgrade";
} // namespace

void PlayerUpgradePopupMediator::Inject(di::Injector& in) {
    BaseScenePopupMediator::Inject(in);
    currency = &in.Get<CurrencyManager>();
    remoteConfig = &in.Get<RemoteConfigOptions>();
    stats = &in.Get<StatsHelper>();
    data = &in.Get<DataManager>();
    events = &in.Get<EventsManager>();
    ads = &in.Get<AdsManager>();
    sounds = &in.Get<SoundsManager>();
    playerStatsUpdated = &in.Get<PlayerStatsUpdatedSignal>();
    currencyUpdated = &in.Get<OnCurrencyAmountUpdatedSignal>();
    weaponSelect = &in.Get<WeaponSelectSignal>();
}

void PlayerUpgradePopupMediator::Init(const std::any& parameters) {
    BaseScenePopupMediator::Init(parameters);
    PlayerUpgradePopupView& view = PopupView();
    listeners.clear();
    // Balances decide which buttons are offered, so a change in any currency redraws the stage and
    // the cards. Once the popup is closed the signal is ignored.
    listeners.emplace_back(currencyUpdated->AddListener([this](CurrencyType) {
        if (isShown) Refresh();
    }));
    listeners.emplace_back(view.OnUpgradePlayerClickSignal.Connect([this] { ProcessUpgradePlayer(); }));
    listeners.emplace_back(
        view.OnUpgradeWeaponClickSignal.Connect([this](const WeaponInfo& w) { ProcessUpgradeWeapon(w); }));
    // The hard currency signals carry the card, not the weapon, so the weapon is taken from it and
    // a card without one is ignored.
    listeners.emplace_back(view.OnWeaponHardUpgradeClickSignal.Connect([this](WeaponInfoPanel& card) {
        if (card.weaponInfo()) ProcessWeaponHardUpgrade(*card.weaponInfo());
    }));
    listeners.emplace_back(view.OnSelectWeaponClickSignal.Connect(
        [this](const WeaponInfo& w, bool playSound) { ProcessSelectWeapon(w, playSound); }));
    listeners.emplace_back(view.OnWeaponHardBuyClickSignal.Connect([this](WeaponInfoPanel& card) {
        if (card.weaponInfo()) ProcessWeaponHardBuy(*card.weaponInfo());
    }));
    listeners.emplace_back(view.OnCloseButtonClick.Connect([this] { Hide(); }));
    // Show draws the current state itself. The purchase methods check isShown, so a press can buy
    // nothing until Show has returned.
    view.Show();
    isShown = true;
    isStatsUpdated = false;
}

void PlayerUpgradePopupMediator::Refresh() {
    PopupView().UpdateStats();
    PopupView().UpdateWeapons();
}

void PlayerUpgradePopupMediator::ProcessUpgradePlayer() {
    // Nothing is sold at the last stage: no face offers it, and a press that still arrives takes nothing.
    if (!isShown || stats->IsPlayerLevelMax()) return;
    const int cost = stats->GetCurrentPlayerLevelUpgradeCost();
    const int tickets = remoteConfig->TicketPrices().PlayerUpgradeTickets;
    // Experience limits the coin path alone: tickets or a video raise the stage without it. It has
    // to exceed the threshold, so 100 against 100 does not qualify. The view tests the same
    // condition to offer the coin button, so the two must change together.
    if (data->GetSaveInfo().PlayerXp > stats->GetNextPlayerUpgradingStageXpValue() &&
        currency->IsEnoughCurrency(CurrencyType::Soft, cost)) {
        // The removal can still refuse after the balance check, and then the stage stays as it is.
        if (!currency->RemoveCurrency(CurrencyType::Soft, cost, true, kPlayerUpgradeItem, "Player")) return;
        RaiseStage(false);
        // RaiseStage has already run, so the stage logged is the new one.
        events->LogPlayerUpgradeBought(data->GetSaveInfo().PlayerUpgradingStage);
    } else if (currency->TicketsAvaliable(tickets)) {
        if (!currency->RemoveCurrency(CurrencyType::Ticket, tickets, true)) return;
        RaiseStage(false);
    } else {
        ShowRewarded(StageRewardedPlacement, [this] { RaiseStage(true); });
    }
}

void PlayerUpgradePopupMediator::RaiseStage(bool fromVideo) {
    // Checked again for the video path, where the purchase runs later and the stage may have
    // reached its last meanwhile.
    if (stats->IsPlayerLevelMax()) return;
    SaveInfo& save = data->GetSaveInfo();
    ++save.PlayerUpgradingStage;
    // The view reads the stage from the save, so the redraw has to follow the increment.
    Refresh();
    isStatsUpdated = true;
    if (fromVideo) events->LogPlayerUpgradeRewardedBought(save.PlayerUpgradingStage);
    data->SaveAll();
    if (PopupView().playerUI) PopupView().playerUI->ShowPlayerUpgradeFx();
    sounds->PlayByType(SoundType::PlayerUpgrade);
}

void PlayerUpgradePopupMediator::ProcessUpgradeWeapon(const WeaponInfo& weapon) {
    if (!isShown) return;
    // A locked weapon goes straight to a video; coins and tickets are not tried.
    if (!stats->IsWeaponUnlocked(weapon.Id)) {
        // The purchase runs after this method has returned and holds only a pointer, so the weapon
        // must outlive the video.
        ShowRewarded(WeaponRewardedPlacement, [this, w = &weapon] { UpgradeWeapon(*w, true); });
        return;
    }
    const int level = stats->GetSavedWeaponLevel(weapon.Id);
    const WeaponLevelInfo* record = weapon.LevelAt(level);
    if (!record || weapon.IsLastLevel(level)) return;
    const int tickets = remoteConfig->TicketPrices().WeaponUpgradeTickets;
    // This path charges the coin price; the hard price is charged in ProcessWeaponHardUpgrade.
    if (currency->IsEnoughCurrency(CurrencyType::Soft, record->UpradeToNextCost)) {
        if (!currency->RemoveCurrency(CurrencyType::Soft, record->UpradeToNextCost, false, kWeaponUpgradeItem,
                                      weapon.Id))
            return;
        UpgradeWeapon(weapon, false);
        // The level was read before the purchase, so an upgrade from 2 is logged as 3.
        events->LogWeaponUpgradeBought(weapon.Id, level + 1);
    } else if (currency->TicketsAvaliable(tickets)) {
        if (!currency->RemoveCurrency(CurrencyType::Ticket, tickets)) return;
        UpgradeWeapon(weapon, false);
    } else {
        ShowRewarded(WeaponRewardedPlacement, [this, w = &weapon] {
            // Upgraded to its last level while the video played: the video buys nothing more.
            if (stats->IsWeaponUnlocked(w->Id) && w->IsLastLevel(stats->GetSavedWeaponLevel(w->Id))) return;
            UpgradeWeapon(*w, true);
        });
    }
}

// Neither checks nor charges: callers have done both. The save changes first, because the cards
// and the logged level are read back from it.
void PlayerUpgradePopupMediator::UpgradeWeapon(const WeaponInfo& weapon, bool fromVideo) {
    data->UpgradeOrUnlockWeapon(weapon.Id);
    PopupView().UpdateWeapons();
    isStatsUpdated = true;
    if (fromVideo) events->LogWeaponUpgradeRewardedBought(weapon.Id, stats->GetSavedWeaponLevel(weapon.Id));
    if (PlayerCharacterUI* ui = PopupView().playerUI) {
        ui->WeaponUpgradeAnimation();
        ui->ShowWeaponUpgradeFx();
    }
}

void PlayerUpgradePopupMediator::ProcessWeaponHardUpgrade(const WeaponInfo& weapon) {
    if (!isShown || !stats->IsWeaponUnlocked(weapon.Id)) return;
    const int level = stats->GetSavedWeaponLevel(weapon.Id);
    const WeaponLevelInfo* record = weapon.LevelAt(level);
    if (!record || weapon.IsLastLevel(level)) return;
    const int cost = record->UpradeToNextCostHard;
    if (!currency->IsEnoughCurrency(CurrencyType::Hard, cost)) {
        // This popup closes first, which announces any earlier upgrades before the shop opens.
        Hide();
        OpenShop(ScrollStartPointType::HardCurrency);
        return;
    }
    if (!currency->RemoveCurrency(CurrencyType::Hard, cost, false, kWeaponUpgradeItem, weapon.Id)) return;
    UpgradeWeapon(weapon, false);
    events->LogHardWeaponUpgrade(weapon.Id, level + 1);
}

void PlayerUpgradePopupMediator::ProcessWeaponHardBuy(const WeaponInfo& weapon) {
    // A weapon is bought once: a second tap finds it unlocked.
    if (!isShown || stats->IsWeaponUnlocked(weapon.Id)) return;
    if (!currency->IsEnoughCurrency(CurrencyType::Hard, weapon.HardPrice())) {
        Hide();
        OpenShop(ScrollStartPointType::HardCurrency);
        return;
    }
    if (!currency->RemoveCurrency(CurrencyType::Hard, weapon.HardPrice(), false, kWeaponUpgradeItem,
                                  weapon.Id))
        return;
    data->UnlockWeapon(weapon.Id);
    // Selecting works only on an unlocked weapon, so the unlock has to come first. The change
    // sound is left out because the unlock sound plays below.
    ProcessSelectWeapon(weapon, false);
    // Selecting returns early when the weapon is already the selected one, so the cards are
    // redrawn here in any case.
    PopupView().UpdateWeapons();
    sounds->PlayByType(SoundType::WeaponUnlockWithHard);
    events->LogHardWeaponUnlock(weapon.Id);
}

void PlayerUpgradePopupMediator::ProcessSelectWeapon(const WeaponInfo& weapon, bool playSound) {
    if (!isShown || !stats->IsWeaponUnlocked(weapon.Id)) return;
    // Choosing the weapon already in hand does nothing: no animation, sound or signal.
    if (data->GetSaveInfo().SelectedWeaponId == weapon.Id) return;
    if (PopupView().playerUI) PopupView().playerUI->WeaponChangeAnimation();
    if (playSound) sounds->PlayByType(SoundType::WeaponChange);
    data->SelectWeapon(weapon.Id);
    PopupView().UpdateWeapons();
    isStatsUpdated = true;
    // The selection is announced at once, while the stats signal waits for Hide.
    weaponSelect->Dispatch();
}

void PlayerUpgradePopupMediator::OpenShop(ScrollStartPointType at) {
    views->ShowDialogPopup(SceneViewType::ShopPopup, ShowShopPopupModel{at});
}

void PlayerUpgradePopupMediator::ShowRewarded(const std::string& placement, std::function<void()> purchase) {
    // One purchase waits at a time: a new request replaces it, with its own placement.
    currentRewardedAction = std::move(purchase);
    adEvents.Stop();
    adEvents.Listen(
        placement,
        [this] {
            // A video that ends after the popup has closed buys nothing.
            if (!isShown || !currentRewardedAction) return;
            // The purchase is moved to a local first, since RemoveAdEvents clears the field.
            // Listening stops before the purchase runs, so a repeated callback finds nothing left
            // to buy.
            auto purchase = std::move(currentRewardedAction);
            RemoveAdEvents();
            purchase();
        },
        [this] { RemoveAdEvents(); });
    isEventsAdded = true;
    // The listener is in place before the video is requested, so an answer that comes at once is
    // not missed.
    ads->ShowRewarded(placement);
}

// Can be called with nothing waiting, as Hide and Remove do.
void PlayerUpgradePopupMediator::RemoveAdEvents() {
    currentRewardedAction = nullptr;
    adEvents.Stop();
    isEventsAdded = false;
}

void PlayerUpgradePopupMediator::Hide() {
    if (!isShown) return;
    if (isStatsUpdated) playerStatsUpdated->Dispatch();
    isShown = false;
    // Closing the popup gives up a purchase still waiting for its video.
    RemoveAdEvents();
    // Every way the popup closes (the close button, a trip to the shop) comes through here, once: the
    // floating-ad blocker that the HUD's upgrade button added goes with it.
    QVTOOL::YuansHTPanel::HTState(true);
    PopupView().Hide();
    sounds->PlayByType(SoundType::PopupClose);
}

void PlayerUpgradePopupMediator::Remove() {
    // The listeners and the waiting purchase capture this mediator, so both are dropped when it is
    // removed.
    RemoveAdEvents();
    listeners.clear();
}
