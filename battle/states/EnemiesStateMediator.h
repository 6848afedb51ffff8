// Runs one enemy region: restores it from the saved progress, starts its attack, decides in one place
// when the field is empty what follows (the next wave or the flag), and reports the win.
#pragma once
#include <vector>

#include "battle/states/EnemiesStateView.h"
#include "core/context/BaseMediator.h"
#include "engine/Event.h"

class EventsManager;
class IEnemy;
class IGameModel;
class DataManager;
class StatesManager;
struct StartAttackSignal;
struct EnemyDeadSignal;
struct AttackFinishedSignal;
struct FlagCapturingAllowedSignal;
struct ShowFlagDirectionSignal;
struct DefendersStageSignal;

class BattleSounds;
class EnemiesStateMediator : public BaseMediator<EnemiesStateView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void InitSavedStateIfNeed();
    void StartAttack();
    void ProcessEnemyDead(IEnemy& enemy);
    // The one decision once the field may be empty: the first barrack still waiting starts; with no
    // barrack left the flag may be captured. Runs on every death, after the attack starts and after each
    // barrack has ended.
    void CheckFieldCleared();
    int CampAttackersAmount() const;
    void ProcessFlagCaptured();
    void ProcessFlagCaptureStart();
    void ProcessFlagUp();
    void ProcessDefendersStage();

    bool IsFlagCapturingAllowed() const { return flagCapturingAllowed; }

private:
    bool IsCurrent() const;
    void AllowFlagCapturing();
    void WatchBarracks();

    StatesManager* statesManager = nullptr;
    EventsManager* events = nullptr;
    IGameModel* model = nullptr;
    DataManager* data = nullptr;
    StartAttackSignal* startAttack = nullptr;
    EnemyDeadSignal* enemyDead = nullptr;
    AttackFinishedSignal* attackFinished = nullptr;
    FlagCapturingAllowedSignal* flagCapturingAllowedSignal = nullptr;
    ShowFlagDirectionSignal* showFlagDirection = nullptr;
    DefendersStageSignal* defendersStage = nullptr;
    BattleSounds* sounds = nullptr;
    int flagSoundId = -1;

    bool isDefendersStage = false;
    bool isAttackStarted = false;
    bool flagCapturingAllowed = false;
    engine::ScopedConnection onStartAttack;
    engine::ScopedConnection onEnemyDead;
    engine::ScopedConnection onDefendersStage;
    engine::ScopedConnection onFlagCaptureStart;
    engine::ScopedConnection onFlagUp;
    engine::ScopedConnection onFlagCaptured;
    std::vector<engine::ScopedConnection> onBarrackEnded;
};
