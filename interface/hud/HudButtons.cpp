#include "interface/hud/HudButtons.h"

#include <algorithm>
#include <string>

#include "core/analytics/EventsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/TimeManager.h"
#include "core/signals/Signals.h"
#include "core/states/StatesManager.h"
#include "core/stats/StatsHelper.h"
#include "core/views/ViewsManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "publisher/toolkit/YuansHTPanel.h"

namespace {

bool IsLoading(const ViewsManager& views, SceneViewType type) {
    return std::any_of(views.LoadingSceneViews.begin(), views.LoadingSceneViews.end(),
                       [type](const ViewsManager::InfoPtr& info) { return info && info->Type == type; });
}

} // namespace

// Pause

void PauseButtonView::Show() {
    gameObject().SetActive(true);
}
void PauseButtonView::Hide() {
    gameObject().SetActive(false);
}
void PauseButtonView::ToggleDebug() {
    if (auto* image = gameObject().GetComponent<engine::ui::Image>()) FlipAlpha(*image);
}

// The popup takes the pause itself; the button blocks the floating video ad and shows the native ad at
// the bottom, which the popup's continue undoes.
void PauseButtonMediator::OnRegister() {
    View().Init();
    Keep(View().OnClickSignal.Connect([this] {
        auto& views = injector->Get<ViewsManager>();
        if (IsLoading(views, SceneViewType::PausePopup)) return;
        views.ShowDialogPopup(SceneViewType::PausePopup);
        QVTOOL::YuansHTPanel::HTState(false);
        QVTOOL::YuansHTPanel::SetYuans(true, QVTOOL::YUANSTYPE::DOWN);
    }));
    Listen<HideUiSignal>([this] { View().Hide(); });
    Listen<ShowUiSignal>([this] { View().Show(); });
    Listen<ToggleUiSignal>([this] { View().ToggleDebug(); });
}

// Shop

void ShopButtonView::Init() {
    BaseButtonView::Init();
    CheckAndSetExclamationMark();
}

// The mark shows while a free or rewarded offer, or a daily currency offer, is open. The offers' locks
// join here with the offers manager; until it exists every offer counts as locked.
void ShopButtonView::CheckAndSetExclamationMark() {
    if (exclamationMark) exclamationMark->SetActive(false);
}

void ShopButtonMediator::OnRegister() {
    if (!injector->Get<RemoteConfigOptions>().EnableShop()) {
        View().gameObject().SetActive(false);
        return;
    }
    View().Init();
    Keep(View().OnClickSignal.Connect(
        [this] { injector->Get<ViewsManager>().ShowDialogPopup(SceneViewType::ShopPopup); }));
    Listen<LevelPlayStartSignal>([this] { UpdateButtonState(); });
    Listen<OnSceneViewUnloadingStartedSignal>([this](SceneViewInfo& info) {
        if (info.Type == SceneViewType::ShopPopup) View().CheckAndSetExclamationMark();
    });
    Listen<ToggleUiSignal>([this] { BaseButtonView::FlipAlphaOfChildren(View().gameObject()); });
    UpdateButtonState();
}

// The shop opens from the region numbered ShopShowingStateNum on.
void ShopButtonMediator::UpdateButtonState() {
    const int current = injector->Get<StatesManager>().CurrentEnemyStateNum();
    const int from = injector->Get<RemoteConfigOptions>().ShopShowingStateNum();
    engine::Log::Error(std::to_string(current) + std::string(24, '-') + std::to_string(from));
    View().gameObject().SetActive(current >= from);
}

// Player upgrade

void UpgradePlayerButtonView::SetUnlockedButtonState(bool unlocked) {
    if (upgradeUnlockedIcon) upgradeUnlockedIcon->SetActive(unlocked);
}

// The popup opened blocks the floating video ad; the popup lifts the blocker as it closes.
void UpgradePlayerButtonMediator::OnRegister() {
    View().Init();
    Keep(View().OnClickSignal.Connect([this] {
        auto& views = injector->Get<ViewsManager>();
        if (IsLoading(views, SceneViewType::UpgradePlayerPopup)) return;
        injector->Get<EventsManager>().LogPlayerUpgradePopupOpened();
        views.ShowDialogPopup(SceneViewType::UpgradePlayerPopup);
        QVTOOL::YuansHTPanel::HTState(false);
    }));
    Listen<PlayerXpUpdatedSignal>([this] { UpdateButtonState(); });
    Listen<OnCurrencyAmountUpdatedSignal>([this](CurrencyType) { UpdateButtonState(); });
    Listen<ToggleUiSignal>([this] { BaseButtonView::FlipAlphaOfChildren(View().gameObject()); });
    UpdateButtonState();
    auto& data = injector->Get<DataManager>();
    // Until the upgrade tutorial has been shown, the tutorial brings the button in.
    if (!data.GetSaveInfo().IsTutorialDone(TutorialType::Upgrade)) View().gameObject().SetActive(false);
}

bool UpgradePlayerButtonMediator::IsUpgradeAvailable() const {
    auto& stats = injector->Get<StatsHelper>();
    auto& currency = injector->Get<CurrencyManager>();
    const SaveInfo& save = injector->Get<DataManager>().GetSaveInfo();
    const bool stage =
        save.PlayerXp > stats.GetNextPlayerUpgradingStageXpValue() &&
        currency.IsEnoughCurrency(CurrencyType::Soft, stats.GetCurrentPlayerLevelUpgradeCost());
    return stage || IsAnyWeaponUpgradeAvailable();
}

