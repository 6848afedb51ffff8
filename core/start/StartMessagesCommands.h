// What follows start-up: the start messages (the upgrade tutorial when it is due, then the start-of-game
// offer once play is going and the store is ready), and the remote configuration becoming ready.
#pragma once
#include "core/signals/Signals.h"
#include "di/Command.h"
#include "engine/Routine.h"

class DataManager;
class RemoteConfigOptions;
class AdsManager;
class CoroutineExecutor;
class ViewsManager;
class IGameModel;
class StatesManager;
class PlayerOptions;
class AdsManager;

class CheckAnyStartMessagesToShowCommand : public di::Command<CheckAnyStartMessagesToShowSignal> {
public:
    // Whether the local store has initialised; it never has until the store is part of the game.
    static bool IsStoreInited() { return false; }

    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    engine::Routine ShowStartMessagesRoutine();

    DataManager* data = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    CoroutineExecutor* executor = nullptr;
    ViewsManager* views = nullptr;
    IGameModel* model = nullptr;
    StatesManager* states = nullptr;
    StartUpgradeTutorialSignal* startUpgradeTutorial = nullptr;
    TryShowOfferPopupSignal* tryShowOfferPopup = nullptr;
};

// Remote configuration is ready: the weapons take their remote balance at the same moment as every other
// list, and the banner is asked for.
class ProcessRemoteConfigInitedCommand : public di::Command<ProcessRemoteConfigInitedSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    RemoteConfigOptions* remoteConfig = nullptr;
    PlayerOptions* playerOptions = nullptr;
    AdsManager* ads = nullptr;
};
