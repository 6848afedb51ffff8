// One wave of a region: a barrack that waits its start delay, runs its spawn stages in order and then
// shrinks away. It keeps an explicit state, so the region can tell a barrack still to start from one
// that is spawning or hiding.
#pragma once
#include <vector>

#include "battle/barracks/IDebuggableEnemyBarrack.h"
#include "core/context/BaseView.h"
#include "core/model/IEnemyBarrack.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
}
class TimeManager;
class EventsManager;
struct WaveStartedSignal;

enum class BarrackState { Waiting, Spawning, Hiding, Done };

class EnemyBarrackView : public BaseView, public IEnemyBarrack, public IDebuggableEnemyBarrack {
public:
    // Editor data.
    std::vector<BarrackSpawnStage> spawnStages;
    float startDelay = 0.f;
    bool showInterOnStart = false;
    bool setSpawnPointAsAttack = false;
    engine::Transform* spawnPoint = nullptr;
    engine::Animator* animator = nullptr;
    float hidingTime = 0.5f;

    engine::Event<> OnSpawningEnd;
    engine::Event<> OnStageStartSignal;
    engine::Event<EnemyType> OnSpawnSignal;
    // The region asks for this wave once the field is empty and it is first in line.
    engine::Event<> OnNextWaveRequested;

    void Inject(di::Injector& in) override;
    void OnAwake() override;

    void StartSpawning(bool allowInter);
    void StopSpawning();
    void FinishStage() { needToFinishStage = true; }
    void Hide();
    void RequestNextWave() { OnNextWaveRequested.Invoke(); }

    BarrackState State() const { return state; }
    bool IsSpawning() const override { return isSpawning; }
    engine::Transform& Transform() const override { return transform(); }
    float StartDelay() const override { return startDelay; }
    void SetStartDelay(float value) override;
    const std::vector<BarrackSpawnStage>& Stages() const override { return spawnStages; }
    void SetStages(std::vector<BarrackSpawnStage> value) override;
    const std::vector<BarrackSpawnStage>& SpawnStages() const { return spawnStages; }
    bool SetSpawnPointAsAttack() const { return setSpawnPointAsAttack; }
    engine::Transform* SpawnPoint() const { return spawnPoint; }
    const BarrackSpawnStage* CurrentStage() const;
    int TotalCount() const;

private:
    engine::Routine SpawningRoutine(bool allowInter);
    engine::Routine StageRoutine(BarrackSpawnStage stage);
    float SpeedMultiplier() const;
    void ValidateStages();

    TimeManager* timeManager = nullptr;
    WaveStartedSignal* waveStarted = nullptr;
    EventsManager* events = nullptr;
    BarrackState state = BarrackState::Waiting;
    bool isSpawning = false;
    bool needToFinishStage = false;
    mutable bool reportedBadSpeed = false;
    int currentSpawningStage = 0;
    int onSpawnHash = 0;
    engine::RoutineHandle spawningRoutine;
    engine::RoutineHandle stageRoutine;
};
