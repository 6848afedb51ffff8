/*
 * Connects one barrack view to the attack, the enemy pool and the save. The attack start puts the
 * waiting barracks of the attacked region into the model's spawning list, which they all share,
 * and only the first active wave starts; the later ones wait for OnNextWaveRequested. While a wave
 * runs, the view's spawn events take enemies from the pool and give them their orders. When the
 * view has hidden, ProcessSpawningEnd takes the barrack off the list and saves.
 */
#include "battle/barracks/EnemyBarrackMediator.h"

#include <algorithm>

#include "core/analytics/EventsManager.h"
#include "battle/flag/StateFlag.h"
#include "core/debug/Debugger.h"
#include "core/model/IEnemy.h"
#include "core/model/IGameModel.h"
#include "core/options/EnemyOptions.h"
#include "core/pools/EnemiesPool.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "spline/SplinePath.h"
#include "tween/Tweens.h"

namespace {

// Gives the position among the parent's children, which sets the order of the waves; a transform
// without a parent counts as 0.
int SiblingIndex(engine::Transform& t) {
    auto* parent = t.parent();
    if (!parent) return 0;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i) == &t) return i;
    return 0;
}

} // namespace

void EnemyBarrackMediator::Inject(di::Injector& in) {
    enemyOptions = in.TryGet<EnemyOptions>();
    if (enemyOptions) spawnScalingTime = enemyOptions->SpawnScalingTime;
    model = in.TryGet<IGameModel>();
    statesManager = in.TryGet<StatesManager>();
    data = in.TryGet<DataManager>();
    events = in.TryGet<EventsManager>();
    enemiesPool = in.TryGet<EnemiesPool>();
    startAttack = in.TryGet<StartAttackSignal>();
    waveEnemySpawned = in.TryGet<WaveEnemySpawnedSignal>();
    waveFinished = in.TryGet<WaveFinishedSignal>();
    forceWinLevel = in.TryGet<ForceWinLevelSignal>();
    forceWinWave = in.TryGet<ForceWinWaveSignal>();
    forceWinStage = in.TryGet<ForceWinStageSignal>();
    tryShowOfferPopup = in.TryGet<TryShowOfferPopupSignal>();
    defendersStage = in.TryGet<DefendersStageSignal>();
}

void EnemyBarrackMediator::OnRegister() {
    auto& view = View();
    // Camp attackers aim at the point of the enemies' path nearest to the barrack; without a path, at the
    // barrack itself.
    attackPoint = view.transform().position();
    if (enemyOptions && enemyOptions->EnemyPath)
        attackPoint = enemyOptions->EnemyPath->Project(attackPoint).position;
    // A barrack put away before its mediator came (a done wave of a region restored from the save) is
    // handled as if it had just been disabled: it hears nothing and never starts.
    if (view.gameObject().activeInHierarchy()) Listen();
}

void EnemyBarrackMediator::Listen() {
    auto& view = View();
    if (startAttack)
        onStartAttack = startAttack->AddListener([this] { ProcessStartAttackSignal(); }, StartAttackPriority);
    onSpawn = view.OnSpawnSignal.Connect([this](EnemyType type) { ProcessSpawnEnemy(type); });
    onStageStart = view.OnStageStartSignal.Connect([this] { ProcessStageStarted(); });
    onNextWave = view.OnNextWaveRequested.Connect([this] { ProcessNextWave(); });
}

// A wave still to play whose region was switched off and on again (its object went inactive with it)
// listens again; a done wave is never switched on again.
void EnemyBarrackMediator::OnEnable() {
    if (IsRemoved() || !GetView() || View().State() != BarrackState::Waiting) return;
    Listen();
}

void EnemyBarrackMediator::OnRemove() {
    RemoveFromSpawningList();
    onStartAttack.Disconnect();
    onSpawn.Disconnect();
    onStageStart.Disconnect();
    onSpawningEnd.Disconnect();
    onNextWave.Disconnect();
    onForceLevel.Disconnect();
    onForceWave.Disconnect();
    onForceStage.Disconnect();
}

void EnemyBarrackMediator::OnDisable() {
    if (IsRemoved() || !GetView()) return;
    DropListeners();
}

