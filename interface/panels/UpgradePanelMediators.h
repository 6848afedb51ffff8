// The mediators of the camp and tower upgrade panels. A purchase is tested first (a stat entry or a
// point to act on, not at the maximum, enough coins) and applied only once the coins are taken; a sale
// pays only for a tower that stands.
#pragma once
#include "core/context/BaseMediator.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "interface/panels/UpgradePanelViews.h"

class CurrencyManager;
class StatsHelper;
class DataManager;
struct CampStatsUpdatedSignal;

class CampUpgradePopupMediator : public BaseMediator<CampUpgradePopupView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void ProcessUpgrade(CampStatsType type);

private:
    CurrencyManager* currency = nullptr;
    StatsHelper* stats = nullptr;
    DataManager* data = nullptr;
    CampStatsUpdatedSignal* campStatsUpdated = nullptr;
    di::Injector* injector = nullptr;
    std::vector<engine::ScopedConnection> connections;
};

class TowerUpgradePopupMediator : public BaseMediator<TowerUpgradePopupView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    ITowerPoint* SelectedPoint() const { return selectedPoint.Get(); }
    void ProcessShow(ITowerPoint& point);
    void ProcessHide();
    void ProcessUpgrade();
    void ProcessSell();
    void Refresh();

private:
    CurrencyManager* currency = nullptr;
    DataManager* data = nullptr;
    di::Injector* injector = nullptr;
    engine::Handle<ITowerPoint> selectedPoint;
    std::vector<engine::ScopedConnection> connections;
};
