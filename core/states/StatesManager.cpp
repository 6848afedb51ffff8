/*
 * Tracks progress through the enemy regions and turns the scene into a snapshot for saving.
 * currentEnemyStateNum is the number of regions won and also the index of the current one in
 * states, which is sorted by Order; listStates keeps the same regions in the order they were
 * given. Init rebuilds the number from the save, ProcessCurrentStateWin raises it, and the queries
 * about won, held and attackable regions are derived from it.
 */
#include "core/states/StatesManager.h"

#include <algorithm>

#include "core/analytics/EventsManager.h"
#include "core/debug/Debugger.h"
#include "core/balance/TowerInfo.h"
#include "core/model/IGameModel.h"
#include "core/model/ITowerPoint.h"
#include "core/options/StatesOptions.h"
#include "core/save/DataManager.h"
#include "core/services/GlobalConfigHelper.h"
#include "core/services/TransformHelper.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "di/Injector.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

int WavesCount(const IEnemyState& state) {
    return static_cast<int>(state.WaveObjects().size());
}

// Null entries are not counted here though WavesCount includes them, so a list with a null in it
// never reads as fully inactive.
int InactiveWavesCount(const IEnemyState& state) {
    int n = 0;
    for (auto* wave : state.WaveObjects())
        if (wave && !wave->activeSelf()) ++n;
    return n;
}

TowerPointSnapshot TowerPointSnapshotOf(const ITowerPoint& point, int regionOrder) {
    TowerPointSnapshot p;
    if (point.Id().empty()) {
        // Not shown yet: its id from where it stands, so that its saved record is kept as it is.
        if (auto* component = dynamic_cast<const engine::Component*>(&point))
            p.Id = TowerPointId(regionOrder, SiblingIndex(component->transform()));
        p.Loaded = false;
        return p;
    }
    p.Id = point.Id();
    p.HasTower = point.CurrentTowerInfo() != nullptr;
    p.TowerId = p.HasTower ? point.CurrentTowerInfo()->Id : std::string();
    p.CurrentUpgradingStageNum = point.CurrentUpgradingStageNum();
    p.CurrentUpgradePrice = point.CurrentUpgradePrice();
    // At the maximum the price is 0 and the current stage is not asked for.
    p.FullPrice = point.IsUpgradedToMax() ? 0 : point.CurrentUpgradingStage().UpgradePrice;
    return p;
}

} // namespace

void StatesManager::Inject(di::Injector& in) {
    model = in.TryGet<IGameModel>();
    data = in.TryGet<DataManager>();
    events = in.TryGet<EventsManager>();
    options = in.TryGet<StatesOptions>();
    startStateWinEffect = in.TryGet<StartStateWinEffectSignal>();
    levelPlayEnd = in.TryGet<LevelPlayEndSignal>();
    processStateWin = in.TryGet<ProcessStateWinSignal>();
    tryShowRateUs = in.TryGet<TryShowRateUsSignal>();
    checkIntersTimerShowing = in.TryGet<CheckIntersTimerShowingSignal>();
}

void StatesManager::Init(std::vector<IEnemyState*> enemyStates, IState* player, engine::Transform* props,
                         float towerPointTime) {
    propsContainer = props;
    towerPointShowingTime = towerPointTime;
    std::erase(enemyStates, nullptr);
    // Copied before the sort and after the nulls are gone, which the comparator and the later
    // loops over both lists rely on.
    listStates = enemyStates;
    states = std::move(enemyStates);
    std::stable_sort(states.begin(), states.end(),
                     [](const IEnemyState* a, const IEnemyState* b) { return a->Order() < b->Order(); });
    playerState = player;

    currentEnemyStateNum = 0;
    if (data) {
        data->Links().currentEnemyStateNum = [this] { return currentEnemyStateNum; };
        data->Links().scene = [this] { return SceneSnapshot(); };
    }
    if (data && data->HasSaveInfo()) {
        for (const auto& saved : data->GetSaveInfo().SavedStates) {
            auto it = std::find_if(states.begin(), states.end(),
                                   [&](const IEnemyState* s) { return s->Id() == saved.Id; });
            // An id the map no longer has is skipped.
            if (it == states.end()) continue;
            // A region counts as won when its saved waves reach the number it has now: with 4
            // waves, a saved 4 or 6 counts and 3 does not. Only the total is kept, so using it as
            // an index relies on regions being won in Order.
            if (std::clamp(saved.DoneWavesCount, 0, WavesCount(**it)) == WavesCount(**it))
                ++currentEnemyStateNum;
        }
    }
    SetCurrentEnemyState();
}

