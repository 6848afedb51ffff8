// Buys or unlocks a tower for an empty tower point. A price that can be paid is charged and then the
// tower is unlocked (the popup stays, the card turns buyable) or built on the point (the popup closes);
// a ticket price without the tickets asks for a rewarded video instead; any other price that cannot be
// paid sends the player to the shop. One purchase at a time, and nothing is built twice.
#pragma once
#include <string>

#include "core/types/ShowTowerBuyPopupModel.h"
#include "engine/Handle.h"
#include "interface/popups/BaseScenePopupMediator.h"
#include "interface/popups/RewardedVideoListener.h"
#include "interface/towerbuy/TowerBuyPopupView.h"

class ITowerPoint;
class CurrencyManager;
class StatsHelper;
class DataManager;
class SoundsManager;
class AdsManager;
struct CurrencyInfo;

class TowerBuyPopupMediator : public BaseScenePopupMediator {
public:
    static inline const std::string RewardedPlacement = "tower_buy";

    void Inject(di::Injector& in) override;
    void Init(const std::any& parameters) override;
    void Remove() override;

    TowerBuyPopupView& PopupView() const { return *static_cast<TowerBuyPopupView*>(GetView()); }
    const ShowTowerBuyPopupModel& Data() const { return data; }
    // The point to build on, while it exists.
    ITowerPoint* Point() const { return point.Get(); }
    bool IsWaitingForVideo() const { return adEvents.IsListening(); }

    void ProcessPurchase(const TowerInfo& tower);

private:
    void Close();
    bool Pay(const TowerInfo& tower, const CurrencyInfo& price);
    void ProcessPaid(const TowerInfo& tower, const CurrencyInfo& price);
    void OpenShop(const CurrencyInfo& price);

    CurrencyManager* currency = nullptr;
    StatsHelper* stats = nullptr;
    DataManager* dataManager = nullptr;
    SoundsManager* sounds = nullptr;
    AdsManager* ads = nullptr;

    ShowTowerBuyPopupModel data;
    engine::Handle<ITowerPoint> point;
    bool closed = false;
    std::vector<engine::ScopedConnection> viewEvents;
    RewardedVideoListener adEvents;
};
