/*
 * Holds a tower point's state and look: the standing tower, the price still owed, the button, the
 * texts and the info panel. The point works in stage mode, counting through its list of stages, or
 * in tower-info mode, following NextTower from record to record; the remote configuration decides
 * which. Coins lower the price, and the payment that brings it to 0 replaces the tower, sets the
 * next price, saves and raises the upgraded signal. Init must run first, as it restores the tower
 * and price and connects the triggers.
 */
#include "battle/towerpoints/BaseTowerPointView.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/common/BattleSounds.h"
#include "battle/currency/PaidCoinFlight.h"
#include "battle/towers/BaseTowerView.h"
#include "battle/towers/TowerInfoPanel.h"
#include "battle/towers/TowerTemplateStats.h"
#include "core/analytics/EventsManager.h"
#include "core/balance/TowerInfo.h"
#include "core/debug/Debugger.h"
#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"
#include "core/options/PlayerOptions.h"
#include "core/pools/CurrenciesPool.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/services/HapticManager.h"
#include "core/services/TimeManager.h"
#include "core/services/TriggerEventsSender.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tween/Tweens.h"

namespace {

// The tower behind an object, whichever component of it implements ITower.
ITower* TowerOf(engine::GameObject* object) {
    // Asks for the interface rather than a class, so different tower components can stand on a
    // point.
    if (!object) return nullptr;
    return object->GetComponent<ITower>();
}

} // namespace

void BaseTowerPointView::Inject(di::Injector& in) {
    playerOptions = in.TryGet<PlayerOptions>();
    commonOptions = in.TryGet<CommonOptions>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    dataManager = &in.Get<DataManager>();
    coinsPool = &in.Get<CurrenciesPool>();
    haptics = in.TryGet<HapticManager>();
    timeManager = in.TryGet<TimeManager>();
    prefabs = &in.Get<PrefabsManager>();
    sounds = in.TryGet<BattleSounds>();
    events = in.TryGet<EventsManager>();
}

// The payment lock's callback uses a bare this, so its sequence must end with the view. The hiding
// tween has no link to the view, which is why it is killed here and its callback goes through
// handles.
void BaseTowerPointView::OnViewDestroy() {
    payLockingSequence.Kill();
    scalingTweener.Kill();
    textTweener.Kill();
}

bool BaseTowerPointView::IsTowerInfoMode() const {
    // Without a remote configuration the point works in stage mode.
    return remoteConfig && remoteConfig->enableTowerPopup;
}

bool BaseTowerPointView::HasTower() const {
    // Goes by the object, not by its ITower: a template that lacks the component still counts as
    // built.
    return currentTowerObject.Get() != nullptr;
}

// An empty point is never at its maximum in the tower-info mode, but in stage mode a point with no
// stages is there from the start, as 0 >= 0.
bool BaseTowerPointView::IsUpgradedToMax() const {
    if (IsTowerInfoMode()) return currentTowerInfo && !currentTowerInfo->NextTower;
    return currentUpgradingStageNum >= static_cast<int>(upgradingStages.size());
}

TowerUpgradingStageInfo BaseTowerPointView::CurrentUpgradingStage() const {
    if (upgradingStages.empty()) return {};
    const int last = static_cast<int>(upgradingStages.size()) - 1;
    // At the maximum the number is one past the last index, so it is held back: with three stages,
    // number 3 gives the stage at index 2.
    return upgradingStages[static_cast<std::size_t>(std::clamp(currentUpgradingStageNum, 0, last))];
}

int BaseTowerPointView::FullUpgradePrice() const {
    // Gives 0 on an empty point as well as at the last tower, since a first tower is not paid for
    // coin by coin.
    if (IsTowerInfoMode())
        return currentTowerInfo && currentTowerInfo->NextTower ? currentTowerInfo->NextTower->BuyPrice.Amount
                                                               : 0;
    return CurrentUpgradingStage().UpgradePrice;
}

