/*
 * Draws the upgrade screen and passes presses on as signals; it reads the save but does not change
 * it. Init wires the stage buttons and builds one card for each weapon, Show fills everything in
 * before the popup appears. UpdateStats covers the stage part, UpdateWeapons the cards and the
 * hero's preview, and both read the save, prices and balances afresh, so either can follow any
 * change. What they offer has to match what the mediator then accepts.
 */
#include "interface/upgrades/PlayerUpgradePopupView.h"

#include "core/ads/AdsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/options/PlayerOptions.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/stats/StatsHelper.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "interface/upgrades/PlayerCharacterUI.h"
#include "interface/upgrades/UpgradeStatsPanel.h"
#include "interface/upgrades/WeaponInfoPanel.h"

namespace {
bool CanPay(const CurrencyManager& currency, const WeaponUpgradePrice& price) {
    return currency.IsEnoughCurrency(price.Currency, price.Amount);
}
} // namespace

void PlayerUpgradePopupView::Inject(di::Injector& in) {
    BaseScenePopupView::Inject(in);
    stats = &in.Get<StatsHelper>();
    currency = &in.Get<CurrencyManager>();
    data = &in.Get<DataManager>();
    prefabs = &in.Get<PrefabsManager>();
    // The options may be absent, and then no weapon cards are built.
    playerOptions = in.TryGet<PlayerOptions>();
    remoteConfig = &in.Get<RemoteConfigOptions>();
}

int PlayerUpgradePopupView::PlayerUpgradeTickets() const {
    return remoteConfig->TicketPrices().PlayerUpgradeTickets;
}

void PlayerUpgradePopupView::Init() {
    BaseScenePopupView::Init();
    clicks.clear();
    // Both stage buttons ask for the stage alike: the mediator picks the cost source.
    for (engine::ui::Button* button : {levelUpgradeWithAdButton, levelUpgradeWithCoinsButton})
        if (button)
            clicks.emplace_back(button->onClick.AddListener([this] {
                if (!IsHiding()) OnUpgradePlayerClickSignal.Invoke();
            }));
    if (closeButton)
        clicks.emplace_back(closeButton->onClick.AddListener([this] {
            if (IsHiding()) return;
            OnCloseButtonClick.Invoke();
        }));
    CreateWeaponPanels();
    // Only the stage part is filled here; the cards get their state from UpdateWeapons, which Show
    // calls.
    UpdateStats();
}

void PlayerUpgradePopupView::CreateWeaponPanels() {
    if (!weaponPanels.empty() || !panelsContainer || !playerOptions) return;
    const Prefab prefab = prefabs->LoadPrefab(Prefabs::WeaponPanel);
    if (!prefab) {
        Debugger::LogError("PlayerUpgradePopupView -> CreateWeaponPanels -> No weapon panel template!");
        return;
    }
    for (const WeaponInfo* weapon : playerOptions->Weapons) {
        if (!weapon) continue;
        engine::GameObject* o = prefab.Instantiate(panelsContainer);
        auto* card = o ? o->GetComponent<WeaponInfoPanel>() : nullptr;
        // A card that cannot be made is logged and skipped, and the remaining weapons still get
        // theirs.
        if (!card) {
            Debugger::LogError(
                "PlayerUpgradePopupView -> CreateWeaponPanels -> The template has no WeaponInfoPanel!");
            continue;
        }
        card->Init(*weapon);
        // The upgrade and select handlers keep the pointer from the options' weapon list, so those
        // records must outlive the connections.
        clicks.emplace_back(card->OnUpgradeClickSignal.Connect([this, weapon](WeaponInfoPanel&) {
            if (!IsHiding()) OnUpgradeWeaponClickSignal.Invoke(*weapon);
        }));
        // True asks for the weapon change sound, since this selection comes from the player's own
        // press.
        clicks.emplace_back(card->OnSelectClickSignal.Connect([this, weapon](WeaponInfoPanel&) {
            if (!IsHiding()) OnSelectWeaponClickSignal.Invoke(*weapon, true);
        }));
        clicks.emplace_back(card->OnHardBuyClickSignal.Connect([this](WeaponInfoPanel& c) {
            if (!IsHiding()) OnWeaponHardBuyClickSignal.Invoke(c);
        }));
        clicks.emplace_back(card->OnHardUpgradeClickSignal.Connect([this](WeaponInfoPanel& c) {
            if (!IsHiding()) OnWeaponHardUpgradeClickSignal.Invoke(c);
        }));
        weaponPanels.push_back(card);
    }
}

void PlayerUpgradePopupView::Show() {
    if (playerUI) playerUI->gameObject().SetActive(true);
    // Both updates run before the base class shows the popup, so it does not appear with old
    // values.
    UpdateStats();
    UpdateWeapons();
    BaseScenePopupView::Show();
}

void PlayerUpgradePopupView::ProcessHidden() {
    // Turns off the preview that Show turned on, as it is an object of its own.
    if (playerUI) playerUI->gameObject().SetActive(false);
    if (popupBody) popupBody->gameObject().SetActive(false);
    BaseScenePopupView::ProcessHidden();
}

