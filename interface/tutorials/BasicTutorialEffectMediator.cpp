/*
 * Drives the tutorial as a row of steps indexed by the view's current target number. OnRegister
 * restores that index from the save, connects the signals still needed and starts the coroutine
 * that shows the first hint. Each handler then disconnects itself, reports to analytics and moves
 * the index, so the order of these calls decides which step number is reported. A win opens the
 * last stage, which waits for the player upgrade popup to unload and then finishes the tutorial.
 */
#include "interface/tutorials/BasicTutorialEffectMediator.h"

#include <algorithm>

#include "battle/spawn/SpawnCurrencyModel.h"
#include "core/currency/CurrencyManager.h"
#include "core/hints/HintsManager.h"
#include "core/hints/NavigationHint.h"
#include "core/options/PlayerOptions.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/views/SceneViewInfo.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "interface/tutorials/BasicTutorialEffectView.h"
#include "sdk/analytics/Analytics.h"

void BasicTutorialEffectMediator::Inject(di::Injector& in) {
    dataManager = &in.Get<DataManager>();
    hintsManager = &in.Get<HintsManager>();
    currencyManager = &in.Get<CurrencyManager>();
    // Optional: without PlayerOptions the default gold counts as 0 below.
    playerOptions = in.TryGet<PlayerOptions>();
    spawnCurrency = &in.Get<SpawnCurrencySignal>();
    startAttack = &in.Get<StartAttackSignal>();
    currencyUpdated = &in.Get<OnCurrencyAmountUpdatedSignal>();
    towerUpgraded = &in.Get<TowerUpgradedSignal>();
    capturingAllowed = &in.Get<FlagCapturingAllowedSignal>();
    stateWin = &in.Get<ProcessStateWinSignal>();
    popupUnloading = &in.Get<OnSceneViewUnloadingStartedSignal>();
}

BasicTutorialEffectView& BasicTutorialEffectMediator::View() const {
    return *static_cast<BasicTutorialEffectView*>(GetView());
}

bool BasicTutorialEffectMediator::IsDone(int tutorialType) const {
    return dataManager->GetSaveInfo().IsTutorialDone(static_cast<TutorialType>(tutorialType));
}

bool BasicTutorialEffectMediator::IsAllTutorialCoinsSpent() const {
    const auto& towers = dataManager->GetSaveInfo().SavedTowerInfos;
    // Spending is judged by the saved towers, not by the balance: one entry with a stage above 0
    // or a tower id is enough. An entry with stage 0 and an empty id does not count.
    return std::any_of(towers.begin(), towers.end(),
                       [](const SavedTowerInfo& t) { return t.StageNumber > 0 || !t.TowerId.empty(); });
}

void BasicTutorialEffectMediator::OnRegister() {
    auto& view = View();
    const bool collected = IsDone(static_cast<int>(TutorialType::Basic_CurrencyCollecting));
    // A finished tutorial returns before any listener is connected, so nothing here reports again.
    if (IsDone(static_cast<int>(TutorialType::Basic))) {
        // The attack was started with the starting gold still on the ground: it lies there again, so
        // that those coins can still be had.
        if (!collected) DropStartingGold();
        finished = true;
        view.gameObject().SetActive(false);
        return;
    }
    if (NavigationHint* startLevel = hintsManager->GetHintByType(HintType::StartLevel)) startLevel->Skip();

    // A reload resumes where the saved progress stands: the gold collected, then a tower paid for.
    const bool spent = collected && IsAllTutorialCoinsSpent();
    // The index starts at -1 and FirstTargetRoutine adds one more step. A new game therefore
    // begins at 0, the gold; with the gold collected the index becomes 0 here and the routine
    // moves to 1, the tower; with a tower paid for as well it becomes 1 and the routine moves to
    // 2, the attack.
    if (collected) {
        view.GetNextHint();
        if (spent) view.GetNextHint();
        // The hints of the passed steps count as shown, so that no chain raises them again.
        for (int i = 0; i <= view.TargetNum(); ++i)
            if (NavigationHint* passed = view.GetHintAt(i)) passed->Skip();
    } else {
        DropStartingGold();
    }

    // Steps the saved progress has passed listen no more: their signals would move the tutorial on twice.
    if (!collected)
        onCurrency = currencyUpdated->AddListener([this](CurrencyType) { ProcessCurrencyCollected(); });
    if (!spent)
        onTower = towerUpgraded->AddListener(
            [this](const std::string&, const std::string&) { ProcessTowerUpgraded(); });
    onAttack = startAttack->AddListener([this] { ProcessStartAttack(); });
    onCapturing = capturingAllowed->AddListener([this] { ProcessCapturingAllowed(); });
    onWin = stateWin->AddListener([this] { ProcessStateWin(); });
    StartCoroutine(FirstTargetRoutine());
}

void BasicTutorialEffectMediator::DropStartingGold() {
    auto& view = View();
    const glm::vec3 at =
        view.initCurrencyPoint ? view.initCurrencyPoint->position() : view.transform().position();
    if (!view.initCurrencyPoint)
        engine::Log::Error(
            "BasicTutorialEffectMediator -> OnRegister -> No initCurrencyPoint; the gold drops here");
    spawnCurrency->Dispatch(SpawnCurrencyModel(CurrencyType::Soft, at,
                                               playerOptions ? playerOptions->DefaultGoldAmount : 0, true));
}

void BasicTutorialEffectMediator::OnRemove() {
    onCurrency.Disconnect();
    onTower.Disconnect();
    onAttack.Disconnect();
    onCapturing.Disconnect();
    onWin.Disconnect();
    onUnloading.Disconnect();
}