engine::GameObject* BaseTowerPointView::UpgradeButton() const {
    if (!upgradeTrigger) return nullptr;
    // The trigger's parent is taken as the whole button; a trigger without one is the button
    // itself.
    auto* parent = upgradeTrigger->transform().parent();
    return parent ? &parent->gameObject() : &upgradeTrigger->gameObject();
}

void BaseTowerPointView::InitTriggers(ITriggerEventsListener& listener) {
    if (upgradeTrigger) upgradeTrigger->SetListener(&listener);
    if (buildTrigger) buildTrigger->SetListener(&listener);
    ResetFillingProgress();
    // Needed for an empty point too, where no CreateStageTower call has looked at this flag.
    if (disableUpgrade) DisableUpgradeButton();
}

void BaseTowerPointView::HideUpgradeTrigger() {
    // A button that is the trigger's parent is shrunk but left active: both CreateStageTower
    // overloads read activeSelf to tell a waiting button from one switched off for good.
    if (auto* button = UpgradeButton()) button->transform().SetLocalScale(glm::vec3(0.f));
    if (upgradeTrigger) upgradeTrigger->gameObject().SetActive(false);
}

void BaseTowerPointView::Init(ITriggerEventsListener& listener, int stage, int savedPrice) {
    currentUpgradingStageNum = std::clamp(stage, 0, static_cast<int>(upgradingStages.size()));
    // Sets the full price for the current stage number, so it must follow the clamp and come
    // before the saved remainder is put over it.
    InitCostText();
    if (currentUpgradingStageNum <= 0) {
        // A saved remainder counts only from 1 up to the stage's price: with a price of 100, a
        // saved 40 leaves 40 to pay, while 0 or 150 leaves 100.
        HideUpgradeTrigger();
        // Coins already paid into the empty point stay paid.
        if (savedPrice > 0 && savedPrice <= currentUpgradePrice) {
            currentUpgradePrice = savedPrice;
            UpdateCoinsText();
        }
    } else {
        // The number counts built stages, so number 2 means the tower at index 1 stands here.
        CreateStageTower(currentUpgradingStageNum - 1);
        currentUpgradePrice = savedPrice;
        UpdateCoinsText();
    }
    InitTriggers(listener);
}

void BaseTowerPointView::Init(ITriggerEventsListener& listener, const TowerInfo* tower, int savedPrice) {
    if (tower) {
        // The tower comes before the cost text, because InitNextTowerCostText reads both HasTower
        // and currentTowerInfo. The saved price then replaces the full one.
        CreateStageTower(*tower);
        InitCostText();
        currentUpgradePrice = savedPrice;
        UpdateCoinsText();
    } else {
        InitCostText();
        HideUpgradeTrigger();
    }
    InitTriggers(listener);
}

void BaseTowerPointView::DisableUpgradeButton() {
    auto* button = UpgradeButton();
    if (!button) return;
    // Killed before the new tween is stored, so that two tweens never scale the button at once.
    scalingTweener.Kill();
    // The same step serves completion and kill, so an interrupted shrink still ends with the
    // button off. Handles let it run after either object has been destroyed.
    auto deactivate = [trigger = engine::Handle<TriggerEventsSender>(upgradeTrigger),
                       object = engine::Handle<engine::GameObject>(button)] {
        if (auto* t = trigger.Get()) t->gameObject().SetActive(false);
        if (auto* o = object.Get()) o->SetActive(false);
    };
    scalingTweener =
        tween::Scale(button->transform(), 0.f, scalingTime).OnComplete(deactivate).OnKill(deactivate);
}

void BaseTowerPointView::ShowUpgradeTrigger() {
    auto* button = UpgradeButton();
    if (!button) return;
    // Must come before SetActive(true): the hiding tween's kill callback switches the button off
    // and would undo it.
    scalingTweener.Kill();
    button->SetActive(true);
    // The trigger wakes after the button has grown, so no payment starts on a button still
    // appearing.
    scalingTweener = tween::Scale(button->transform(), 1.f, scalingTime).SetLink(*this).OnComplete([this] {
        if (upgradeTrigger) upgradeTrigger->gameObject().SetActive(true);
    });
}