// OnSpawningEnd stays connected here on purpose: the view deactivates its object just before it
// raises that event, and ProcessSpawningEnd still has to save.
void EnemyBarrackMediator::DropListeners() {
    RemoveFromSpawningList();
    onStartAttack.Disconnect();
    onForceLevel.Disconnect();
    onForceWave.Disconnect();
    onForceStage.Disconnect();
    onSpawn.Disconnect();
    onStageStart.Disconnect();
}

bool EnemyBarrackMediator::IsInCurrentState() const {
    IEnemyState* current = statesManager ? statesManager->EnemyStateToAttack() : nullptr;
    return current && View().transform().IsChildOf(current->StateTransform());
}

void EnemyBarrackMediator::RemoveFromSpawningList() {
    if (!model) return;
    auto& list = model->EnemySpawningBarracks();
    // Handles whose barrack is gone are swept out along with this one, so the list size counts
    // only living barracks.
    std::erase_if(list, [this](const engine::Handle<IEnemyBarrack>& b) {
        return !b || b.Is(static_cast<IEnemyBarrack*>(GetView() ? &View() : nullptr));
    });
}

void EnemyBarrackMediator::ProcessStartAttackSignal() {
    // IsInCurrentState is true only with a states manager, which is why the pointer is used
    // unchecked further down.
    if (!IsInCurrentState() || !model || !View().gameObject().activeInHierarchy()) return;
    auto& view = View();
    if (view.State() != BarrackState::Waiting) return;
    auto& list = model->EnemySpawningBarracks();
    IEnemyBarrack* self = &view;
    // The barrack joins once, even if the signal comes again while it is still waiting.
    if (std::none_of(list.begin(), list.end(), [&](auto& b) { return b.Is(self); })) list.emplace_back(self);
    // Empty handles have to go before the sort, because its comparison dereferences both sides.
    std::erase_if(list, [](auto& b) { return !b; });
    // Barracks join in whatever order they hear the signal. Those at child positions 2, 0 and 1
    // end up listed as 0, 1, 2.
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) {
        return SiblingIndex(a->Transform()) < SiblingIndex(b->Transform());
    });
    if (forceWinLevel) onForceLevel = forceWinLevel->AddListener([this] { ProcessForceLevelWin(); });
    if (forceWinWave) onForceWave = forceWinWave->AddListener([this] { ProcessForceWaveWin(); });
    if (forceWinStage) onForceStage = forceWinStage->AddListener([this] { ProcessForceStageWin(); });

    IEnemyState* region = statesManager->CurrentEnemyState();
    // Each barrack runs this loop for itself, and it ends at the first active wave object. Only
    // the barrack that is that object starts; the others stay listed and waiting.
    for (auto* wave : region->WaveObjects()) {
        if (!wave->activeSelf()) continue;
        if (wave == &view.gameObject()) StartAttack(false);
        break;
    }
}

void EnemyBarrackMediator::StartAttack(bool allowInter) {
    auto& view = View();
    if (view.State() != BarrackState::Waiting || !view.gameObject().activeInHierarchy()) return;
    // Connected before the spawning starts, so that the end of the wave cannot be missed.
    onSpawningEnd = view.OnSpawningEnd.Connect([this] { ProcessSpawningEnd(); }, SpawningEndPriority);
    view.StartSpawning(allowInter);
    // Finished barracks have left the list by now, so a size of 1 means that this is the last
    // wave. A region with a single wave gets there at once.
    if (model && model->EnemySpawningBarracks().size() == 1 && tryShowOfferPopup)
        tryShowOfferPopup->Dispatch(ShowingOrderPopupCase::OnStartLastWave);
}

// The finished signal belongs to the wave before this one, so it goes out ahead of StartAttack,
// which announces the new wave. The save comes last and sees this barrack as already started.
void EnemyBarrackMediator::ProcessNextWave() {
    if (View().State() != BarrackState::Waiting) return;
    if (waveFinished) waveFinished->Dispatch();
    if (events) events->LogWaveEvent(EventsManager::WaveStatus::Complete);
    StartAttack(true);
    if (data) data->SaveStates(true);
}

void EnemyBarrackMediator::ProcessStageStarted() {
    // The view raises the event with its stage index already set, so CurrentStage is the stage
    // about to run.
    const BarrackSpawnStage* stage = View().CurrentStage();
    if (stage && stage->IsFlagDefenders && defendersStage) defendersStage->Dispatch();
}

