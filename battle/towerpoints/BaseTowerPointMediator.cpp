/*
 * Ties a tower point to its save, the wallet, the hero's trigger and the region signals.
 * OnRegister works out the id, restores the tower, adds the view to the model and hides what a
 * region left behind should not show. While the hero stands still in the trigger, time gathers
 * until the filling curve ends; then the point takes payments, or, when empty in the tower-info
 * mode, asks for the buy popup. A finished upgrade returns through the view's signal, which clears
 * the timer and is passed on with the tower's id.
 */
#include "battle/towerpoints/BaseTowerPointMediator.h"

#include <algorithm>

#include "core/balance/TowerInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"
#include "core/options/PlayerOptions.h"
#include "core/options/TowerOptions.h"
#include "core/prefabs/EnumHelper.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/services/RandomService.h"
#include "core/services/TransformHelper.h"
#include "core/signals/Signals.h"
#include "core/states/IState.h"
#include "core/states/StatesManager.h"
#include "core/types/ShowTowerBuyPopupModel.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"

namespace {
// The smallest float above zero: a speed that is >= this is any movement at all, so the hero has
// to stand completely still to pay.
constexpr float kSmallestPositiveFloat = 1.401298e-45f;
} // namespace

void BaseTowerPointMediator::Inject(di::Injector& in) {
    statesManager = &in.Get<StatesManager>();
    dataManager = &in.Get<DataManager>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    towerOptions = in.TryGet<TowerOptions>();
    playerOptions = in.TryGet<PlayerOptions>();
    commonOptions = in.TryGet<CommonOptions>();
    currencyManager = &in.Get<CurrencyManager>();
    model = &in.Get<IGameModel>();
    random = in.TryGet<RandomService>();
    processStateWin = &in.Get<ProcessStateWinSignal>();
    sellAllStateTowers = &in.Get<SellAllStateTowersSignal>();
    towerUpgraded = &in.Get<TowerUpgradedSignal>();
    showTowerBuyPopup = &in.Get<ShowTowerBuyPopupSignal>();
}

void BaseTowerPointMediator::OnRegister() {
    auto& view = View();
    onStateWin = processStateWin->AddListener([this] { ProcessStateWin(); });
    onSellAll = sellAllStateTowers->AddListener([this] { ProcessForceSellAllStateTowers(); });
    onTowerUpgraded = view.OnTowerUpgradedSignal.Connect([this] { ProcessTowerUpgraded(); });

    const std::string id = CalculatePointId();
    bool duplicate = false;
    // Runs before this view joins the model's list, so of two points with one id the first
    // registered keeps the save and the later one is the duplicate.
    for (auto& handle : model->TowerPoints())
        if (auto* other = handle.Get(); other && other != &view && other->Id() == id) duplicate = true;
    if (duplicate) {
        // Two points under one key would overwrite each other's save: this one is neither loaded nor saved.
        Debugger::LogError("BaseTowerPointMediator -> CalculatePointId -> Duplicate tower point id: " + id,
                           &view.gameObject());
        view.Init(*this, 0, 0);
    } else {
        view.SetId(id);
        LoadSavedTower();
    }
    model->TowerPoints().emplace_back(&view);
    // The time of the curve's last key is how long the hero must wait before the first payment.
    fillingTime = view.fillingCurve.LastKeyTime();
    // Comes after loading because it asks HasTower: earlier, a saved tower would not stand yet and
    // its whole point would be hidden as empty.
    UpdatePointState();
}

void BaseTowerPointMediator::OnRemove() {
    onStateWin.Disconnect();
    onSellAll.Disconnect();
    onTowerUpgraded.Disconnect();
}

// The id rests on the region's order and the point's place among its siblings, so reordering
// either in the scene makes the point look for another saved record. A point outside any region
// counts as order 0.
std::string BaseTowerPointMediator::CalculatePointId() const {
    const auto& t = View().transform();
    IState* region = statesManager->GetObjectParentState(t);
    return TowerPointId(region ? region->Order() : 0, SiblingIndex(t));
}

// The price of the step after `stage` stages (stage mode) or after `tower` (tower-info mode); 0 at the top.
int BaseTowerPointMediator::CatalogueNextPrice(int stage, const TowerInfo* tower) const {
    const auto& stages = View().upgradingStages;
    if (tower) return tower->NextTower ? tower->NextTower->BuyPrice.Amount : 0;
    // The number of built stages is also the index of the next one. With three stages, stage 1
    // gives the price at index 1, and stage 3 gives 0.
    return stage >= 0 && stage < static_cast<int>(stages.size()) ? stages[static_cast<std::size_t>(stage)].UpgradePrice : 0;
}

