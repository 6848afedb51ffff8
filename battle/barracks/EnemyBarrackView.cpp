/*
 * Plays one wave with two nested routines: the outer one waits out the start delay and walks
 * through the stages, the inner one times the spawns of a single stage. Spawns and stage starts go
 * out as events, and the mediator does the placing. The state moves only forward, from Waiting
 * through Spawning and Hiding to Done, though a forced win can skip Spawning. Both the natural end
 * and StopSpawning finish in Hide, which raises OnSpawningEnd.
 */
#include "battle/barracks/EnemyBarrackView.h"

#include "core/analytics/EventsManager.h"
#include "core/debug/Debugger.h"
#include "core/services/TimeManager.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "tween/Tweens.h"

namespace {
constexpr float kSafeSpawnRate = 1.f;
}

void EnemyBarrackView::Inject(di::Injector& in) {
    timeManager = in.TryGet<TimeManager>();
    waveStarted = in.TryGet<WaveStartedSignal>();
    events = in.TryGet<EventsManager>();
}

void EnemyBarrackView::OnAwake() {
    ValidateStages();
}

void EnemyBarrackView::SetStartDelay(float value) {
    startDelay = value < 0.f ? 0.f : value;
}

void EnemyBarrackView::SetStages(std::vector<BarrackSpawnStage> value) {
    spawnStages = std::move(value);
    ValidateStages();
}

// A rate of zero or below would make the wait between two spawns endless or negative.
void EnemyBarrackView::ValidateStages() {
    for (auto& stage : spawnStages) {
        // Written as a negated comparison so that a rate that is not a number is caught too.
        if (!(stage.SpawnRate > 0.f)) {
            Debugger::LogError("EnemyBarrackView -> Stages -> SpawnRate must be above 0 on " + name() +
                               "; using " + std::to_string(kSafeSpawnRate));
            stage.SpawnRate = kSafeSpawnRate;
        }
        if (stage.Count < 0) {
            Debugger::LogError("EnemyBarrackView -> Stages -> Count below 0 on " + name() + "; using 0");
            stage.Count = 0;
        }
    }
}

// After the last stage the index equals the number of stages, so the result is null; callers have
// to check it.
const BarrackSpawnStage* EnemyBarrackView::CurrentStage() const {
    if (currentSpawningStage < 0 || currentSpawningStage >= static_cast<int>(spawnStages.size()))
        return nullptr;
    return &spawnStages[currentSpawningStage];
}

int EnemyBarrackView::TotalCount() const {
    int total = 0;
    for (const auto& stage : spawnStages)
        total += stage.Count;
    return total;
}

float EnemyBarrackView::SpeedMultiplier() const {
    float value = timeManager ? timeManager->TimeIncreaseValue() : 1.f;
    if (value > 0.f) return value;
    // The waits divide by the game speed; a bad entry of the speed list counts as normal speed.
    if (!reportedBadSpeed)
        Debugger::LogError("EnemyBarrackView -> SpeedMultiplier -> Game speed must be above 0; using 1");
    // Set on the first bad value, so a wait that reads the speed every frame logs the error only
    // once.
    reportedBadSpeed = true;
    return 1.f;
}

void EnemyBarrackView::StartSpawning(bool allowInter) {
    if (state != BarrackState::Waiting) return;
    onSpawnHash = engine::Animator::StringToHash("OnSpawn");
    // Leaving Waiting before the routine starts makes a second call return at the check above.
    state = BarrackState::Spawning;
    spawningRoutine = StartCoroutine(SpawningRoutine(allowInter));
}

engine::Routine EnemyBarrackView::SpawningRoutine(bool allowInter) {
    // The wave-start interstitial (allowInter, showInterOnStart and the remote flag) joins here with the
    // ads manager.
    (void)allowInter;
    if (waveStarted) waveStarted->Dispatch(startDelay, TotalCount());
    isSpawning = true;
    // The speed is read once here: a delay of 6 at speed 2 waits 3 seconds, and a later change of
    // speed does not alter it. The signal above carries the undivided delay.
    co_await engine::WaitForSeconds{startDelay / SpeedMultiplier()};
    if (events) events->LogWaveEvent(EventsManager::WaveStatus::Start);
    currentSpawningStage = 0;
    for (std::size_t i = 0; i < spawnStages.size(); ++i) {
        OnStageStartSignal.Invoke();
        // The stage is copied, so replacing the list through SetStages does not disturb the one
        // being played.
        BarrackSpawnStage stage = spawnStages[i];
        stageRoutine = StartCoroutine(StageRoutine(stage));
        co_await engine::WaitWhile{[this] { return stageRoutine.Running(); }};
        ++currentSpawningStage;
    }
    isSpawning = false;
    Hide();
}

engine::Routine EnemyBarrackView::StageRoutine(BarrackSpawnStage stage) {
    // A rate of 2 gives an interval of 0.5, or 0.25 at game speed 2. Three enemies at speed 1 come
    // at about 0.5, 1 and 1.5, or at 0, 0.5 and 1 when the first has no delay.
    const float interval = 1.f / stage.SpawnRate;
    for (int k = 0; k < stage.Count; ++k) {
        if (!(k == 0 && stage.SpawnFirstWithoutDelay)) {
            // The speed is read every frame, so a change applies in the middle of a wait.
            float elapsed = 0.f;
            while (elapsed < interval / SpeedMultiplier() && !needToFinishStage) {
                elapsed += engine::Time::deltaTime;
                co_await engine::NextFrame{};
            }
        }
        // Checked after the wait and before the spawn, so a finished stage sends out no further
        // enemy. The flag is cleared to keep it from ending the next stage as well.
        if (needToFinishStage) {
            needToFinishStage = false;
            co_return;
        }
        if (animator) animator->SetTrigger(onSpawnHash);
        OnSpawnSignal.Invoke(stage.Type);
    }
}

void EnemyBarrackView::StopSpawning() {
    spawningRoutine.Stop();
    stageRoutine.Stop();
    needToFinishStage = false;
    isSpawning = false;
    Hide();
}

void EnemyBarrackView::Hide() {
    // A second call must not start another shrink, or OnSpawningEnd would be raised twice.
    if (state == BarrackState::Hiding || state == BarrackState::Done) return;
    state = BarrackState::Hiding;
    tween::Scale(transform(), 0.f, hidingTime).SetLink(*this).OnComplete([this] {
        // Done is set before the object goes inactive, so whoever reacts to the deactivation or to
        // the event already sees the final state.
        state = BarrackState::Done;
        gameObject().SetActive(false);
        OnSpawningEnd.Invoke();
    });
}
