/*
 * Carries out two start-up commands. The first retains itself and starts a coroutine that checks
 * the upgrade tutorial once, then waits for the game to be going and IsStoreInited to hold before
 * it looks at the offer. The second runs straight through: it links the weapons to their balance,
 * then asks for the banner if the SDK is initialised.
 */
#include "core/start/StartMessagesCommands.h"

#include <algorithm>
#include <string>

#include "core/ads/AdsManager.h"
#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/GlobalConfigHelper.h"
#include "core/start/WeaponBalanceLink.h"
#include "core/states/StatesManager.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "sdk/remote/RemoteConfig.h"

void CheckAnyStartMessagesToShowCommand::Inject(di::Injector& in) {
    data = &in.Get<DataManager>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    executor = &in.Get<CoroutineExecutor>();
    views = &in.Get<ViewsManager>();
    model = &in.Get<IGameModel>();
    states = &in.Get<StatesManager>();
    startUpgradeTutorial = &in.Get<StartUpgradeTutorialSignal>();
    tryShowOfferPopup = &in.Get<TryShowOfferPopupSignal>();
}

void CheckAnyStartMessagesToShowCommand::Execute() {
    // The routine goes on reading this command's members after Execute has returned, so the
    // command is retained before the routine starts.
    Retain();
    executor->StartCoroutine(ShowStartMessagesRoutine());
}

engine::Routine CheckAnyStartMessagesToShowCommand::ShowStartMessagesRoutine() {
    // Save data and region number are read only after three frame ends, so the checks below see
    // their values as of then, not as of Execute.
    for (int i = 0; i < 3; ++i)
        co_await engine::EndOfFrame{};
    Debugger::Log("CheckAnyStartMessagesToShowCommand -> ShowStartMessagesRoutine start");

    const SaveInfo& save = data->GetSaveInfo();
    // The threshold is inclusive: with a showing number of 2, a current number of 2 passes and 1
    // does not. Without remote options there is no threshold and the tutorial is passed over.
    if (remoteConfig && save.IsTutorialDone(TutorialType::Basic) &&
        !save.IsTutorialDone(TutorialType::Upgrade) &&
        states->CurrentEnemyStateNum() >= remoteConfig->UpgradeTutorialShowingStateNum()) {
        ViewsManager* manager = views;
        // The conditions above are not tested again once the queue is empty.
        co_await engine::WaitUntil{[manager] { return manager->IsDialogQueueEmpty(); }};
        startUpgradeTutorial->Dispatch();
    }

    IGameModel* game = model;
    co_await engine::WaitUntil{[game] { return game->IsGameGoing() && IsStoreInited(); }};
    Debugger::Log("CheckAnyStartMessagesToShowCommand -> Game is going start");

    if (IsStoreInited() && remoteConfig && GlobalConfigHelper::PreviousSceneName == "LoadingScene" &&
        states->CurrentEnemyStateNum() >= remoteConfig->StarterPackShowingStateNum()) {
        Debugger::Log("CheckAnyStartMessagesToShowCommand -> TryShowOfferPopupSignal");
        tryShowOfferPopup->Dispatch(ShowingOrderPopupCase::OnGameEntered);
    } else {
        Debugger::Log(std::string("CheckAnyStartMessagesToShowCommand -> Is store inited: ") +
                      (IsStoreInited() ? "True" : "False") +
                      " Previous scene: " + GlobalConfigHelper::PreviousSceneName +
                      " Current enemy state: " + std::to_string(states->CurrentEnemyStateNum()));
    }
    Release();
}

void ProcessRemoteConfigInitedCommand::Inject(di::Injector& in) {
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    playerOptions = in.TryGet<PlayerOptions>();
    ads = &in.Get<AdsManager>();
}

void ProcessRemoteConfigInitedCommand::Execute() {
    // Linking does not depend on the SDK being initialised; only the banner does.
    if (playerOptions && remoteConfig) LinkWeaponsToBalance(*playerOptions, *remoteConfig);
    if (!sdk::RemoteConfig::IsInitialized()) return;
    ads->ShowBanner();
}