// Restores the point from its record in three ways: a tower found by id, a stage number, or a
// stage turned into a tower when the point now runs in the tower-info mode. Without a record it
// starts empty.
void BaseTowerPointMediator::LoadSavedTower() {
    auto& view = View();
    const bool towerInfoMode = view.IsTowerInfoMode();
    const auto& saved = dataManager->GetSaveInfo().SavedTowerInfos;
    auto record = std::find_if(saved.begin(), saved.end(), [&](const SavedTowerInfo& t) { return t.Id == view.Id(); });
    int stage = 0;
    int savedPrice = 0;
    const TowerInfo* savedTower = nullptr;
    if (record != saved.end()) {
        savedPrice = record->SavedPrice;
        if (!record->TowerId.empty() && towerInfoMode) {
            if (towerOptions)
                for (const TowerInfo* t : towerOptions->AllTowers)
                    if (t && t->Id == record->TowerId) savedTower = t;
            if (!savedTower)
                Debugger::LogError("BaseTowerPointMediator -> No tower of id " + record->TowerId + " for point " + view.Id());
        } else {
            // The stage list may be shorter than when the game was saved: a saved 5 on a point
            // with three stages becomes 3, fully built, and is logged.
            stage = std::clamp(record->StageNumber, 0, static_cast<int>(view.upgradingStages.size()));
            if (record->StageNumber != stage)
                Debugger::LogError("BaseTowerPointMediator -> Saved stage " + std::to_string(record->StageNumber) +
                                   " of point " + view.Id() + " is out of its stages; " + std::to_string(stage) + " taken");
            if (stage > 0 && towerInfoMode && towerOptions) {
                // A stage-mode save carried into the tower-info mode: the tower of the same template.
                const std::string path =
                    PrefabsManager::GetPrefabPathFromEnumObject(static_cast<TowerType>(view.upgradingStages[static_cast<std::size_t>(stage - 1)].Prefab));
                for (const TowerInfo* t : towerOptions->AllTowers)
                    if (t && t->PrefabPath() == path) savedTower = t;
            }
        }
        // In the tower-info mode a point without a tower has no next price, since its first tower
        // is bought through the popup.
        const int catalogue = savedTower ? CatalogueNextPrice(0, savedTower)
                                         : (towerInfoMode ? 0 : CatalogueNextPrice(stage, nullptr));
        // A price of 0 with a next step still to buy would block the point: Pay would take 0
        // coins, and ProcessCoinPaid upgrades only after a payment above 0.
        if (catalogue > 0 && savedPrice <= 0) {
            Debugger::LogError("BaseTowerPointMediator -> Saved price " + std::to_string(savedPrice) + " of point " +
                               view.Id() + " replaced by the catalogue's " + std::to_string(catalogue));
            savedPrice = catalogue;
        }
    }
    if (savedTower)
        view.Init(*this, savedTower, savedPrice);
    else if (towerInfoMode)
        view.Init(*this, static_cast<const TowerInfo*>(nullptr), 0);
    else
        view.Init(*this, stage, savedPrice);
}

void BaseTowerPointMediator::OnTriggerExitSent(engine::Collider& other) {
    // Leaving is what allows the popup to be asked for again, so a hero who stays on the point
    // gets one request per visit.
    if (!other.CompareTag("Player")) return;
    currentDelayTime = 0.f;
    isPopupOpened = false;
    View().ResetFillingProgress();
}

void BaseTowerPointMediator::OnTriggerStaySent(engine::Collider& other) {
    auto& view = View();
    // While the payment lock is on, this returns before any time is added, so the wait does not
    // grow between coins.
    if (!other.CompareTag("Player") || !view.IsPayAllowed || view.IsUpgradedToMax()) return;
    IPlayer* hero = commonOptions ? commonOptions->Player : nullptr;
    if (!hero || hero->CurrentSpeed() >= kSmallestPositiveFloat) return;
    if (currencyManager->Balance(CurrencyType::Soft) <= 0) return;
    // The sum is kept after a payment, so later coins need no new wait, just the end of the lock.
    // With a curve ending at 1 s, payment starts once the sum passes 1 s.
    currentDelayTime += engine::Time::fixedDeltaTime;
    view.SetFillingProgress(view.fillingCurve.Evaluate(currentDelayTime));
    if (currentDelayTime <= fillingTime) return;
    // An empty point in the tower-info mode has no price of its own to pay into, so the player has
    // to choose a tower first.
    if (!view.IsTowerInfoMode() || view.HasTower())
        Pay();
    else
        RequestBuyPopup();
}

