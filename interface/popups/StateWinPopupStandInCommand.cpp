/*
 * Starts two independent coroutines on the executor: one pays the reward after 0.5 real seconds,
 * the other closes after 1.5, so the money is due about a second before play resumes. Close does
 * in one pass what the popup's mediator splits between hiding and the unloading of its scene. The
 * command stays retained until the close is done, because that step works through its fields.
 */
#include "interface/popups/StateWinPopupStandInCommand.h"

#include <algorithm>
#include <any>
#include <string>

#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/options/CommonOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/services/CoroutineExecutor.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void StateWinPopupStandInCommand::Inject(di::Injector& in) {
    currency = &in.Get<CurrencyManager>();
    executor = &in.Get<CoroutineExecutor>();
    model = &in.Get<IGameModel>();
    common = in.TryGet<CommonOptions>();
    views = &in.Get<ViewsManager>();
    states = &in.Get<StatesManager>();
    data = &in.Get<DataManager>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    levelPlayStart = &in.Get<LevelPlayStartSignal>();
    showUpgradeTutorial = &in.Get<ShowUpgradeTutorialWhenPossibleSignal>();
    tryShowOfferPopup = &in.Get<TryShowOfferPopupSignal>();
}

void StateWinPopupStandInCommand::Execute(SceneViewInfo& info) {
    // Leaves alone other view types and a won popup that has a scene of its own.
    if (info.Type != SceneViewType::StateWinPopup || info.Scene) return;
    auto* const* region = std::any_cast<IEnemyState*>(&info.Parameters);
    if (!region || !*region) {
        Debugger::LogError("StateWinPopupMediator -> Enemy state ss NULL!");
        return;
    }
    Debugger::Log("StateWinPopupStandInCommand -> no won popup scene: paying the reward and closing");
    // The amount is read now, so the routine carries a number through its wait and not the region.
    executor->StartCoroutine(PayoutRoutine((*region)->WinRewardAmount()));
    // Paired with the Release at the end of CloseRoutine, and called before that routine can
    // start.
    Retain();
    executor->StartCoroutine(CloseRoutine());
}

engine::Routine StateWinPopupStandInCommand::PayoutRoutine(int reward) {
    CurrencyManager* wallet = currency;
    co_await engine::WaitForSecondsRealtime{MoneyReceiveDelay};
    wallet->AddCurrency(CurrencyType::Soft, reward, true, true);
    Debugger::Log("StateWinPopupStandInCommand -> region reward paid: " + std::to_string(reward));
}

engine::Routine StateWinPopupStandInCommand::CloseRoutine() {
    co_await engine::WaitForSecondsRealtime{ClosingDelay};
    Close();
    // Must stay last, as Close still uses the injected fields.
    Release();
}

void StateWinPopupStandInCommand::Close() {
    model->SetIsGameGoing(true);
    model->SetIsLevelWin(false);
    if (common) {
        if (common->CampVirtualCamera) common->CampVirtualCamera->SetActive(false);
        if (common->PlayerVirtualCamera) common->PlayerVirtualCamera->SetActive(true);
    }
    levelPlayStart->Dispatch();
    // The popup is removed before the tutorial and the offer are asked for, as the mediator asks
    // for them only when its scene unloads.
    views->RemovePopup(SceneViewType::StateWinPopup);
    // What the popup does as its scene goes.
    const auto& done = data->GetSaveInfo().DoneTutorials;
    // The remote options are optional here: without them the tutorial is skipped, but the offer
    // popup below is still tried.
    if (remoteConfig && remoteConfig->UpgradeTutorialShowingStateNum() == states->CurrentEnemyStateNum() &&
        std::find(done.begin(), done.end(), TutorialType::Upgrade) == done.end())
        showUpgradeTutorial->Dispatch();
    tryShowOfferPopup->Dispatch(ShowingOrderPopupCase::OnStateWinPopupClose);
}
