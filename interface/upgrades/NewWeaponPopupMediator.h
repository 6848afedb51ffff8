// Runs the new weapon popup: equips the announced weapon (the hero takes it at once), upgrades it one
// level at a time for soft or hard currency while the popup stays open (the shop when short), or closes.
#pragma once
#include "interface/popups/BaseScenePopupMediator.h"
#include "interface/upgrades/NewWeaponPopupView.h"

class StatsHelper;
class DataManager;
class EventsManager;
class CurrencyManager;
class SoundsManager;
struct PlayerStatsUpdatedSignal;

class NewWeaponPopupMediator : public BaseScenePopupMediator {
public:
    void Inject(di::Injector& in) override;
    void Init(const std::any& parameters) override;
    void Remove() override;

    NewWeaponPopupView& PopupView() const { return *static_cast<NewWeaponPopupView*>(GetView()); }
    const WeaponInfo* CurrentWeapon() const { return currentWeaponInfo; }

    void ProcessEquip();
    void ProcessUpgrade();
    void ProcessClose();

private:
    void Show(const WeaponInfo& weapon);
    void Close();

    StatsHelper* stats = nullptr;
    DataManager* data = nullptr;
    EventsManager* events = nullptr;
    CurrencyManager* currency = nullptr;
    SoundsManager* sounds = nullptr;
    PlayerStatsUpdatedSignal* playerStatsUpdated = nullptr;

    const WeaponInfo* currentWeaponInfo = nullptr;
    bool isShown = false;
    PopupConnections viewEvents;
};
