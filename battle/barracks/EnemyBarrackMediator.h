// Runs one barrack's wave: joins the spawning list when its region's attack starts, starts when its turn
// comes, places what it spawns as camp attackers or flag defenders, and leaves the list when it has hidden.
#pragma once
#include <glm/vec3.hpp>

#include "battle/barracks/EnemyBarrackView.h"
#include "core/context/BaseMediator.h"
#include "core/prefabs/EnemyType.h"
#include "engine/Event.h"
#include "engine/Handle.h"

class EventsManager;
class IEnemy;
class IGameModel;
class DataManager;
class StatesManager;
class EnemiesPool;
class EnemyOptions;
struct StartAttackSignal;
struct WaveEnemySpawnedSignal;
struct WaveFinishedSignal;
struct ForceWinLevelSignal;
struct ForceWinWaveSignal;
struct ForceWinStageSignal;
struct TryShowOfferPopupSignal;
struct DefendersStageSignal;

class EnemyBarrackMediator : public BaseMediator<EnemyBarrackView> {
public:
    // The barracks hear the attack start before their region does.
    static constexpr int StartAttackPriority = 100;
    // The barrack leaves the spawning list before its region looks at the field again.
    static constexpr int SpawningEndPriority = 100;

    float spawnScalingTime = 0.3f; // the time an enemy grows in from nothing (EnemyOptions)

    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnEnable() override;
    void OnDisable() override;

    void ProcessStartAttackSignal();
    void StartAttack(bool allowInter);
    void ProcessSpawnEnemy(EnemyType type);
    void ProcessStageStarted();
    void ProcessNextWave();
    void ProcessSpawningEnd();
    void ProcessForceLevelWin();
    void ProcessForceStageWin();
    void ProcessForceWaveWin();

private:
    bool IsInCurrentState() const;
    void RemoveFromSpawningList();
    // Hears the attack start and its own view; out of the spawning list, deaf to the attack start, the
    // force wins and its own spawns.
    void Listen();
    void DropListeners();
    void GiveOrder(IEnemy& enemy, bool defender);
    engine::Routine GiveOrderNextFrame(engine::Handle<IEnemy> enemy, bool defender);

    EnemyOptions* enemyOptions = nullptr;
    IGameModel* model = nullptr;
    StatesManager* statesManager = nullptr;
    EventsManager* events = nullptr;
    DataManager* data = nullptr;
    EnemiesPool* enemiesPool = nullptr;
    StartAttackSignal* startAttack = nullptr;
    WaveEnemySpawnedSignal* waveEnemySpawned = nullptr;
    WaveFinishedSignal* waveFinished = nullptr;
    ForceWinLevelSignal* forceWinLevel = nullptr;
    ForceWinWaveSignal* forceWinWave = nullptr;
    ForceWinStageSignal* forceWinStage = nullptr;
    TryShowOfferPopupSignal* tryShowOfferPopup = nullptr;
    DefendersStageSignal* defendersStage = nullptr;

    glm::vec3 attackPoint{0.f};
    engine::ScopedConnection onStartAttack;
    engine::ScopedConnection onSpawn;
    engine::ScopedConnection onStageStart;
    engine::ScopedConnection onSpawningEnd;
    engine::ScopedConnection onNextWave;
    engine::ScopedConnection onForceLevel;
    engine::ScopedConnection onForceWave;
    engine::ScopedConnection onForceStage;
};