void BaseTowerPointView::LockPaymentForTime(float time) {
    // Without this an earlier timer could end first and allow payment before the new time is over.
    payLockingSequence.Kill();
    IsPayAllowed = false;
    payLockingSequence = tween::Sequence::Create()
                             .AppendInterval(time)
                             .AppendCallback([this] { IsPayAllowed = true; })
                             .SetLink(*this);
}

void BaseTowerPointView::StartCoinPayingSequence(int amount) {
    const float payDelay = playerOptions ? playerOptions->PayCoinDelay : 0.05f;
    // Chosen before the payment is booked, because that payment may complete the upgrade and
    // change what stands on the point.
    engine::Transform* target = HasTower() && coinTargetTower ? coinTargetTower : coinTarget;
    if (!target) target = &transform();
    IPlayer* hero = commonOptions ? commonOptions->Player : nullptr;
    engine::GameObject* coin = TakePaidCoin(*coinsPool);
    // The lock and the booking come before the coin is checked: the flight is only for show, and a
    // payment counts even when the pool gives no coin.
    LockPaymentForTime(payDelay);
    ProcessCoinPaid(amount);
    if (!coin) return;
    // The flight follows the game speed; the payment lock does not.
    const float speed = (playerOptions ? playerOptions->PayCoinSpeed : 12.f) *
                        (timeManager ? timeManager->TimeIncreaseValue() : 1.f);
    FlyPaidCoin(*coin, hero ? hero->PayPoint().position() : transform().position(), transform(),
                target->position(), speed, coinsPool, haptics);
}

void BaseTowerPointView::ProcessCoinPaid(int amount) {
    // Never takes more than is owed: with 30 left, a payment of 50 books 30 and upgrades, while 10
    // leaves 20, which is shown and saved.
    const int paid = std::clamp(amount, 0, currentUpgradePrice);
    currentUpgradePrice -= paid;
    // Asking for a real payment keeps a call with 0 coins from upgrading a point whose price is
    // already 0.
    if (paid > 0 && currentUpgradePrice == 0) {
        Upgrade();
        // The upgrade has already set the next price and saved.
        return;
    }
    UpdateCoinsText();
    // What is still owed is saved with the coins just spent, so a restart loses no payment.
    dataManager->SaveTowers();
}

void BaseTowerPointView::Upgrade() {
    UpgradeToNextStage();
    if (sounds) sounds->PlayByType("TurretBuyUpgrade", transform().position());
}

void BaseTowerPointView::HideStandingTower() {
    // The tower is told to hide and both handles are dropped at once, so HasTower is false before
    // a successor is placed.
    if (auto* tower = currentTower.Get()) tower->Hide();
    currentTower.Reset();
    currentTowerObject.Reset();
}

void BaseTowerPointView::PlayUpgradeFx() {
    const Prefab fx = prefabs->LoadPrefab(Prefabs::TowerUpgradeFx);
    if (auto* object = fx.Instantiate(&gameObject())) {
        object->transform().SetPosition(upgradeFxPoint ? upgradeFxPoint->position() : transform().position());
        // The handle covers an effect that is destroyed together with the point before the second
        // is over.
        tween::DelayedCall(
            1.f,
            [fxObject = engine::Handle<engine::GameObject>(object)] {
                if (auto* o = fxObject.Get()) engine::Destroy(o);
            },
            false);
    }
}

