/*
 * Drives one region's fight through three flags that are set and not cleared: attack started,
 * defenders' stage and capturing allowed. The attack start, enemy deaths and barrack endings all
 * lead to CheckFieldCleared, which either asks a waiting barrack for a wave or opens the flag.
 * Capturing the flag then announces the end of the attack and has the states manager process the
 * win. Handlers of the game-wide signals first check that this region is the current one.
 */
#include "battle/states/EnemiesStateMediator.h"

#include <algorithm>

#include "core/analytics/EventsManager.h"
#include "battle/barracks/EnemyBarrackView.h"
#include "battle/common/BattleSounds.h"
#include "battle/flag/StateFlag.h"
#include "core/model/IEnemy.h"
#include "core/model/IGameModel.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void EnemiesStateMediator::Inject(di::Injector& in) {
    statesManager = in.TryGet<StatesManager>();
    model = in.TryGet<IGameModel>();
    data = in.TryGet<DataManager>();
    events = in.TryGet<EventsManager>();
    startAttack = in.TryGet<StartAttackSignal>();
    enemyDead = in.TryGet<EnemyDeadSignal>();
    attackFinished = in.TryGet<AttackFinishedSignal>();
    flagCapturingAllowedSignal = in.TryGet<FlagCapturingAllowedSignal>();
    showFlagDirection = in.TryGet<ShowFlagDirectionSignal>();
    defendersStage = in.TryGet<DefendersStageSignal>();
    sounds = in.TryGet<BattleSounds>();
}

void EnemiesStateMediator::OnRegister() {
    auto& view = View();
    view.Init();
    if (sounds) flagSoundId = sounds->CreateSingletonSoundId("FlagChange");
    if (startAttack) onStartAttack = startAttack->AddListener([this] { StartAttack(); });
    if (enemyDead) onEnemyDead = enemyDead->AddListener([this](IEnemy& e) { ProcessEnemyDead(e); });
    if (defendersStage) onDefendersStage = defendersStage->AddListener([this] { ProcessDefendersStage(); });
    if (view.flag) {
        onFlagCaptureStart = view.flag->OnStartCapturingFlag.Connect([this] { ProcessFlagCaptureStart(); });
        onFlagUp = view.flag->OnFlagUp.Connect([this] { ProcessFlagUp(); });
    }
    WatchBarracks();
    InitSavedStateIfNeed();
}

// The listeners capture this, so their connections are cut here, including the flag-captured one
// that is made only once capturing is allowed.
void EnemiesStateMediator::OnRemove() {
    onStartAttack.Disconnect();
    onEnemyDead.Disconnect();
    onDefendersStage.Disconnect();
    onFlagCaptureStart.Disconnect();
    onFlagUp.Disconnect();
    onFlagCaptured.Disconnect();
    onBarrackEnded.clear();
}

void EnemiesStateMediator::WatchBarracks() {
    // Dropping the old connections first keeps a repeated call from hearing the same barrack
    // twice.
    onBarrackEnded.clear();
    for (auto* wave : View().WaveObjects())
        if (auto* barrack = wave->GetComponent<EnemyBarrackView>())
            onBarrackEnded.emplace_back(barrack->OnSpawningEnd.Connect([this] { CheckFieldCleared(); }));
}

void EnemiesStateMediator::InitSavedStateIfNeed() {
    auto& view = View();
    // Progress is found by the region's id: the saved list only holds regions with done waves, so its
    // positions need not match the regions' orders.
    int done = statesManager ? statesManager->SavedDoneWavesCount(view) : -1;
    // A negative count means there is no progress to restore, so the region is set up as new.
    if (done < 0) {
        view.InitEnemies();
        return;
    }
    // With 3 wave objects, a count of 3 restores a captured region and a count of 1 a partly done
    // one.
    if (done == static_cast<int>(view.WaveObjects().size()))
        view.SetAsCapturedState();
    else {
        view.SetAsPartlyDoneState(done);
        // The first wave's container may just have been switched off as a done wave; its placed
        // enemies are gathered only while it is still active.
        if (view.firstWaveContainer && view.firstWaveContainer->gameObject().activeSelf()) view.InitEnemies();
    }
}

bool EnemiesStateMediator::IsCurrent() const {
    return statesManager && statesManager->IsCurrentEnemyState(View());
}

