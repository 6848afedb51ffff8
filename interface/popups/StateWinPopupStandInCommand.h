// Answers a won-popup request while the game has no popup scene for it: pays the region's reward after
// the popup's money delay and closes as its no-thanks button would, so that play resumes in the next
// region. The won popup's own scene replaces it (it then has a scene, and this does nothing).
#pragma once
#include "core/signals/Signals.h"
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

class StateWinPopupStandInCommand : public di::Command<OnSceneViewLoadedSignal> {
public:
    static constexpr float MoneyReceiveDelay = 0.5f; // real seconds, as the popup's
    static constexpr float ClosingDelay = 1.5f;      // real seconds the stand-in stays "open"

    void Inject(di::Injector& in) override;
    void Execute(SceneViewInfo& info) override;

private:
    engine::Routine PayoutRoutine(int reward);
    engine::Routine CloseRoutine();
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