void BaseTowerPointView::UpgradeToNextStage() {
    // Logged before the counter moves, so in stage mode the number is that of the stages built so
    // far.
    if (events) events->LogTowerUpgraded(id, std::to_string(currentUpgradingStageNum));
    HideStandingTower();
    ResetFillingProgress();
    if (currentTowerInfo) {
        if (currentTowerInfo->NextTower) CreateStageTower(*currentTowerInfo->NextTower);
    } else {
        // The current number is the index of the stage to build, so it is raised afterwards:
        // number 1 builds index 1 and becomes 2.
        CreateStageTower(currentUpgradingStageNum);
        ++currentUpgradingStageNum;
    }
    PlayUpgradeFx();
    // Looks at the state after the step. At the maximum no new price is set, and the one just paid
    // off stays at 0.
    if (IsUpgradedToMax())
        DisableUpgradeButton();
    else
        InitCostText();
    // Saving and the signal come last, when tower, stage and price have their new values; the
    // mediator reads them while handling the signal.
    dataManager->SaveTowers();
    OnTowerUpgradedSignal.Invoke();
}

// Puts the first tower on an empty point in the tower-info mode. It does not hide a standing
// tower, so the point must be empty when it is called.
void BaseTowerPointView::BuildStartTower(const TowerInfo& info) {
    if (events) events->LogTowerUpgraded(id, info.Id);
    ResetFillingProgress();
    // Sets currentTowerInfo, on which the maximum check and the cost text below depend.
    CreateStageTower(info);
    PlayUpgradeFx();
    if (IsUpgradedToMax()) DisableUpgradeButton();
    InitCostText();
    dataManager->SaveAll();
    OnTowerUpgradedSignal.Invoke();
}

void BaseTowerPointView::PlaceTower(engine::GameObject* tower) {
    currentTowerObject.Reset(tower);
    currentTower.Reset(TowerOf(tower));
    // Reports an object without an ITower; a template that gave no object is left to the caller to
    // report.
    if (tower && !currentTower.Get())
        Debugger::LogError("BaseTowerPointView -> CreateStageTower -> The template has no tower: " +
                           tower->name());
    if (buildTrigger) buildTrigger->gameObject().SetActive(false);
}

// Builds the stage at this index but leaves currentUpgradingStageNum alone: Init has set it
// already, and UpgradeToNextStage raises it afterwards.
void BaseTowerPointView::CreateStageTower(int stage) {
    if (stage < 0 || stage >= static_cast<int>(upgradingStages.size())) {
        Debugger::LogError("BaseTowerPointView -> CreateStageTower -> No stage " + std::to_string(stage) +
                           " on " + id);
        return;
    }
    const Prefab prefab =
        prefabs->LoadPrefab(static_cast<TowerType>(upgradingStages[static_cast<std::size_t>(stage)].Prefab));
    PlaceTower(prefab.Instantiate(towersContainer ? &towersContainer->gameObject() : &gameObject()));
    UpdateTowerInfoPanel(StageTemplatePath(stage), stage);
    auto* button = UpgradeButton();
    // One past the built stage: the point is at its maximum once this stage is its last.
    const bool maxAfter = stage + 1 >= static_cast<int>(upgradingStages.size());
    // An inactive button is not brought back here. For the last of three stages, index 2, 2 + 1 >=
    // 3 holds and the button goes.
    if (!button || !button->activeSelf() || maxAfter || disableUpgrade) {
        if (button) button->SetActive(false);
    } else {
        ShowUpgradeTrigger();
    }
}

void BaseTowerPointView::CreateStageTower(const TowerInfo& info) {
    // The address is kept, not a copy, so the record must live as long as the point uses it.
    currentTowerInfo = &info;
    auto* tower = engine::Resources::Instantiate(
        info.PrefabPath(), towersContainer ? &towersContainer->gameObject() : &gameObject());
    if (!tower)
        Debugger::LogError("BaseTowerPointView -> CreateStageTower -> No template at path: " +
                           info.PrefabPath());
    PlaceTower(tower);
    // Given before the panel is updated, because ShowTowerInfo reads its values from the tower
    // standing here.
    if (auto* t = currentTower.Get()) t->SetInfo(&info);
    UpdateTowerInfoPanel(info.PrefabPath(), info);
    auto* button = UpgradeButton();
    if (button && button->activeSelf() && info.NextTower && !disableUpgrade)
        ShowUpgradeTrigger();
    else if (button)
        button->SetActive(false);
}

