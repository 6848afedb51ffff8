/*
 * Connects the camp view with the save, the wallet, the regions and the physics triggers.
 * OnRegister subscribes to game signals and to the view's two events, settles the saved upgrade
 * price, then initialises the view and spawns the tower points. While the hero stands in the
 * trigger, OnTriggerStaySent counts time, takes coins from the wallet and hands the amount to the
 * view. The view applies it and reports back through its events, which lead to
 * ProcessCampFullHealed or ProcessCampUpgrade.
 */
#include "battle/camp/PlayerCampMediator.h"

#include "battle/states/EnemiesStateView.h"
#include "battle/states/PlayerStateView.h"
#include "battle/towerpoints/TowerPointViews.h"
#include "core/analytics/EventsManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/hints/HintsManager.h"
#include "core/hints/NavigationHint.h"
#include "core/model/IEnemy.h"
#include "core/model/IGameModel.h"
#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/stats/StatsHelper.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "spline/PathFollower.h"
#include "tween/Tweens.h"

// Services fetched with Get are used without a check; those from TryGet may be null and are tested
// before use.
void PlayerCampMediator::Inject(di::Injector& in) {
    dataManager = &in.Get<DataManager>();
    statsHelper = &in.Get<StatsHelper>();
    statesManager = &in.Get<StatesManager>();
    currencyManager = &in.Get<CurrencyManager>();
    hintsManager = in.TryGet<HintsManager>();
    prefabs = &in.Get<PrefabsManager>();
    events = in.TryGet<EventsManager>();
    model = &in.Get<IGameModel>();
    commonOptions = in.TryGet<CommonOptions>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    campAttacked = &in.Get<OnPlayerCampAttackedSignal>();
    processStateWin = &in.Get<ProcessStateWinSignal>();
    levelPlayStart = &in.Get<LevelPlayStartSignal>();
    spawnCampTowerPoints = &in.Get<SpawnCampTowerPointsSignal>();
    reviveBase = &in.Get<ReviveBaseSignal>();
    campStatsUpdated = &in.Get<CampStatsUpdatedSignal>();
}

void PlayerCampMediator::OnRegister() {
    auto& view = View();
    onAttacked = campAttacked->AddListener([this](float damage) { ProcessCampAttacked(damage); });
    // ApplyDamage ignores hits while the camp is marked destroyed, so a win clears that mark as
    // well as hiding the bar.
    onWin = processStateWin->AddListener([this] {
        View().SetHealthBarShown(false);
        View().SetDestroyed(false);
    });
    onPlayStart = levelPlayStart->AddListener([this] {
        View().SetHealthBarShown(true);
        View().UpdateUpgradeButtonState();
    });
    onSpawnPoints = spawnCampTowerPoints->AddListener([this] { SpawnCampTowerPoints(); });
    // The hint is switched off without saving the base as healed, so a later hit can bring it
    // back.
    onRevive = reviveBase->AddListener([this] {
        if (HintApplies() && navigationHint) navigationHint->Disable();
        View().Revive();
    });
    onStats = campStatsUpdated->AddListener([this] { View().UpdateStats(); });
    onUpgrade = view.OnCampUpgradeSignal.Connect([this] { ProcessCampUpgrade(); });
    onHealed = view.OnCampFullHealedSignal.Connect([this] { ProcessCampFullHealed(); });

    // The price is settled before view.Init, because UpdateCoinsText prints it when the camp is
    // whole. A price of 0 with a catalogue cost of 0 is kept and reads as MAX.
    SaveInfo& save = dataManager->GetSaveInfo();
    const int cost = statsHelper->GetCurrentCampStatUpgradeCost(CampStatsType::HitPoints);
    if (save.SavedCampUpgradePrice < 0) {
        // Below 0 means never set; any other negative price, or 0 where a price is due, is a bad save.
        if (save.SavedCampUpgradePrice != -1)
            Debugger::LogError("PlayerCampMediator -> Saved camp price " + std::to_string(save.SavedCampUpgradePrice) +
                               " replaced by the catalogue's " + std::to_string(cost));
        save.SavedCampUpgradePrice = cost;
    } else if (save.SavedCampUpgradePrice == 0 && cost > 0) {
        Debugger::LogError("PlayerCampMediator -> Saved camp price 0 replaced by the catalogue's " + std::to_string(cost));
        save.SavedCampUpgradePrice = cost;
    }
    view.Init(*this);
    // Spawned points take their markers' positions at that moment, so the camp is put in its place
    // first.
    PlaceAtSavedPosition();
    SpawnCampTowerPoints();
    model->SetPlayerCamp(&view);
    if (hintsManager) {
        navigationHint = hintsManager->GetHintByType(HintType::HealBase);
        if (navigationHint) navigationHint->Target = view.upgradeTriggerTransform;
    }
}

void PlayerCampMediator::OnRemove() {
    for (auto* c : {&onAttacked, &onWin, &onPlayStart, &onSpawnPoints, &onRevive, &onStats, &onUpgrade, &onHealed})
        c->Disconnect();
    // Clears the model only if it still points to this view, so a camp registered since then
    // stays.
    if (model && model->PlayerCamp() == &View()) model->SetPlayerCamp(nullptr);
}

bool PlayerCampMediator::HintApplies() const {
    return !dataManager->GetSaveInfo().BaseHealed && statesManager->CurrentEnemyStateNum() > 0;
}

void PlayerCampMediator::ProcessCampAttacked(float damage) {
    if (HintApplies() && navigationHint) navigationHint->SetActive();
    View().ApplyDamage(damage);
}