void BaseTowerPointMediator::Pay() {
    auto& view = View();
    const int price = view.CurrentUpgradePrice();
    const int full = view.FullUpgradePrice();
    const int s = full == 0 ? 1 : 1 - price / full;
    const int x = playerOptions ? playerOptions->MinMaxPayCoinStep.min : 1;
    const int y = playerOptions ? playerOptions->MinMaxPayCoinStep.max : 1;
    const int step = static_cast<int>(static_cast<float>(x) + static_cast<float>(y - x) * std::clamp(static_cast<float>(s), 0.f, 1.f));
    // The portion is limited by the balance, then by what is still owed: a step of 50 with 30
    // coins and a price of 20 takes 20.
    int amount = std::clamp(step, 0, currencyManager->Balance(CurrencyType::Soft));
    amount = std::clamp(amount, 0, price);
    // The wallet is charged before the view lowers the price; when the charge is refused, neither
    // the price nor the coin flight is touched.
    if (!currencyManager->RemoveCurrency(CurrencyType::Soft, amount)) return;
    view.StartCoinPayingSequence(amount);
}

void BaseTowerPointMediator::RequestBuyPopup() {
    if (isPopupOpened) return;
    isPopupOpened = true;
    auto& view = View();
    ShowTowerBuyPopupModel request;
    request.Point = &view;
    request.Towers = view.pointStartTowers;
    if (view.useRandomSpecialTower && towerOptions && !towerOptions->SpecialOfferTowers.empty()) {
        // Without an injected generator the shared one is used. The result serves as an index, so
        // Range has to leave out its upper bound.
        RandomService& dice = random ? *random : RandomService::Shared();
        const auto& special = towerOptions->SpecialOfferTowers;
        request.Towers.push_back(special[static_cast<std::size_t>(dice.Range(0, static_cast<int>(special.size())))]);
    }
    showTowerBuyPopup->Dispatch(request);
}

void BaseTowerPointMediator::ProcessTowerUpgraded() {
    auto& view = View();
    // The next step needs a full wait of its own, even when the hero has not left the trigger.
    currentDelayTime = 0.f;
    std::string towerId;
    if (view.IsTowerInfoMode()) {
        // The view raises its signal after moving on, so the stage just built is one below the
        // current number: after the first build the number is 1 and the index 0.
        if (view.CurrentTowerInfo()) towerId = view.CurrentTowerInfo()->Id;
    } else if (const int built = view.CurrentUpgradingStageNum() - 1;
               built >= 0 && built < static_cast<int>(view.upgradingStages.size())) {
        towerId = EnumHelper::ToName(static_cast<TowerType>(view.upgradingStages[static_cast<std::size_t>(built)].Prefab));
    }
    towerUpgraded->Dispatch(view.Id(), towerId);
}

void BaseTowerPointMediator::ProcessStateWin() {
    // The coroutine runs on the view, so an inactive point is passed over.
    if (View().gameObject().activeInHierarchy()) View().StartCoroutine(UpdatePointStateAtFrameEnd());
}

engine::Routine BaseTowerPointMediator::UpdatePointStateAtFrameEnd() {
    // Waiting for the end of the frame lets other work done on the win in this frame finish before
    // the region is asked whether its points must hide.
    co_await engine::EndOfFrame{};
    UpdatePointState();
}

void BaseTowerPointMediator::UpdatePointState() {
    auto& view = View();
    IState* region = statesManager->GetObjectParentState(view.transform());
    if (!region || !statesManager->NeedHideTowerPointsOnState(*region)) return;
    // A built tower stays in place and loses just its button; an empty point goes as a whole.
    if (view.HasTower())
        view.DisableUpgradeButton();
    else
        view.gameObject().SetActive(false);
}

void BaseTowerPointMediator::ProcessForceSellAllStateTowers() {
    auto& view = View();
    IState* held = statesManager->GetCurrentPlayerState();
    // The signal reaches each registered point, so each one checks for itself that it has a tower
    // and lies under the region the player now holds.
    if (!held || !view.HasTower() || !view.transform().IsChildOf(held->StateTransform())) return;
    view.Sell();
}