void EnemiesStateMediator::StartAttack() {
    // A region already won (the last one stays current once all are won) never starts again.
    if (!IsCurrent() || isAttackStarted || statesManager->IsStateWon(View())) return;
    // Set before the check below, because CheckFieldCleared returns at once until the attack has
    // started.
    isAttackStarted = true;
    View().StartAttack();
    // An empty first wave, or a region with nothing placed, goes on at once.
    CheckFieldCleared();
}

void EnemiesStateMediator::ProcessEnemyDead(IEnemy&) {
    if (!IsCurrent() || !isAttackStarted || flagCapturingAllowed) return;
    // Only flag defenders left: the hint points at the flag (only on a death, not when a barrack ends).
    auto* attackers = View().attackingEnemiesContainer;
    if (attackers && attackers->childCount() > 0 && isDefendersStage && CampAttackersAmount() == 0 &&
        showFlagDirection)
        showFlagDirection->Dispatch();
    CheckFieldCleared();
}

void EnemiesStateMediator::CheckFieldCleared() {
    if (!IsCurrent() || !isAttackStarted || flagCapturingAllowed) return;
    auto& view = View();
    // Emptiness is the container's child count, so an enemy holds back the next step for as long
    // as it is parented here.
    if (view.attackingEnemiesContainer && view.attackingEnemiesContainer->childCount() > 0) return;
    if (model) {
        auto& barracks = model->EnemySpawningBarracks();
        // Handles whose barrack is gone test false and are removed, so that front() gives a living
        // one and dead entries cannot withhold the flag.
        std::erase_if(barracks, [](auto& b) { return !b; });
        if (!barracks.empty()) {
            // A barrack that is spawning or hiding finishes first; its end brings us back here.
            auto* first = dynamic_cast<EnemyBarrackView*>(barracks.front().Get());
            // Only the front barrack is asked, so they go one at a time: with two left, the flag
            // stays closed until both have left the list.
            if (first && first->State() == BarrackState::Waiting) first->RequestNextWave();
            return;
        }
    }
    AllowFlagCapturing();
}

void EnemiesStateMediator::AllowFlagCapturing() {
    // Set first, so that a death or barrack ending raised by the calls below cannot open the flag
    // a second time.
    flagCapturingAllowed = true;
    auto& view = View();
    if (view.flag) {
        // Connected before capturing is allowed, so a capture that completes straight away is
        // still heard.
        onFlagCaptured = view.flag->OnFlagCaptured.Connect([this] { ProcessFlagCaptured(); });
        view.flag->SetCapturingAllowed(true);
    }
    if (events) {
        events->LogWaveEvent(EventsManager::WaveStatus::Complete);
        events->LogFlagCapturingAllowed();
    }
    if (flagCapturingAllowedSignal) flagCapturingAllowedSignal->Dispatch();
    if (showFlagDirection) showFlagDirection->Dispatch();
}

int EnemiesStateMediator::CampAttackersAmount() const {
    auto* container = View().attackingEnemiesContainer;
    if (!container) return 0;
    int n = 0;
    // Looks at the container's direct children only: five children of which two are attacking the
    // camp give 2, and defenders are not counted.
    for (int i = 0; i < container->childCount(); ++i)
        for (auto* enemy : container->GetChild(i)->gameObject().GetComponents<IEnemy>())
            if (enemy->IsAttackingCamp()) ++n;
    return n;
}

void EnemiesStateMediator::ProcessDefendersStage() {
    if (!IsCurrent()) return;
    isDefendersStage = true;
    // If camp attackers remain, the hint waits; the stored stage lets ProcessEnemyDead show it on
    // a later death.
    if (CampAttackersAmount() == 0 && showFlagDirection) showFlagDirection->Dispatch();
}

void EnemiesStateMediator::ProcessFlagCaptured() {
    // Disconnected first, so a further capture event cannot report the win twice.
    onFlagCaptured.Disconnect();
    if (attackFinished) attackFinished->Dispatch();
    if (statesManager) statesManager->ProcessCurrentStateWin();
}

void EnemiesStateMediator::ProcessFlagCaptureStart() {
    if (sounds) sounds->PlayById(flagSoundId);
}

void EnemiesStateMediator::ProcessFlagUp() {
    // Uses the id made in OnRegister, the same one that started the sound when capturing began.
    if (sounds) sounds->StopById(flagSoundId);
}
