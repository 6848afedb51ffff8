// Answers the dialogs that have no popup scene yet, so that none blocks the queue for good. The won
// popup pays the region's reward after its money delay and closes as its no-thanks button would, so play
// resumes in the next region; any other such dialog closes on the next frame. A popup with its own scene
// is left to it.
#pragma once
#include "core/signals/Signals.h"
#include "core/views/SceneViewType.h"
#include "di/Command.h"
#include "engine/Routine.h"

class CurrencyManager;
class CoroutineExecutor;
class IGameModel;
class CommonOptions;
class ViewsManager;
class IEnemyState;
class StatesManager;
class DataManager;
class RemoteConfigOptions;

class PopupStandInCommand : public di::Command<OnSceneViewLoadedSignal> {
public:
    static constexpr float MoneyReceiveDelay = 0.5f; // real seconds, as the popup's
    static constexpr float ClosingDelay = 1.5f;      // real seconds the stand-in stays "open"

    void Inject(di::Injector& in) override;
    void Execute(SceneViewInfo& info) override;

private:
    engine::Routine PayoutRoutine(int reward);
    engine::Routine CloseRoutine();
    engine::Routine CloseOtherRoutine(SceneViewType type);
    void Close();

    CurrencyManager* currency = nullptr;
    CoroutineExecutor* executor = nullptr;
    IGameModel* model = nullptr;
    CommonOptions* common = nullptr;
    ViewsManager* views = nullptr;
    StatesManager* states = nullptr;
    DataManager* data = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    LevelPlayStartSignal* levelPlayStart = nullptr;
    ShowUpgradeTutorialWhenPossibleSignal* showUpgradeTutorial = nullptr;
    TryShowOfferPopupSignal* tryShowOfferPopup = nullptr;
};