void PlayerUpgradePopupView::UpdateStats() {
    const SaveInfo& save = data->GetSaveInfo();
    const int cost = stats->GetCurrentPlayerLevelUpgradeCost();
    const bool atMax = stats->IsPlayerLevelMax();
    // Nothing is bought at the last stage, so no face offers it there.
    const bool affordable = !atMax && save.PlayerXp > stats->GetNextPlayerUpgradingStageXpValue() &&
                            currency->IsEnoughCurrency(CurrencyType::Soft, cost);
    // The price is written only when its button is about to show; otherwise the old text stays on
    // a hidden button.
    if (affordable && upgradeCoinsText)
        upgradeCoinsText->text = engine::ui::Format(upgradeCoinsTextFormat, cost);
    if (levelUpgradeWithCoinsButton) levelUpgradeWithCoinsButton->gameObject().SetActive(affordable);
    for (PlayerUpgradeStatsPanel* panel : statsPanels) {
        if (!panel) continue;
        const float current = stats->GetCurrentPlayerStatValue(panel->type);
        const float next = stats->GetCurrentPlayerUpgradedValue(panel->type);
        // The panel takes the current value and the gain, not the next value: 10 now and 12 next
        // are passed as 10 and 2.
        panel->UpdatePanel(current, next - current, remoteConfig->UpgradeIncrementAsPercent());
        panel->SetMaxLevelUpgraded(atMax);
    }
    // Tickets, else a video: offered only while coins cannot pay (a press goes to coins first), and the
    // ticket face whether or not a video is ready.
    const bool tickets = currency->TicketsAvaliable(PlayerUpgradeTickets());
    // With coins short, one ticket face or video face shows here. With no tickets and no video
    // ready either, neither stage button is shown; at the last stage both are off whatever the
    // balances.
    if (levelUpgradeWithAdButton)
        levelUpgradeWithAdButton->gameObject().SetActive(!atMax && !affordable &&
                                                         (tickets || ads->IsRewaredeAvailalble()));
    if (ticketsUpgrade) ticketsUpgrade->SetActive(tickets);
    if (rewardedUpgrade) rewardedUpgrade->SetActive(!tickets);
    if (priceText) priceText->text = std::to_string(PlayerUpgradeTickets());
}

void PlayerUpgradePopupView::UpdateWeapons() {
    const SaveInfo& save = data->GetSaveInfo();
    const int weaponTickets = remoteConfig->TicketPrices().WeaponUpgradeTickets;
    const bool tickets = currency->TicketsAvaliable(weaponTickets);
    for (WeaponInfoPanel* card : weaponPanels) {
        // Cards enter the list only after Init has given them their weapon, so it is used here
        // without a check.
        const WeaponInfo& weapon = *card->weaponInfo();
        WeaponPanelUpdateInfo info;
        info.isLocked = !stats->IsWeaponUnlocked(weapon.Id);
        info.wasSelected = stats->WasSelected(weapon.Id);
        // isEnoughCurrency depends on the lock: for an unlocked weapon it is about the next
        // level's price, for a locked one about the hard currency price of buying it. A locked
        // card keeps the default level and selection.
        if (!info.isLocked) {
            info.currentLevelNum = stats->GetSavedWeaponLevel(weapon.Id);
            const WeaponLevelInfo* level = weapon.LevelAt(info.currentLevelNum);
            info.isEnoughCurrency = level && CanPay(*currency, weapon.NextLevelPrice(*level));
            info.isSelected = save.SelectedWeaponId == weapon.Id;
        } else {
            info.isEnoughCurrency = currency->IsEnoughCurrency(CurrencyType::Hard, weapon.HardPrice());
        }
        info.isPlusValueAsPercent = remoteConfig->UpgradeIncrementAsPercent();
        info.isBuyWithHard = remoteConfig->BuyWeaponForHard();
        card->UpdatePanel(info);
        card->SetUpUpgrade(tickets, weaponTickets);
    }
    if (playerUI)
        playerUI->UpdateLook(save.PlayerUpgradingStage, save.SelectedWeaponId.value_or(""),
                             !save.UnlockedSkins.empty());
}

// Tells whether an upgrade press could succeed by any means. A locked weapon or one at its last
// level gives false even with a video ready. Otherwise one source is enough: coins short, no
// tickets, but a video ready gives true.
bool PlayerUpgradePopupView::CanPayNextWeaponLevel(const WeaponInfo& weapon, const StatsHelper& stats,
                                                   const CurrencyManager& currency, int tickets, bool video) {
    if (!stats.IsWeaponUnlocked(weapon.Id)) return false;
    const int level = stats.GetSavedWeaponLevel(weapon.Id);
    const WeaponLevelInfo* record = weapon.LevelAt(level);
    if (!record || weapon.IsLastLevel(level)) return false;
    return CanPay(currency, weapon.NextLevelPrice(*record)) || currency.TicketsAvaliable(tickets) || video;
}

// Picks the first card whose next level can be paid. With no cards at all it falls back to their
// container, or null without one.
engine::ui::RectTransform* PlayerUpgradePopupView::TutorialMaskTarget() const {
    if (weaponPanels.empty())
        return panelsContainer ? panelsContainer->GetComponent<engine::ui::RectTransform>() : nullptr;
    // Finds the control by its place in the card template: the second child of the card's first
    // child. Reordering the template moves the tutorial's target, and a missing child gives null.
    auto control = [](WeaponInfoPanel* panel) -> engine::ui::RectTransform* {
        engine::Transform& card = panel->transform();
        engine::Transform* face = card.childCount() > 0 ? card.GetChild(0) : nullptr;
        engine::Transform* at = face && face->childCount() > 1 ? face->GetChild(1) : nullptr;
        return at ? at->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    };
    const int tickets = remoteConfig->TicketPrices().WeaponUpgradeTickets;
    // Without an ads manager no video counts as ready.
    const bool video = ads && ads->IsRewaredeAvailalble();
    for (WeaponInfoPanel* panel : weaponPanels)
        if (panel->weaponInfo() &&
            CanPayNextWeaponLevel(*panel->weaponInfo(), *stats, *currency, tickets, video))
            return control(panel);
    // When no weapon can be paid for, the tutorial still gets the first card's control.
    return control(weaponPanels.front());
}
