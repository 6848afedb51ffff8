// Runs the first-level tutorial: drops the starting gold, moves the hint arrow from step to step as the
// player collects the gold, pays for a tower and starts the attack, and reports each step to analytics.
// It resumes at the step the saved progress shows, each step reports once, `Basic` is saved once (when
// the attack starts), and after its last step (the upgrade popup closed after the first win) it stops
// listening altogether.
#pragma once
#include "core/hints/HintType.h"
#include "di/View.h"
#include "engine/Event.h"
#include "engine/Routine.h"

class BasicTutorialEffectView;
class DataManager;
class HintsManager;
class CurrencyManager;
class PlayerOptions;
class SceneViewInfo;
struct SpawnCurrencySignal;
struct StartAttackSignal;
struct OnCurrencyAmountUpdatedSignal;
struct TowerUpgradedSignal;
struct FlagCapturingAllowedSignal;
struct ProcessStateWinSignal;
struct OnSceneViewUnloadingStartedSignal;

class BasicTutorialEffectMediator : public di::Mediator {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    bool IsAllTutorialCoinsSpent() const;
    void SetNextTargetDirection();
    void FinishStep(HintType type);
    // Every step has been handled: nothing listens any more.
    bool IsFinished() const { return finished; }

private:
    BasicTutorialEffectView& View() const;
    bool IsDone(int tutorialType) const;
    engine::Routine FirstTargetRoutine();
    void DropStartingGold();
    void ProcessCurrencyCollected();
    void ProcessTowerUpgraded();
    void ProcessStartAttack();
    void ProcessCapturingAllowed();
    void ProcessStateWin();
    void ProcessPopupUnloading(SceneViewInfo& info);
    void Finish();

    DataManager* dataManager = nullptr;
    HintsManager* hintsManager = nullptr;
    CurrencyManager* currencyManager = nullptr;
    PlayerOptions* playerOptions = nullptr;
    SpawnCurrencySignal* spawnCurrency = nullptr;
    StartAttackSignal* startAttack = nullptr;
    OnCurrencyAmountUpdatedSignal* currencyUpdated = nullptr;
    TowerUpgradedSignal* towerUpgraded = nullptr;
    FlagCapturingAllowedSignal* capturingAllowed = nullptr;
    ProcessStateWinSignal* stateWin = nullptr;
    OnSceneViewUnloadingStartedSignal* popupUnloading = nullptr;
    engine::ScopedConnection onCurrency, onTower, onAttack, onCapturing, onWin, onUnloading;
    bool finished = false;
};