void BaseTowerPointView::SetFillingProgress(float fill) {
    // The value comes from a freely drawn curve, which may run outside 0 to 1.
    if (fillProgressBar) fillProgressBar->SetFillAmount(std::clamp(fill, 0.f, 1.f));
}

void BaseTowerPointView::ResetFillingProgress() {
    SetFillingProgress(0.f);
}

void BaseTowerPointView::ShowCoinsText(engine::ui::Text* text, int price) {
    coinsText = text;
    if (!text) return;
    text->gameObject().SetActive(true);
    text->SetText(std::to_string(price));
    // Kept as the base of the pulse in UpdateCoinsText; x stands for all axes, so the text should
    // be scaled evenly.
    defaultCoinsTextScale = text->transform().localScale().x;
}

void BaseTowerPointView::InitCostText() {
    if (IsTowerInfoMode()) {
        InitNextTowerCostText();
        return;
    }
    currentUpgradePrice = CurrentUpgradingStage().UpgradePrice;
    // Both texts are hidden first, so at most the one for the current state is shown again.
    if (buildCoinsText) buildCoinsText->gameObject().SetActive(false);
    if (upgradeCoinsText) upgradeCoinsText->gameObject().SetActive(false);
    for (auto* circle : buyCircleTrigger)
        if (circle) circle->SetActive(currentUpgradingStageNum == 0);
    if (IsUpgradedToMax()) {
        // With no text set, later UpdateCoinsText calls do nothing.
        coinsText = nullptr;
        return;
    }
    ShowCoinsText(currentUpgradingStageNum == 0 ? buildCoinsText : upgradeCoinsText, currentUpgradePrice);
}

void BaseTowerPointView::InitNextTowerCostText() {
    const bool empty = !HasTower();
    if (towerIcon) towerIcon->SetActive(empty);
    for (auto* circle : buyCircleTrigger)
        if (circle) circle->SetActive(empty);
    if (buildCoinsText) buildCoinsText->gameObject().SetActive(false);
    if (upgradeCoinsText) upgradeCoinsText->gameObject().SetActive(false);
    coinsText = upgradeCoinsText;
    // Needs a standing tower and its record, so callers place the tower first. On an empty point
    // or at the last tower no price is set and the text stays hidden.
    if (!empty && currentTowerInfo && currentTowerInfo->NextTower) {
        currentUpgradePrice = currentTowerInfo->NextTower->BuyPrice.Amount;
        ShowCoinsText(upgradeCoinsText, currentUpgradePrice);
    }
}

void BaseTowerPointView::UpdateCoinsText() {
    if (!coinsText) return;
    coinsText->SetText(std::to_string(currentUpgradePrice));
    // A pulse already running is left alone, so quick payments change the number without starting
    // the scaling again from a half-grown text.
    if (textTweener.IsActive()) return;
    // Two yoyo loops go up and back: a text of scale 1 grows to 1.1 and returns to 1.
    textTweener = tween::Scale(coinsText->transform(), defaultCoinsTextScale * 1.1f, textScalingTime)
                      .SetLoops(2, tween::LoopType::Yoyo)
                      .SetLink(*this);
}

const std::string& BaseTowerPointView::CoinsText() const {
    // Static because a reference is returned; a local string would be gone by the time the caller
    // read it.
    static const std::string none;
    return coinsText && coinsText->gameObject().activeSelf() ? coinsText->GetText() : none;
}

void BaseTowerPointView::Sell() {
    HideStandingTower();
    if (auto* button = UpgradeButton()) {
        scalingTweener.Kill();
        // Unlike DisableUpgradeButton, this does not switch the button object off itself, so the
        // next tower can find it active and scale it in again.
        auto deactivate = [trigger = engine::Handle<TriggerEventsSender>(upgradeTrigger)] {
            if (auto* t = trigger.Get()) t->gameObject().SetActive(false);
        };
        scalingTweener =
            tween::Scale(button->transform(), 0.f, scalingTime).OnComplete(deactivate).OnKill(deactivate);
    }
    if (buildTrigger) buildTrigger->gameObject().SetActive(true);
    currentUpgradingStageNum = 0;
    // A sold point stands empty in both modes: its old tower is no longer its tower, so it is not saved.
    currentTowerInfo = nullptr;
    // Comes after the tower, number and record are cleared, since it picks the price and texts
    // from them; in stage mode the price returns to that of the first stage.
    InitCostText();
}

