/*
 * Carries a press on a tower card through to an unlocked or built tower. Init copies the model,
 * takes a handle on the point, has the view make the cards and connects the view's events to
 * ProcessPurchase and Close. ProcessPurchase picks the price and the way to pay, and both the
 * direct charge and the rewarded video end in ProcessPaid. The point may vanish or be built on in
 * between, so Init, ProcessPurchase and ProcessPaid each resolve the handle afresh. Once the
 * closed flag is set, no new purchase starts.
 */
#include "interface/towerbuy/TowerBuyPopupMediator.h"

#include "core/ads/AdsManager.h"
#include "core/balance/TowerInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/model/ITowerPoint.h"
#include "core/save/DataManager.h"
#include "core/sounds/SoundsManager.h"
#include "core/stats/StatsHelper.h"
#include "core/types/ShowShopPopupModel.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void TowerBuyPopupMediator::Inject(di::Injector& in) {
    BaseScenePopupMediator::Inject(in);
    currency = &in.Get<CurrencyManager>();
    stats = &in.Get<StatsHelper>();
    dataManager = &in.Get<DataManager>();
    sounds = &in.Get<SoundsManager>();
    ads = &in.Get<AdsManager>();
}

void TowerBuyPopupMediator::Init(const std::any& parameters) {
    const auto* model = std::any_cast<ShowTowerBuyPopupModel>(&parameters);
    if (!model) {
        Debugger::LogError("TowerBuyPopupMediator => Init -> No ShowTowerBuyPopupModel!", &gameObject());
        // Closed at once, so that the dialogs queued behind it still come.
        BaseScenePopupMediator::Init(parameters);
        Close();
        return;
    }
    data = *model;
    std::erase(data.Towers, nullptr); // one card a tower, card i for tower i
    point = data.LivePoint();
    BaseScenePopupMediator::Init(parameters);
    ITowerPoint* target = point.Get();
    if (!target || target->HasTower()) {
        Debugger::LogError(target ? "TowerBuyPopupMediator => Init -> The point " + target->Id() +
                                        " holds a tower already"
                                  : "TowerBuyPopupMediator => Init -> The point is gone",
                           &gameObject());
        Close();
        return;
    }
    TowerBuyPopupView& view = PopupView();
    view.CreatePanels(data.Towers);
    viewEvents.emplace_back(
        view.OnTowerPurchaseClickSingal.Connect([this](const TowerInfo& t) { ProcessPurchase(t); }));
    viewEvents.emplace_back(view.OnCloseButtonClick.Connect([this] { Close(); }));
    view.Show();
}

void TowerBuyPopupMediator::Close() {
    // Several paths may close the popup, so the flag makes a second call do nothing.
    if (closed) return;
    closed = true;
    // Ends the wait for a video, so that its outcome is not handled for a closed popup.
    adEvents.Stop();
    PopupView().Hide();
}

void TowerBuyPopupMediator::ProcessPurchase(const TowerInfo& tower) {
    // One purchase at a time: a press while a video is asked for, or once the popup closes, does nothing.
    if (closed || adEvents.IsListening()) return;
    ITowerPoint* target = point.Get();
    if (!target || target->HasTower()) {
        Debugger::LogError(
            "TowerBuyPopupMediator -> ProcessPurchase -> The point is gone or built; nothing charged");
        Close();
        return;
    }
    // The lock state picks the price: a locked tower costs its UnlockPrice, any other its
    // BuyPrice.
    const bool locked = stats->IsTowerLocked(tower);
    const CurrencyInfo& price = locked ? tower.UnlockPrice : tower.BuyPrice;
    if (price.Type == CurrencyType::Ticket && !currency->TicketsAvaliable(price.Amount)) {
        // Tickets stand in for a video: without them, the video pays.
        if (!ads->IsRewaredeAvailalble()) {
            Debugger::Log("TowerBuyPopupMediator -> ProcessPurchase -> no rewarded video ready");
            return;
        }
        // The callback outlives this call, so it holds a pointer to the tower; the TowerInfo must
        // live until the video's outcome.
        const TowerInfo* wanted = &tower;
        // Listening starts before the video is shown, so that an outcome reported during
        // ShowRewarded is still heard.
        adEvents.Listen(
            RewardedPlacement,
            [this, wanted] {
                // Stopping first clears IsListening, which lets the next press through if the
                // popup stays open after an unlock.
                adEvents.Stop();
                if (closed) return;
                const bool stillLocked = stats->IsTowerLocked(*wanted);
                ProcessPaid(*wanted, stillLocked ? wanted->UnlockPrice : wanted->BuyPrice);
            },
            [this] {
                Debugger::Log("TowerBuyPopupMediator -> Rewarded video failed!");
                adEvents.Stop();
            });
        ads->ShowRewarded(RewardedPlacement);
        return;
    }
    // A ticket price comes this far only when the tickets suffice, for example a price of 2 with 2
    // or more held.
    if (!currency->IsEnoughCurrency(price)) {
        OpenShop(price);
        return;
    }
    if (!Pay(tower, price)) return;
    ProcessPaid(tower, price);
}

bool TowerBuyPopupMediator::Pay(const TowerInfo& tower, const CurrencyInfo& price) {
    // A refused removal returns false before any sound, and the caller then neither unlocks nor
    // builds.
    if (!currency->RemoveCurrency(price.Type, price.Amount, false, "Tower", tower.Id)) return false;
    if (price.Type == CurrencyType::Soft) sounds->PlayByType(SoundType::TurretBuyWithSoft);
    if (price.Type == CurrencyType::Hard) sounds->PlayByType(SoundType::TurretBuyWithHard);
    return true;
}

// The tower's lock state decides the result. A tower with an UnlockPrice of 50 and a BuyPrice of
// 20 takes two presses: the first pays 50, unlocks it and refreshes the cards, the second pays 20
// and builds it.
void TowerBuyPopupMediator::ProcessPaid(const TowerInfo& tower, const CurrencyInfo&) {
    if (stats->IsTowerLocked(tower)) {
        dataManager->UnlockTowerIfNeed(tower.Id);
        PopupView().RefreshPanels(data.Towers);
        return;
    }
    ITowerPoint* target = point.Get();
    Close();
    if (target && !target->HasTower()) target->BuildStartTower(tower);
}

void TowerBuyPopupMediator::OpenShop(const CurrencyInfo& price) {
    Close();
    ShowShopPopupModel shop;
    // Only a hard currency price opens the shop at the hard section; every other type lands on the
    // soft one.
    shop.StartPointType = price.Type == CurrencyType::Hard ? ScrollStartPointType::HardCurrency
                                                           : ScrollStartPointType::SoftCurrency;
    views->ShowDialogPopup(SceneViewType::ShopPopup, shop);
}

void TowerBuyPopupMediator::Remove() {
    adEvents.Stop();
    viewEvents.clear();
}
