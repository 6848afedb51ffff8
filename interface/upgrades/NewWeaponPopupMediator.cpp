#include "interface/upgrades/NewWeaponPopupMediator.h"

#include "core/analytics/EventsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/sounds/SoundsManager.h"
#include "core/stats/StatsHelper.h"
#include "core/types/ShowShopPopupModel.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "engine/Log.h"

void NewWeaponPopupMediator::Inject(di::Injector& in) {
    BaseScenePopupMediator::Inject(in);
    stats = &in.Get<StatsHelper>();
    data = &in.Get<DataManager>();
    events = &in.Get<EventsManager>();
    currency = &in.Get<CurrencyManager>();
    sounds = &in.Get<SoundsManager>();
    playerStatsUpdated = &in.Get<PlayerStatsUpdatedSignal>();
}

void NewWeaponPopupMediator::Init(const std::any& parameters) {
    BaseScenePopupMediator::Init(parameters);
    NewWeaponPopupView& view = PopupView();
    viewEvents.clear();
    viewEvents.emplace_back(view.OnEquipButtonClick.Connect([this] { ProcessEquip(); }));
    viewEvents.emplace_back(view.OnCloseButtonClick.Connect([this] { ProcessClose(); }));
    viewEvents.emplace_back(view.OnUpgradeButtonClick.Connect([this] { ProcessUpgrade(); }));
    auto* const* weapon = std::any_cast<const WeaponInfo*>(&parameters);
    if (!weapon || !*weapon) {
        // Without its weapon the popup has nothing to offer: it closes, so that the queue goes on and the
        // paused game resumes.
        engine::Log::Info("NewWeaponPopupMediator -> WeaponInfo is NULL!");
        isShown = true;
        Close();
        return;
    }
    Show(**weapon);
}

void NewWeaponPopupMediator::Show(const WeaponInfo& weapon) {
    currentWeaponInfo = &weapon;
    isShown = true;
    NewWeaponPopupView& view = PopupView();
    view.UpdatePanel(weapon);
    view.UpdateStats(weapon, stats->GetSavedWeaponLevel(weapon.Id));
    view.Show();
}

void NewWeaponPopupMediator::Close() {
    if (!isShown) return;
    isShown = false;
    PopupView().Hide();
}

void NewWeaponPopupMediator::ProcessEquip() {
    if (!isShown || !currentWeaponInfo) return;
    sounds->PlayByType(SoundType::WeaponChange);
    data->SelectWeapon(currentWeaponInfo->Id);
    playerStatsUpdated->Dispatch();
    Close();
    // The publisher's extra-win ad (store-ad flag off) opens here once the publisher layer exists.
}

void NewWeaponPopupMediator::ProcessClose() {
    if (!isShown) return;
    sounds->PlayByType(SoundType::PopupClose);
    Close();
}

void NewWeaponPopupMediator::ProcessUpgrade() {
    if (!isShown || !currentWeaponInfo) return;
    const WeaponInfo& weapon = *currentWeaponInfo;
    const int level = stats->GetSavedWeaponLevel(weapon.Id);
    const WeaponLevelInfo* record = weapon.LevelAt(level);
    // Nothing is sold past the last level: the maximum face shows there, and a press takes nothing.
    if (!record || weapon.IsLastLevel(level)) return;
    const auto [type, cost] = NewWeaponPopupView::Price(weapon, *record);
    const bool soft = type == CurrencyType::Soft;
    // The publisher's extra-win ad (store-ad flag off) opens here for a soft upgrade once the layer exists.
    if (!currency->IsEnoughCurrency(type, cost)) {
        views->ShowDialogPopup(SceneViewType::ShopPopup,
                               ShowShopPopupModel{soft ? ScrollStartPointType::SoftCurrency
                                                       : ScrollStartPointType::HardCurrency});
        Close();
        return;
    }
    if (!currency->RemoveCurrency(type, cost, true, "Weapon upgrade", weapon.Id)) return;
    data->UpgradeOrUnlockWeapon(weapon.Id);
    events->LogNewWeaponUpgrade(weapon.Id, level + 1);
    PopupView().UpdateStats(weapon, stats->GetSavedWeaponLevel(weapon.Id));
}

void NewWeaponPopupMediator::Remove() {
    viewEvents.clear();
}
