/*
 * Shows the offered towers as cards and turns presses into events for the mediator. CreatePanels
 * makes a card from the prefab for each tower and keeps it in towerPanels, and InitPanel fills it
 * with the lock state, affordability and damage. RefreshPanels runs InitPanel on the same cards
 * again, so it relies on CreatePanels having run and on the towers coming in the same order.
 * Presses are dropped while the popup is hiding.
 */
#include "interface/towerbuy/TowerBuyPopupView.h"

#include "core/balance/TowerInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/prefabs/EnumHelper.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/stats/StatsHelper.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "interface/towerbuy/TowerBuyPanel.h"

void TowerBuyPopupView::Inject(di::Injector& in) {
    BaseScenePopupView::Inject(in);
    stats = &in.Get<StatsHelper>();
    prefabs = &in.Get<PrefabsManager>();
    currency = &in.Get<CurrencyManager>();
    remoteConfig = &in.Get<RemoteConfigOptions>();
}

void TowerBuyPopupView::Init() {
    BaseScenePopupView::Init();
    if (closeButton)
        connections.emplace_back(closeButton->onClick.AddListener([this] {
            if (!IsHiding()) OnCloseButtonClick.Invoke();
        }));
}

// The damage of a hit: a tower that sprays its cone (flame, freeze, acid) deals its balance entry's damage,
// as its info panel shows it; a tower that fires bullets deals its bullet record's.
std::optional<float> TowerBuyPopupView::DamageOf(const TowerInfo& tower) const {
    for (const BalanceTowerInfo& entry : remoteConfig->TowerInfos())
        if (entry.Id == tower.Id && entry.DamageType != TowerDamageType::Bullet) return entry.Damage;
    // Bullet records are keyed by name, so the numeric BulletPrefab is turned into its enum name
    // before the search.
    const std::string name = EnumHelper::ToName(static_cast<BulletType>(tower.BulletPrefab));
    for (const BalanceBulletInfo& bullet : remoteConfig->BulletInfos())
        if (bullet.Id == name) return bullet.AppliedDamage;
    Debugger::LogError("TowerBuyPopupView -> CreatePanels -> No bullet info " + name + " for tower " +
                       tower.Id);
    // The card is still shown in this case; its panel receives an empty damage value.
    return std::nullopt;
}

void TowerBuyPopupView::InitPanel(TowerBuyPanel& panel, const TowerInfo& tower) {
    const bool locked = stats->IsTowerLocked(tower);
    // Affordability is tested against the price that applies now, so an unlock switches the test
    // from UnlockPrice to BuyPrice.
    panel.Init(tower, locked, currency->IsEnoughCurrency(locked ? tower.UnlockPrice : tower.BuyPrice),
               DamageOf(tower));
}

// Cards are added to those already in towerPanels, so this is meant to run once per popup.
void TowerBuyPopupView::CreatePanels(const std::vector<const TowerInfo*>& towers) {
    const Prefab cardTemplate = prefabs->LoadPrefab(Prefabs::TowerPanel);
    if (!cardTemplate) {
        Debugger::LogError("TowerBuyPopupView -> CreatePanels -> No template " +
                           PrefabsManager::GetPrefabPathFromEnumObject(Prefabs::TowerPanel));
        return;
    }
    for (const TowerInfo* tower : towers) {
        if (!tower) continue;
        engine::GameObject* card = cardTemplate.Instantiate(panelsContainer);
        auto* panel = card ? card->GetComponent<TowerBuyPanel>() : nullptr;
        if (!panel) continue;
        InitPanel(*panel, *tower);
        connections.emplace_back(panel->PurchaseClickSignal.Connect([this](const TowerInfo& t) {
            if (IsHiding()) return;
            OnTowerPurchaseClickSingal.Invoke(t);
            // The publisher's "activity_fail" ad at every press waits for the publisher's ad layer.
        }));
        towerPanels.push_back(panel);
    }
}

void TowerBuyPopupView::RefreshPanels(const std::vector<const TowerInfo*>& towers) {
    std::size_t i = 0;
    for (const TowerInfo* tower : towers) {
        if (!tower) continue;
        // Ends the refresh when there are fewer cards than towers, as when the template did not
        // load and no card exists.
        if (i >= towerPanels.size()) break;
        // The index moves only for a tower that is not null, as CreatePanels makes no card for a
        // null one: A, null, B use cards 0 and 1.
        InitPanel(*towerPanels[i++], *tower);
    }
}