void EnemyBarrackMediator::ProcessSpawnEnemy(EnemyType type) {
    // Sent before the pool is asked, so it goes out once for each spawn the view requests, even
    // when no enemy can be taken.
    if (waveEnemySpawned) waveEnemySpawned->Dispatch();
    IEnemyState* region = statesManager ? statesManager->CurrentEnemyState() : nullptr;
    IEnemy* enemy = nullptr;
    if (enemiesPool) {
        auto pool = enemiesPool->Pools.find(type);
        if (pool != enemiesPool->Pools.end()) enemy = pool->second.Take();
    }
    if (!enemy || !region) {
        Debugger::LogError("EnemyBarrackMediator -> ProcessSpawnEnemy -> No enemy of type " +
                           EnumHelper::ToDescription(type));
        return;
    }
    auto& view = View();
    auto& body = enemy->EnemyTransform();
    body.SetParent(&region->AttackingEnemies(), true);
    body.SetPosition(view.SpawnPoint() ? view.SpawnPoint()->position() : view.transform().position());
    // The scale is zeroed before the object is activated, so the enemy grows in and does not flash
    // up at full size.
    body.SetLocalScale(glm::vec3(0.f));
    tween::Scale(body, 1.f, spawnScalingTime);
    body.gameObject().SetActive(true);

    const BarrackSpawnStage* stage = view.CurrentStage();
    const bool defender = stage && stage->IsFlagDefenders;
    // An enemy that is not initialised yet gets its order at the end of the frame. The defender
    // flag is read now, since the view may have moved on to another stage by then.
    if (enemy->IsInited())
        GiveOrder(*enemy, defender);
    else
        StartCoroutine(GiveOrderNextFrame(engine::Handle<IEnemy>(enemy), defender));
}

// Defenders are sent to a defence point handed out by the region's flag. All others, and defenders
// when there is no current region, attack the camp: at the spawn point if the view asks for that
// and has one, otherwise at attackPoint.
void EnemyBarrackMediator::GiveOrder(IEnemy& enemy, bool defender) {
    IEnemyState* region = statesManager ? statesManager->CurrentEnemyState() : nullptr;
    if (defender && region) {
        enemy.StartProtectFlag(region->Flag().GetEnemyDefencePoint());
        return;
    }
    auto& view = View();
    glm::vec3 target =
        view.SetSpawnPointAsAttack() && view.SpawnPoint() ? view.SpawnPoint()->position() : attackPoint;
    enemy.StartAttackCamp(target, 0.f, 0.f, true);
}

engine::Routine EnemyBarrackMediator::GiveOrderNextFrame(engine::Handle<IEnemy> enemy, bool defender) {
    co_await engine::EndOfFrame{};
    // The enemy may have been destroyed or killed during the wait, hence the handle and the check
    // for death.
    if (IEnemy* e = enemy.Get(); e && !e->IsDead()) GiveOrder(*e, defender);
}

void EnemyBarrackMediator::ProcessSpawningEnd() {
    RemoveFromSpawningList();
    onSpawningEnd.Disconnect();
    onForceLevel.Disconnect();
    if (data) data->SaveStates(true);
}

// Unlike the stage and wave wins, this also ends barracks that have not started. Those never went
// through StartAttack, so the end event is connected here; without it they would hide but stay in
// the spawning list.
void EnemyBarrackMediator::ProcessForceLevelWin() {
    auto& view = View();
    if (view.State() == BarrackState::Hiding || view.State() == BarrackState::Done) return;
    if (!onSpawningEnd.Connected())
        onSpawningEnd = view.OnSpawningEnd.Connect([this] { ProcessSpawningEnd(); }, SpawningEndPriority);
    view.StopSpawning();
}

void EnemyBarrackMediator::ProcessForceStageWin() {
    // Only raises a flag in the view; the running stage ends when its routine next checks it, and
    // the following stages still play.
    if (View().IsSpawning()) View().FinishStage();
}

void EnemyBarrackMediator::ProcessForceWaveWin() {
    // The waves still waiting are left alone and keep their places in the list.
    if (!View().IsSpawning()) return;
    View().StopSpawning();
}
