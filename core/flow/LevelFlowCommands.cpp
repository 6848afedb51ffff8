/*
 * Carries out the steps of a region's life: each command looks up its collaborators in Inject and
 * acts on them in Execute. Two of them outlast Execute, the flag hint until a region is won and
 * the upgrade tutorial until the dialog queue is empty, and both pair Retain with Release.
 * Collaborators fetched with TryGet may be absent and are tested before use.
 */
#include "core/flow/LevelFlowCommands.h"

#include <algorithm>

#include "core/analytics/EventsManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/hints/HintsManager.h"
#include "core/hints/NavigationHint.h"
#include "core/model/IGameModel.h"
#include "core/options/CommonOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/services/CoroutineExecutor.h"
#include "core/sounds/SoundsManager.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void ProcessLevelStartCommand::Inject(di::Injector& in) {
    model = &in.Get<IGameModel>();
}
void ProcessLevelStartCommand::Execute() {
    model->SetIsGameGoing(true);
}

void ProcessLevelWinCommand::Inject(di::Injector& in) {
    events = &in.Get<EventsManager>();
}
void ProcessLevelWinCommand::Execute() {
    events->LogLevelWin();
}

void ProcessStateLoseCommand::Inject(di::Injector& in) {
    states = &in.Get<StatesManager>();
    events = &in.Get<EventsManager>();
}
void ProcessStateLoseCommand::Execute() {
    // Reported first, so that nothing the states manager changes while handling the loss can
    // affect the event.
    events->LogLevelFail();
    states->ProcessCurrentStateLose();
}

void ProcessPlayerAttackedCommand::Inject(di::Injector& in) {
    data = &in.Get<DataManager>();
    views = &in.Get<ViewsManager>();
}
void ProcessPlayerAttackedCommand::Execute(float, IEnemy&) {
    // Without save data the popup counts as not yet shown; testing HasSaveInfo first also keeps
    // GetSaveInfo from being called then.
    if (data->HasSaveInfo() && data->GetSaveInfo().AvoidCollisionPopupShown) return;
    views->ShowDialogPopup(SceneViewType::AvoidCollisionPopup);
}

void ReviveBaseCommand::Inject(di::Injector& in) {
    model = &in.Get<IGameModel>();
    common = in.TryGet<CommonOptions>();
    killAllEnemies = &in.Get<KillAllEnemiesSignal>();
}
void ReviveBaseCommand::Execute() {
    model->SetIsLevelLose(false);
    model->SetIsLevelWin(false);
    model->SetIsGameGoing(true);
    // Swaps the destroyed camp for the intact one and the camp camera for the player's. Each part
    // is tested by itself, so a scene lacking one still gets the others.
    if (common) {
        if (common->CampBody) common->CampBody->gameObject().SetActive(true);
        if (common->DestroyedCampBody) common->DestroyedCampBody->gameObject().SetActive(false);
        if (common->CampVirtualCamera) common->CampVirtualCamera->SetActive(false);
        if (common->PlayerVirtualCamera) common->PlayerVirtualCamera->SetActive(true);
    }
    // Sent last, so listeners already find the game going and the camp restored.
    killAllEnemies->Dispatch();
}

void SetPauseGameCommand::Inject(di::Injector& in) {
    sounds = &in.Get<SoundsManager>();
}
void SetPauseGameCommand::Execute(bool isPause) {
    sounds->Pause(isPause);
    // Both values are absolute: a repeated pause leaves the scale at 0, and one resume brings it
    // to 1.
    engine::Time::timeScale = isPause ? 0.f : 1.f;
}

void ResetPlayerProgressCommand::Inject(di::Injector& in) {
    data = &in.Get<DataManager>();
    currency = &in.Get<CurrencyManager>();
    campStatsUpdated = &in.Get<CampStatsUpdatedSignal>();
    playerStatsUpdated = &in.Get<PlayerStatsUpdatedSignal>();
    playerXpUpdated = &in.Get<PlayerXpUpdatedSignal>();
}
void ResetPlayerProgressCommand::Execute() {
    data->ResetProgress();
    currency->ResetCoinsProgress();
    engine::PlayerPrefs::SetInt("CurrentLevel", 0);
    // The three signals follow the resets, so a listener that rereads the data gets the new
    // values.
    campStatsUpdated->Dispatch();
    playerStatsUpdated->Dispatch();
    playerXpUpdated->Dispatch();
}

