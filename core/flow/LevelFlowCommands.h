// The commands that move a region through its life: start of play, win, loss, the first hit on the hero,
// revive, pause, progress reset, the flag hint, the upgrade-tutorial wait, the rate-us point and the timed
// interstitial check. Each is bound to one signal in the context.
#pragma once
#include "core/signals/Signals.h"
#include "di/Command.h"
#include "engine/Event.h"
#include "engine/Routine.h"

class IGameModel;
class EventsManager;
class StatesManager;
class DataManager;
class ViewsManager;
class CommonOptions;
class RemoteConfigOptions;
class CoroutineExecutor;
class PlayerOptions;
class SoundsManager;
class CurrencyManager;
class HintsManager;
class NavigationHint;

class ProcessLevelStartCommand : public di::Command<ProcessLevelStartSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    IGameModel* model = nullptr;
};

// Runs on every region won: each win of a session is reported.
class ProcessLevelWinCommand : public di::Command<ProcessStateWinSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    EventsManager* events = nullptr;
};

class ProcessStateLoseCommand : public di::Command<ProcessStateLoseSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    StatesManager* states = nullptr;
    EventsManager* events = nullptr;
};

// The first enemy hit on the hero in a context: the avoid-collision popup, unless it was shown before.
class ProcessPlayerAttackedCommand : public di::Command<OnPlayerAttackedSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute(float damage, IEnemy& attacker) override;

private:
    DataManager* data = nullptr;
    ViewsManager* views = nullptr;
};

class ReviveBaseCommand : public di::Command<ReviveBaseSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    IGameModel* model = nullptr;
    CommonOptions* common = nullptr;
    KillAllEnemiesSignal* killAllEnemies = nullptr;
};

class SetPauseGameCommand : public di::Command<SetPauseGameSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute(bool isPause) override;

private:
    SoundsManager* sounds = nullptr;
};

class ResetPlayerProgressCommand : public di::Command<ResetPlayerProgressSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    DataManager* data = nullptr;
    CurrencyManager* currency = nullptr;
    CampStatsUpdatedSignal* campStatsUpdated = nullptr;
    PlayerStatsUpdatedSignal* playerStatsUpdated = nullptr;
    PlayerXpUpdatedSignal* playerXpUpdated = nullptr;
};

// Points the flag hint at the current region's flag until it is captured. While one such command waits,
// further requests (every death of the defenders stage sends one) change nothing.
class ShowFlagDirectionCommand : public di::Command<ShowFlagDirectionSignal> {
public:
    ~ShowFlagDirectionCommand() override;
    void Inject(di::Injector& in) override;
    void Execute() override;
    static bool IsPending() { return pending != nullptr; }

private:
    void OnStateWin();

    static inline ShowFlagDirectionCommand* pending = nullptr;
    StatesManager* states = nullptr;
    HintsManager* hints = nullptr;
    ProcessStateWinSignal* stateWin = nullptr;
    NavigationHint* navigationHint = nullptr;
    engine::ScopedConnection onStateWin;
};

class ShowUpgradeTutorialCommand : public di::Command<ShowUpgradeTutorialWhenPossibleSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    engine::Routine WaitRoutine();

    ViewsManager* views = nullptr;
    CoroutineExecutor* executor = nullptr;
    StartUpgradeTutorialSignal* startUpgradeTutorial = nullptr;
};

class TryShowRateUsCommand : public di::Command<TryShowRateUsSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    RemoteConfigOptions* remoteConfig = nullptr;
    StatesManager* states = nullptr;
};

class CheckIntersTimerShowingCommand : public di::Command<CheckIntersTimerShowingSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    RemoteConfigOptions* remoteConfig = nullptr;
    DataManager* data = nullptr;
};