std::string BaseTowerPointView::StageTemplatePath(int stage) const {
    // The empty path is a normal answer: ShowTowerInfo takes it to mean that no next stage exists.
    if (stage < 0 || stage >= static_cast<int>(upgradingStages.size())) return {};
    return EnumHelper::ToDescription(
        static_cast<TowerType>(upgradingStages[static_cast<std::size_t>(stage)].Prefab));
}

void BaseTowerPointView::ShowTowerInfo(int level, const std::string& current, const std::string& next) {
    if (!towerInfoPanel || !remoteConfig) return;
    // The tower on the point was just built from `current`: its values are read from it rather than
    // from another copy of the template.
    const engine::GameObject* built = currentTowerObject.Get();
    const BaseTowerView* builtView = built ? built->GetComponent<BaseTowerView>() : nullptr;
    const TowerTemplateStats now =
        builtView ? ReadTowerStats(*builtView, *remoteConfig) : ReadTowerTemplate(current, *remoteConfig);
    // No next template: nothing to gain, so the panel shows the values as the maximum.
    const TowerTemplateStats then = next.empty() ? now : ReadTowerTemplate(next, *remoteConfig);
    towerInfoPanel->UpdateTypeIcons(now.typeIcon, now.typeBackIcon);
    // Gains are the next tower's values minus the present ones: damage 10 now and 14 next shows a
    // gain of 4, and the last tower shows 0.
    towerInfoPanel->UpdateValues(level, now.damage, now.fireRate, then.damage - now.damage,
                                 then.fireRate - now.fireRate, remoteConfig->UpgradeIncrementAsPercent());
}

void BaseTowerPointView::UpdateTowerInfoPanel(const std::string& templatePath, int stage) {
    // Stages count from 0 and shown levels from 1. For the last of three, index 2, the level is 3
    // and the next path is empty.
    ShowTowerInfo(stage + 1, templatePath, StageTemplatePath(stage + 1));
}

void BaseTowerPointView::UpdateTowerInfoPanel(const std::string& templatePath, const TowerInfo& info) {
    ShowTowerInfo(info.ShowingLevel, templatePath,
                  info.NextTower ? info.NextTower->PrefabPath() : std::string());
}

void BaseTowerPointView::UpdateDPSes() {
    // Rebuilt from scratch with one entry per stage, so an index here matches the one in
    // upgradingStages; without a remote configuration the entries are 0.
    stageDPSes.clear();
    for (int stage = 0; stage < static_cast<int>(upgradingStages.size()); ++stage)
        stageDPSes.push_back(remoteConfig ? ReadTowerTemplate(StageTemplatePath(stage), *remoteConfig).dps
                                          : 0.f);
}

void BaseTowerPointView::LateUpdate() {
    if (!towerInfoPanel) return;
    const bool hasLevel = IsTowerInfoMode()
                              ? HasTower() && currentTowerInfo && currentTowerInfo->ShowingLevel > 0
                              : currentUpgradingStageNum > 0;
    const IPlayer* hero = commonOptions ? commonOptions->Player : nullptr;
    // Without player options the reach is 0, and as the comparison below is strict, the panel then
    // stays hidden even with the hero on the point.
    const float reach = playerOptions ? playerOptions->TowerInfoShowingDistance : 0.f;
    if (hasLevel && hero && glm::distance(hero->Transform().position(), transform().position()) < reach) {
        towerInfoPanel->Show();
        // Repeated each frame while the panel is shown, so that its direction stays current.
        towerInfoPanel->UpdateLookDirection();
    } else {
        towerInfoPanel->Hide();
    }
}