// Reached when a repair payment fills the health. The reset makes the hero wait another full
// payDelayTime before coins start going into the upgrade.
void PlayerCampMediator::ProcessCampFullHealed() {
    if (HintApplies()) {
        dataManager->SaveBaseHealed();
        if (navigationHint) navigationHint->Disable();
    }
    ResetPayDelay();
}

void PlayerCampMediator::ResetPayDelay() {
    currentDelayTime = 0.f;
    View().SetFillProgress(0.f);
}

void PlayerCampMediator::OnTriggerEnterSent(engine::Collider& other) {
    if (!other.CompareTag("Enemy")) return;
    if (auto* enemy = other.gameObject().GetComponentInParent<IEnemy>()) enemy->ProcessPlayerBaseReached();
}

void PlayerCampMediator::OnTriggerExitSent(engine::Collider& other) {
    if (other.CompareTag("Player")) ResetPayDelay();
}

// The checks come before the counter, so a locked payment, a moving hero or an empty wallet pauses
// the delay without resetting it. Once past the delay the counter stays there, and further
// payments follow as fast as the view's lock allows. With payDelayTime 0.6 and a fixed step of
// 0.02, the first coins go after about 30 steps.
void PlayerCampMediator::OnTriggerStaySent(engine::Collider& other) {
    auto& view = View();
    if (!other.CompareTag("Player") || !view.IsPayAllowed) return;
    IPlayer* hero = commonOptions ? commonOptions->Player : nullptr;
    if (!hero || hero->CurrentSpeed() >= PlayerCampView::kSmallestPositiveFloat) return;
    const int soft = currencyManager->Balance(CurrencyType::Soft);
    if (soft <= 0) return;
    if (view.IsFullHealth() && statsHelper->IsCampStatUpgradedToMax(CampStatsType::HitPoints)) return;
    currentDelayTime += engine::Time::fixedDeltaTime;
    view.SetFillProgress(view.payDelayTime > 0.f ? currentDelayTime / view.payDelayTime : 1.f);
    if (currentDelayTime <= view.payDelayTime) return;
    // The wallet pays before the view's sequence starts, so a refused withdrawal credits nothing
    // to the camp.
    const int amount = view.PaymentAmount(soft);
    if (amount <= 0 || !currencyManager->RemoveCurrency(CurrencyType::Soft, amount)) return;
    view.StartCoinPayingSequence(amount);
}

// Runs once the price is paid down to 0. The stage is raised first, so the maximum check and the
// next price are asked for after the change. At the maximum the price stays 0; otherwise the next
// one is stored before the texts are refreshed.
void PlayerCampMediator::ProcessCampUpgrade() {
    SaveInfo& save = dataManager->GetSaveInfo();
    if (save.CampStatsInfos) {
        for (auto& stat : *save.CampStatsInfos)
            if (stat.Type == CampStatsType::HitPoints) {
                ++stat.StageNum;
                if (events) events->LogCampUpgraded(stat.StageNum);
                break;
            }
    }
    if (statsHelper->IsCampStatUpgradedToMax(CampStatsType::HitPoints))
        View().UpdateUpgradeButtonState();
    else
        save.SavedCampUpgradePrice = statsHelper->GetCurrentCampStatUpgradeCost(CampStatsType::HitPoints);
    dataManager->SaveAll();
    View().UpdateStats();
    View().UpdateCoinsText();
    ResetPayDelay();
}

void PlayerCampMediator::PlaceAtSavedPosition() {
    if (dataManager->GetSaveInfo().SavedStates.empty() || !commonOptions || !commonOptions->CampFollower) return;
    // The road position comes from IEnemyState; for a region without that interface the cast gives
    // null and the camp is not moved.
    auto* region = dynamic_cast<IEnemyState*>(statesManager->GetCurrentPlayerState());
    if (region) commonOptions->CampFollower->Restart(region->CampSplinePosition());
}

void PlayerCampMediator::SpawnCampTowerPoints() {
    auto& view = View();
    if (statesManager->CurrentEnemyStateNum() == 0 && remoteConfig && remoteConfig->NewTutorial()) return;
    IState* region = statesManager->GetCurrentPlayerState();
    if (!region) return;
    const Prefab prefab = prefabs->LoadPrefab(region->CampTowerPointType());
    if (!prefab) return;
    // New points join the region's existing tower points, or else its win objects, under the same
    // parent; the region's own transform is the fallback.
    engine::Transform* parent = &region->StateTransform();
    if (!region->TowerPoints().empty() && region->TowerPoints().front())
        parent = region->TowerPoints().front()->transform().parent();
    else if (!region->WinShowingObjects().empty() && region->WinShowingObjects().front())
        parent = region->WinShowingObjects().front()->transform().parent();
    const float showing = view.pointShowingTime;
    for (auto* place : view.towerPoints) {
        if (!place) continue;
        auto* point = prefab.Instantiate(parent ? &parent->gameObject() : nullptr);
        if (!point) continue;
        point->transform().SetPosition(place->position());
        if (auto* campPoint = point->GetComponent<CampTowerPointView>()) campPoint->InitTriggerPosition(*place);
        if (auto* enemyRegion = dynamic_cast<EnemiesStateView*>(region))
            enemyRegion->towerPoints.push_back(point);
        else if (auto* playerRegion = dynamic_cast<PlayerStateView*>(region))
            playerRegion->towerPoints.push_back(point);
        // The prefab's scale is read before it is zeroed, because it is the size the point grows
        // to.
        const float size = point->transform().localScale().x;
        point->transform().SetLocalScale(glm::vec3(0.f));
        tween::Scale(point->transform(), size, showing);
    }
    if (view.upgradeTriggerTransform) view.upgradeTriggerTransform->SetEulerAngles({0.f, 0.f, 0.f});
}