bool UpgradePlayerButtonMediator::IsAnyWeaponUpgradeAvailable() const {
    auto& stats = injector->Get<StatsHelper>();
    auto& currency = injector->Get<CurrencyManager>();
    for (const WeaponInfo* weapon : injector->Get<PlayerOptions>().Weapons) {
        if (!weapon || !stats.IsWeaponUnlocked(weapon->Id)) continue;
        const int level = stats.GetSavedWeaponLevel(weapon->Id);
        const WeaponLevelInfo* record = weapon->LevelAt(level);
        if (!record || weapon->IsLastLevel(level)) continue;
        if (currency.IsEnoughCurrency(CurrencyType::Soft, record->UpradeToNextCost)) return true;
    }
    return false;
}

void UpgradePlayerButtonMediator::UpdateButtonState() {
    View().SetUnlockedButtonState(IsUpgradeAvailable());
}

// Game speed

void TimeSpeedButtonView::SetTimeState(bool isIncreased, float increasingValue) {
    if (increasingValueText) increasingValueText->SetText(engine::ui::FormatNumber(increasingValue, "0.##"));
    if (inreaseIcon) inreaseIcon->sprite = isIncreased ? increasingSprite : defaultSprite;
}

void TimeSpeedButtonMediator::OnRegister() {
    if (!injector->Get<RemoteConfigOptions>().EnableTimeIncreasing()) {
        View().gameObject().SetActive(false);
        return;
    }
    Keep(View().OnClickSignal.Connect([this] { OnClick(); }));
    Listen<ToggleUiSignal>([this] { BaseButtonView::FlipAlphaOfChildren(View().gameObject()); });
    View().Init();
    UpdateButtonState();
    StartSpeedLog(true);
}

void TimeSpeedButtonMediator::OnRemove() {
    speedLog.Stop();
    HudMediator::OnRemove();
}

// Stages run 1, 2, ..., count - 1, 0, 1, ...: the first press skips stage 0. An empty list stays at
// stage 0, whose value the time manager reports as 1 (with an error).
void TimeSpeedButtonMediator::OnClick() {
    auto& time = injector->Get<TimeManager>();
    const int count = static_cast<int>(injector->Get<RemoteConfigOptions>().TimeIncreasingValues().size());
    int stage = std::max(time.TimeIncreasingStage(), 0) + 1;
    if (stage >= count) stage = 0;
    time.SetTimeIncreasingStage(stage);
    Signal<TimeSpeedChangedSignal>().Dispatch();
    UpdateButtonState();
    StartSpeedLog(false);
}

// The raised-speed icon goes with a speed above normal, whatever its place in the list.
void TimeSpeedButtonMediator::UpdateButtonState() {
    const float speed = injector->Get<TimeManager>().TimeIncreaseValue();
    View().SetTimeState(speed > 1.f, speed);
}

// On the shared runner: the button's own object sits on the play screen, hidden until Play. A change
// before the last report has gone out replaces that report (keeping a start-up one's period of 0): both
// would report the same, newest speed.
void TimeSpeedButtonMediator::StartSpeedLog(bool reset) {
    if (speedLog.Running()) {
        speedLog.Stop();
        reset = reset || speedLogResets;
    }
    speedLogResets = reset;
    speedLog = injector->Get<CoroutineExecutor>().StartCoroutine(SpeedLog(reset));
}

engine::Routine TimeSpeedButtonMediator::SpeedLog(bool reset) {
    co_await engine::WaitForSeconds{1.f};
    auto& data = injector->Get<DataManager>();
    const float now = engine::Time::time;
    const float start = reset ? now : data.GetSaveInfo().LastSpeedChangeTime;
    data.SaveLastSpeedChangeTime(now);
    injector->Get<EventsManager>().LogTimeSpeedChange(injector->Get<TimeManager>().TimeIncreaseValue(),
                                                      now - start);
}

// Settings toggles

void SettingToggleView::SetOn(bool on) {
    if (onImage) onImage->SetActive(on);
    if (offImage) offImage->SetActive(!on);
}

template <class V> void SettingToggleMediator<V>::OnRegister() {
    auto& view = this->View();
    view.Init();
    view.SetOn(Saved());
    this->Keep(view.OnClickSignal.Connect([this] {
        Save(!Saved());
        this->View().SetOn(Saved());
    }));
}

template class SettingToggleMediator<SoundsButtonView>;
template class SettingToggleMediator<MusicButtonView>;
template class SettingToggleMediator<VibrationsButtonView>;

bool SoundsButtonMediator::Saved() const {
    return injector->Get<DataManager>().GetSaveInfo().Sounds;
}
void SoundsButtonMediator::Save(bool on) {
    injector->Get<DataManager>().SaveSounds(on);
}
bool MusicButtonMediator::Saved() const {
    return injector->Get<DataManager>().GetSaveInfo().Music;
}
void MusicButtonMediator::Save(bool on) {
    injector->Get<DataManager>().SaveMusic(on);
}
bool VibrationsButtonMediator::Saved() const {
    return injector->Get<DataManager>().GetSaveInfo().Vibrations;
}
void VibrationsButtonMediator::Save(bool on) {
    injector->Get<DataManager>().SaveVibrations(on);
}
