// Runs a tower point: works out its id, loads its saved tower, takes the hero's payments while he stands
// still on it, asks for the buy popup on an empty point of the tower-info mode, and hides the point's
// button (or the empty point) in a region left behind.
#pragma once
#include "battle/towerpoints/BaseTowerPointView.h"
#include "core/context/BaseMediator.h"
#include "core/services/ITriggerEventsListener.h"
#include "engine/Event.h"
#include "engine/Routine.h"

class StatesManager;
class DataManager;
class RemoteConfigOptions;
class TowerOptions;
class PlayerOptions;
class CommonOptions;
class CurrencyManager;
class IGameModel;
class RandomService;
struct SavedTowerInfo;
struct ProcessStateWinSignal;
struct SellAllStateTowersSignal;
struct TowerUpgradedSignal;
struct ShowTowerBuyPopupSignal;

class BaseTowerPointMediator : public BaseMediator<BaseTowerPointView>, public ITriggerEventsListener {
public:
    static constexpr const char* IdFormat = "{0}_{1}";

    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    BaseTowerPointView& BaseTowerPointViewRef() const { return View(); }
    void OnTriggerEnterSent(engine::Collider&) override {}
    void OnTriggerExitSent(engine::Collider& other) override;
    void OnTriggerStaySent(engine::Collider& other) override;

    virtual std::string CalculatePointId() const;
    virtual void ProcessStateWin();
    virtual void UpdatePointState();
    virtual void ProcessTowerUpgraded();
    virtual void ProcessForceSellAllStateTowers();

    float CurrentDelayTime() const { return currentDelayTime; }

private:
    void LoadSavedTower();
    int CatalogueNextPrice(int stage, const TowerInfo* tower) const;
    void Pay();
    void RequestBuyPopup();
    engine::Routine UpdatePointStateAtFrameEnd();

    StatesManager* statesManager = nullptr;
    DataManager* dataManager = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    TowerOptions* towerOptions = nullptr;
    PlayerOptions* playerOptions = nullptr;
    CommonOptions* commonOptions = nullptr;
    CurrencyManager* currencyManager = nullptr;
    IGameModel* model = nullptr;
    RandomService* random = nullptr;
    ProcessStateWinSignal* processStateWin = nullptr;
    SellAllStateTowersSignal* sellAllStateTowers = nullptr;
    TowerUpgradedSignal* towerUpgraded = nullptr;
    ShowTowerBuyPopupSignal* showTowerBuyPopup = nullptr;

    engine::ScopedConnection onStateWin, onSellAll, onTowerUpgraded;
    float currentDelayTime = 0.f;
    bool isPopupOpened = false;
    float fillingTime = 0.f;
};