void StatesManager::Init() {
    if (!options) {
        Debugger::LogError("StatesManager -> Init -> No StatesOptions");
        Init({}, nullptr);
        return;
    }
    Init(options->EnemyStates, options->PlayerState, options->PropsContainer, options->TowerPointShowingTime);
}

void StatesManager::SetCurrentEnemyState() {
    if (states.empty()) {
        currentEnemyState = nullptr;
        return;
    }
    std::size_t index = static_cast<std::size_t>(std::max(currentEnemyStateNum, 0));
    // After the last win the last region stays current: with 3 regions and 3 wins this is
    // states[2], which IsStateWon reports as won, so EnemyStateToAttack gives null.
    currentEnemyState = index < states.size() ? states[index] : states.back();
}

void StatesManager::ProcessCurrentStateWin() {
    if (levelPlayEnd) levelPlayEnd->Dispatch();
    // A level already decided stops here, so one win cannot raise the count or save twice;
    // LevelPlayEnd has gone out by then all the same.
    if (model && (model->IsLevelLose() || model->IsLevelWin())) return;
    if (!currentEnemyState) {
        Debugger::LogError("StatesManager -> ProcessCurrentStateWin -> No current region");
        return;
    }
    if (tryShowRateUs) tryShowRateUs->Dispatch();
    if (startStateWinEffect) startStateWinEffect->Dispatch(*currentEnemyState);
    if (processStateWin) processStateWin->Dispatch();
    // The effects above are sent while the region just won is still current. From here the count
    // is the new one, so the first win logs 1 and SaveAll runs with the raised number.
    ++currentEnemyStateNum;
    if (events) events->LogClasterEvent(ClasterEventType::LevelAchieved, currentEnemyStateNum);
    if (data && data->HasSaveInfo()) data->GetSaveInfo().DoneLevelsCountingRewardeds += 1;
    if (checkIntersTimerShowing) checkIntersTimerShowing->Dispatch();
    if (data) data->SaveAll();
    // Moved on before the event, so its listeners find the next region already current.
    SetCurrentEnemyState();
    OnCurrentEnemyStateChanged.Invoke();
}

void StatesManager::ProcessCurrentStateLose() {
    if (levelPlayEnd) levelPlayEnd->Dispatch();
    if (data) data->SaveAll();
    auto& scenes = engine::Engine::Current().Scenes();
    if (auto* active = scenes.GetActiveScene()) GlobalConfigHelper::PreviousSceneName = active->name();
    scenes.LoadScene("LoadingScene", engine::LoadSceneMode::Single);
}

IState* StatesManager::GetObjectParentState(const engine::Transform& object) const {
    for (auto* state : listStates)
        if (object.IsChildOf(state->StateTransform())) return state;
    if (playerState && object.IsChildOf(playerState->StateTransform())) return playerState;
    return nullptr;
}

IEnemyState* StatesManager::EnemyStateToAttack() const {
    return currentEnemyState && !IsStateWon(*currentEnemyState) ? currentEnemyState : nullptr;
}

