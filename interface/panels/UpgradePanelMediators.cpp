/*
 * Turns panel clicks and show or hide signals into coin payments, stat or tower changes and a
 * save. Each mediator gets its services in Inject, connects in OnRegister and drops the
 * connections in OnRemove, so Inject has to come first. The camp side changes a saved entry
 * directly, while the tower side works on the one point held in selectedPoint, which Refresh,
 * ProcessUpgrade and ProcessSell test for null before use.
 */
#include "interface/panels/UpgradePanelMediators.h"

#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/model/ITowerPoint.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/signals/Signals.h"
#include "core/stats/StatsHelper.h"
#include "di/Injector.h"

void CampUpgradePopupMediator::Inject(di::Injector& in) {
    injector = &in;
    currency = &in.Get<CurrencyManager>();
    stats = &in.Get<StatsHelper>();
    data = &in.Get<DataManager>();
    campStatsUpdated = &in.Get<CampStatsUpdatedSignal>();
}

void CampUpgradePopupMediator::OnRegister() {
    CampUpgradePopupView& view = View();
    connections.emplace_back(
        injector->Get<ShowUpgradeCampPopupSignal>().AddListener([this] { View().Show(); }));
    connections.emplace_back(
        injector->Get<HideUpgradeCampPopupSignal>().AddListener([this] { View().Hide(); }));
    connections.emplace_back(view.OnCloseButtonClick.Connect([this] { View().Hide(); }));
    connections.emplace_back(
        view.OnUpgradeClickSignal.Connect([this](CampStatsType type) { ProcessUpgrade(type); }));
}

void CampUpgradePopupMediator::OnRemove() {
    // The listeners capture this, so they must be dropped before the mediator goes away.
    connections.clear();
}

void CampUpgradePopupMediator::ProcessUpgrade(CampStatsType type) {
    if (!data->HasSaveInfo() || !data->GetSaveInfo().CampStatsInfos) return;
    auto& entries = *data->GetSaveInfo().CampStatsInfos;
    // The entry points into the saved list, so raising its StageNum below changes the save data
    // itself.
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const CurrentCampStatsInfo& e) { return e.Type == type; });
    if (entry == entries.end()) {
        Debugger::LogError("CampUpgradePopupMediator -> ProcessUpgrade -> No camp stat of type " +
                           std::to_string(static_cast<int>(type)));
        return;
    }
    if (stats->IsCampStatUpgradedToMax(type)) return;
    const int cost = stats->GetCurrentCampStatUpgradeCost(type);
    // A balance equal to the cost is enough: 50 coins buy a stage that costs 50, 49 don't.
    if (currency->Balance(CurrencyType::Soft) < cost) return;
    if (!currency->RemoveCurrency(CurrencyType::Soft, cost, true)) return;
    entry->StageNum += 1;
    // Listeners hear of the upgrade once StageNum is raised, and the save comes last so that it
    // covers both the payment and the new stage.
    campStatsUpdated->Dispatch();
    data->SaveAll();
}

void TowerUpgradePopupMediator::Inject(di::Injector& in) {
    injector = &in;
    currency = &in.Get<CurrencyManager>();
    data = &in.Get<DataManager>();
}

void TowerUpgradePopupMediator::OnRegister() {
    TowerUpgradePopupView& view = View();
    connections.emplace_back(injector->Get<ShowUpgradeTowerPopupSignal>().AddListener(
        [this](ITowerPoint& point) { ProcessShow(point); }));
    connections.emplace_back(
        injector->Get<HideUpgradeTowerPopupSignal>().AddListener([this] { ProcessHide(); }));
    // Coins can change while the panel is open, so each currency update rechecks whether the
    // upgrade is affordable; with no point selected Refresh does nothing.
    connections.emplace_back(
        injector->Get<OnCurrencyAmountUpdatedSignal>().AddListener([this](CurrencyType) { Refresh(); }));
    // Closing by the button only hides the panel and keeps the selection, unlike ProcessHide,
    // which also clears it.
    connections.emplace_back(view.OnCloseButtonClick.Connect([this] { View().Hide(); }));
    connections.emplace_back(view.OnUpgradeClickSignal.Connect([this] { ProcessUpgrade(); }));
    connections.emplace_back(view.OnSellButtonClick.Connect([this] { ProcessSell(); }));
}

void TowerUpgradePopupMediator::OnRemove() {
    connections.clear();
}

void TowerUpgradePopupMediator::ProcessShow(ITowerPoint& point) {
    selectedPoint.Reset(&point);
    TowerUpgradePopupView& view = View();
    view.Show();
    view.WriteTexts(point);
    view.SetUpgradeInteractable(!point.IsUpgradedToMax() && currency->Balance(CurrencyType::Soft) >=
                                                                point.CurrentUpgradingStage().UpgradePrice);
}

void TowerUpgradePopupMediator::ProcessHide() {
    selectedPoint.Reset();
    View().Hide();
}

void TowerUpgradePopupMediator::Refresh() {
    ITowerPoint* point = selectedPoint.Get();
    if (!point) return;
    TowerUpgradePopupView& view = View();
    // At the maximum the texts stay as last written and only the button is switched off.
    if (point->IsUpgradedToMax()) {
        view.SetUpgradeInteractable(false);
        return;
    }
    view.WriteTexts(*point);
    view.SetUpgradeInteractable(currency->Balance(CurrencyType::Soft) >=
                                point->CurrentUpgradingStage().UpgradePrice);
}

void TowerUpgradePopupMediator::ProcessUpgrade() {
    ITowerPoint* point = selectedPoint.Get();
    if (!point || point->IsUpgradedToMax()) return;
    const int price = point->CurrentUpgradingStage().UpgradePrice;
    if (currency->Balance(CurrencyType::Soft) < price) return;
    if (!currency->RemoveCurrency(CurrencyType::Soft, price, true)) return;
    point->Upgrade();
    // Shows the next price, or switches the button off if that was the last stage.
    Refresh();
    data->SaveAll();
}

void TowerUpgradePopupMediator::ProcessSell() {
    ITowerPoint* point = selectedPoint.Get();
    // Selling an empty point would pay for nothing.
    if (!point || !point->HasTower()) return;
    // SellPrice is read before Sell, while the point still has its tower.
    currency->AddCurrency(CurrencyType::Soft, point->SellPrice(), true, true);
    point->Sell();
    View().Hide(); // the point stays selected
    data->SaveAll();
}