engine::Routine BasicTutorialEffectMediator::FirstTargetRoutine() {
    // The first hint waits for the end of the frame; until then the index stays one before the
    // step to show.
    co_await engine::EndOfFrame{};
    SetNextTargetDirection();
}

void BasicTutorialEffectMediator::SetNextTargetDirection() {
    auto& view = View();
    NavigationHint* current = view.GetCurrent();
    // GetNextHint moves the index, so the current hint has to be read first. Past the last step
    // the next hint is null, and the current one is only disabled.
    NavigationHint* next = view.GetNextHint();
    if (next) next->SetActive();
    if (current) current->Disable();
    engine::Log::Info("Set next target direction: " + (next ? next->gameObject().name() : std::string()));
}

// Moves the index on and disables every hint of the given type, not just the current one. It
// activates no hint itself.
void BasicTutorialEffectMediator::FinishStep(HintType type) {
    auto& view = View();
    view.GetNextHint();
    for (NavigationHint* hint : view.navigationHints)
        if (hint && hint->HintType == type) hint->Disable();
}

void BasicTutorialEffectMediator::ProcessCurrencyCollected() {
    // The pile records its step before it credits the coins; a saved balance or coins from a kill are
    // not the starting gold.
    if (!IsDone(static_cast<int>(TutorialType::Basic_CurrencyCollecting))) return;
    // Disconnected only after the check above, so currency from elsewhere leaves the listener
    // waiting for the starting gold.
    onCurrency.Disconnect();
    sdk::Analytics::TutorialStepCompleted(View().TargetNum());
    // The index changes between the two reports: collecting the gold completes step 0 and starts
    // step 1.
    FinishStep(HintType::Currency);
    sdk::Analytics::TutorialStepStarted(View().TargetNum());
}

void BasicTutorialEffectMediator::ProcessTowerUpgraded() {
    // Only the first tower signal counts; later ones must not advance the index.
    onTower.Disconnect();
    sdk::Analytics::TutorialStepCompleted(View().TargetNum());
    FinishStep(HintType::Tower);
    sdk::Analytics::TutorialStepStarted(View().TargetNum());
}

void BasicTutorialEffectMediator::ProcessStartAttack() {
    onAttack.Disconnect();
    // Saved when the attack starts, so a reload after this point takes the finished branch of
    // OnRegister.
    if (!IsDone(static_cast<int>(TutorialType::Basic)))
        dataManager->AddDoneTutorial(TutorialType::Basic, true);
    auto& view = View();
    const bool spent = IsAllTutorialCoinsSpent();
    if (!spent) sdk::Analytics::TutorialStepFailed(view.TargetNum());
    // Steps the player left out (the gold, the tower) are passed over: the attack is reported as its own
    // step, and they report nothing later, so that every step starts and completes once, in order.
    int attack = view.TargetNum();
    // Looks for the attack step from the current one onwards. If none is found, the hint at the
    // end is null and nothing is skipped.
    while (NavigationHint* hint = view.GetHintAt(attack)) {
        if (hint->HintType == HintType::AttackTutorial) break;
        ++attack;
    }
    // With the attack at step 2 and the player still at 0, step 0 is reported as failed, hints 0
    // and 1 are disabled, step 2 is started and completed, and FinishStep leaves the index at 3.
    // With a tower paid for and the index already at 2, only the completion is reported.
    const bool skipped = view.GetHintAt(attack) && attack > view.TargetNum();
    if (skipped) {
        // A late coin pickup or tower must not complete a step that was passed over.
        onCurrency.Disconnect();
        onTower.Disconnect();
        while (view.TargetNum() < attack) {
            if (NavigationHint* passed = view.GetCurrent()) passed->Disable();
            view.GetNextHint();
        }
    }
    if (skipped || !spent) sdk::Analytics::TutorialStepStarted(view.TargetNum());
    sdk::Analytics::TutorialStepCompleted(view.TargetNum());
    FinishStep(HintType::AttackTutorial);
}

void BasicTutorialEffectMediator::ProcessCapturingAllowed() {
    onCapturing.Disconnect();
    // FinishStep has already moved past the attack, so this reports the step after it.
    sdk::Analytics::TutorialStepStarted(View().TargetNum());
}

void BasicTutorialEffectMediator::ProcessStateWin() {
    onWin.Disconnect();
    sdk::Analytics::TutorialStepCompleted(View().TargetNum());
    // Unloading is listened for only from the win on, so popups closed earlier have no effect.
    onUnloading = popupUnloading->AddListener([this](SceneViewInfo& info) { ProcessPopupUnloading(info); });
}

void BasicTutorialEffectMediator::ProcessPopupUnloading(SceneViewInfo& info) {
    // Other popups leave the listener connected.
    if (info.Type != SceneViewType::UpgradePlayerPopup) return;
    onUnloading.Disconnect();
    auto& view = View();
    const int defaultGold = playerOptions ? playerOptions->DefaultGoldAmount : 0;
    // With a default of 100, a balance of 60 skips the current hint and shows the next, while a
    // balance of 100 activates the current one.
    if (currencyManager->Balance(CurrencyType::Soft) < defaultGold) {
        if (NavigationHint* current = view.GetCurrent()) current->Skip();
        SetNextTargetDirection();
    } else if (NavigationHint* current = view.GetCurrent()) {
        current->SetActive();
    }
    sdk::Analytics::TutorialStepStarted(view.TargetNum());
    Finish();
}

void BasicTutorialEffectMediator::Finish() {
    finished = true;
    // Drops all connections, including those of signals that never came.
    OnRemove();
}