// Compares by address and position: with 2 wins, indexes 0 and 1 are won. A region outside the
// list is never won.
bool StatesManager::IsStateWon(const IEnemyState& state) const {
    const auto it = std::find(states.begin(), states.end(), &state);
    return it != states.end() && it - states.begin() < currentEnemyStateNum;
}

// The held region is the last one won: states[1] after 2 wins, the player's own region before the
// first.
IState* StatesManager::GetCurrentPlayerState() const {
    if (currentEnemyStateNum > 0 && !states.empty()) {
        std::size_t index = std::min<std::size_t>(currentEnemyStateNum - 1, states.size() - 1);
        return states[index];
    }
    return playerState;
}

IEnemyState* StatesManager::FindByOrder(int order) const {
    for (auto* state : states)
        if (state->Order() == order) return state;
    return nullptr;
}

// Nothing is hidden at or beyond the held order. Behind it, points stay visible as long as no camp
// move lies between: with held order 3 and state order 1, regions 3 and 2 are tested for
// ChangeCampPosition, then k reaches 1 and the answer is false. The asked region's own
// ChangeCampPosition is not tested.
bool StatesManager::NeedHideTowerPointsOnState(const IState& state) const {
    IState* held = GetCurrentPlayerState();
    if (!held) return false;
    if (state.Order() >= held->Order()) return false;
    if (auto* heldEnemy = dynamic_cast<IEnemyState*>(held); heldEnemy && heldEnemy->ChangeCampPosition())
        return true;
    for (int k = held->Order() - 1;; --k) {
        IEnemyState* region = FindByOrder(k);
        // An order no enemy region has means hidden, and it also ends a walk that has no other
        // lower bound.
        if (!region) return true;
        if (k == state.Order()) return false;
        if (region->ChangeCampPosition()) return true;
    }
}

// Returns -1 for no save or no record, as distinct from a record with 0 waves done.
int StatesManager::SavedDoneWavesCount(const IEnemyState& state) const {
    if (!data || !data->HasSaveInfo()) return -1;
    for (const auto& saved : data->GetSaveInfo().SavedStates)
        if (saved.Id == state.Id()) return std::clamp(saved.DoneWavesCount, 0, WavesCount(state));
    return -1;
}

SaveSceneSnapshot StatesManager::SceneSnapshot() const {
    SaveSceneSnapshot scene;
    for (auto* state : listStates) {
        RegionSnapshot region;
        region.Id = state->Id();
        region.Order = state->Order();
        region.WaveObjects = WavesCount(*state);
        region.InactiveWaveObjects = InactiveWavesCount(*state);
        // The current region's waves can all be inactive before its win is counted; one is then
        // held back, so 4 of 4 is reported as 3. ProcessCurrentStateWin raises the count before
        // SaveAll, after which the region no longer matches and reports 4. The test relies on
        // Order numbering from 0.
        if (region.Order == currentEnemyStateNum && region.WaveObjects > 0 &&
            region.InactiveWaveObjects == region.WaveObjects)
            region.InactiveWaveObjects = region.WaveObjects - 1;
        auto addPoints = [&](const std::vector<engine::GameObject*>& objects) {
            for (auto* object : objects) {
                auto* point = object ? object->GetComponent<ITowerPoint>() : nullptr;
                if (!point) continue;
                region.TowerPoints.push_back(TowerPointSnapshotOf(*point, state->Order()));
            }
        };
        addPoints(state->TowerPoints());
        // Objects shown on winning can be tower points too; those without an id yet go in as not
        // loaded.
        addPoints(state->WinShowingObjects());
        scene.EnemyStates.push_back(std::move(region));
    }
    // The player's own region: its points (placed on the map, or the camp's) are saved as well.
    if (playerState)
        for (auto* object : playerState->TowerPoints())
            if (auto* point = object ? object->GetComponent<ITowerPoint>() : nullptr)
                scene.PlayerStateTowerPoints.push_back(TowerPointSnapshotOf(*point, playerState->Order()));
    return scene;
}