ShowFlagDirectionCommand::~ShowFlagDirectionCommand() {
    // The pointer is shared by the whole class. Left set after this command is gone, it would
    // dangle and turn away later requests.
    if (pending == this) pending = nullptr;
}
void ShowFlagDirectionCommand::Inject(di::Injector& in) {
    states = &in.Get<StatesManager>();
    hints = &in.Get<HintsManager>();
    stateWin = &in.Get<ProcessStateWinSignal>();
}
void ShowFlagDirectionCommand::Execute() {
    if (pending) return;
    pending = this;
    // The win listener captures this, so the command has to outlive Execute; OnStateWin does the
    // matching Release.
    Retain();
    onStateWin = stateWin->AddListener([this] { OnStateWin(); });
    navigationHint = hints->GetHintByType(HintType::Flag);
    IEnemyState* region = states->CurrentEnemyState();
    if (navigationHint && region) {
        // ResetHint has to precede SetActive, which stops at a hint already activated: a flag hint
        // raised for an earlier region would otherwise stay silent. The target is set before the
        // direction signal hands the hint to its listeners.
        navigationHint->ResetHint();
        navigationHint->Target = &region->FlagTransform();
        navigationHint->SetActive();
    }
}
void ShowFlagDirectionCommand::OnStateWin() {
    onStateWin.Disconnect();
    // The region is still the current one: the win is announced before the chain moves on.
    IEnemyState* region = states->CurrentEnemyState();
    if (navigationHint && region) {
        navigationHint->Target = &region->FlagTransform();
        navigationHint->Disable();
    }
    // Cleared before Release, after which the command may no longer exist; the next request can
    // then start a new wait.
    if (pending == this) pending = nullptr;
    Release();
}

void ShowUpgradeTutorialCommand::Inject(di::Injector& in) {
    views = &in.Get<ViewsManager>();
    executor = &in.Get<CoroutineExecutor>();
    startUpgradeTutorial = &in.Get<StartUpgradeTutorialSignal>();
}
void ShowUpgradeTutorialCommand::Execute() {
    Retain();
    executor->StartCoroutine(WaitRoutine());
}
engine::Routine ShowUpgradeTutorialCommand::WaitRoutine() {
    ViewsManager* manager = views;
    // The predicate captures a copy of the pointer, so polling it does not go through the command.
    // Release waits until after the dispatch, because the routine still reads a member there.
    co_await engine::WaitUntil{[manager] { return manager->IsDialogQueueEmpty(); }};
    startUpgradeTutorial->Dispatch();
    Release();
}

void TryShowRateUsCommand::Inject(di::Injector& in) {
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    states = &in.Get<StatesManager>();
}
void TryShowRateUsCommand::Execute() {
    engine::Log::Info("TryShowRateUsCommand -> Execute");
    if (remoteConfig && remoteConfig->ShowRateUsAfterStateNumber() == states->CurrentEnemyStateNum())
        engine::Log::Info("Asking for Rate Us window Android");
}

void CheckIntersTimerShowingCommand::Inject(di::Injector& in) {
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    data = &in.Get<DataManager>();
}
void CheckIntersTimerShowingCommand::Execute() {
    if (!remoteConfig || !data->HasSaveInfo()) return;
    SaveInfo& save = data->GetSaveInfo();
    // An exact match, not a minimum: with a configured value of 5, counts of 4 and 6 both leave
    // here.
    if (save.DoneLevelsCountingRewardeds != remoteConfig->TimerCheckingDoneStates()) return;
    Debugger::Log(
        "CheckIntersTimerShowingCommand -> Execute -> Checking is enough rewarded watched for timer inter.");
    // The limit itself is not yet enough: with a limit of 2, two watched ads enable the timer and
    // three skip it.
    if (save.WatchedRewarded > remoteConfig->MaxWatchedRewardedForTimer()) {
        Debugger::Log(
            "CheckIntersTimerShowingCommand -> Execute -> Enough rewarded watched, skipping timer inter.");
        return;
    }
    Debugger::Log(
        "CheckIntersTimerShowingCommand -> Execute -> Not enough rewarded watched, enabling timer inter.");
    // Written through the reference into the manager's own save data; the early returns above
    // leave the flag as it was.
    save.ShowIntersByTimer = true;
}
