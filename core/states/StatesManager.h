// Region progression: the enemy regions in order, which one is current (the first not yet won), and what
// a won or lost region does to the chain and the save.
#pragma once
#include <vector>

#include "core/save/DataManagerLinks.h"
#include "engine/Event.h"

namespace di {
class Injector;
}
namespace engine {
class Transform;
}
class IState;
class IEnemyState;
class IGameModel;
class DataManager;
class EventsManager;
class StatesOptions;
struct StartStateWinEffectSignal;
struct LevelPlayEndSignal;
struct ProcessStateWinSignal;
struct TryShowRateUsSignal;
struct CheckIntersTimerShowingSignal;

class StatesManager {
public:
    void Inject(di::Injector& in);

    // The scene's regions: the enemy regions in their list order and the player's own region, with the
    // regions' shared props container and tower-point showing time. Counts the won regions from the save.
    void Init(std::vector<IEnemyState*> enemyStates, IState* playerState,
              engine::Transform* propsContainer = nullptr, float towerPointShowingTime = 0.3f);
    // The same from the scene's region options.
    void Init();
    engine::Transform* PropsContainer() const { return propsContainer; }
    float TowerPointShowingTime() const { return towerPointShowingTime; }

    // Sorted by ascending order.
    const std::vector<IEnemyState*>& States() const { return states; }
    int CurrentEnemyStateNum() const { return currentEnemyStateNum; }
    IEnemyState* CurrentEnemyState() const { return currentEnemyState; }
    bool IsCurrentEnemyState(const IEnemyState& state) const { return currentEnemyState == &state; }
    // The current region while it is still to be won; none once every region is won (the current one
    // then stays on the last, won region, which must never start again).
    IEnemyState* EnemyStateToAttack() const;
    bool IsStateWon(const IEnemyState& state) const;
    void SetCurrentEnemyState();

    void ProcessCurrentStateWin();
    // Raised once a win has moved the chain on to the next region.
    engine::Event<> OnCurrentEnemyStateChanged;
    void ProcessCurrentStateLose();

    // The first enemy region (list order) holding the object, else the player region when it holds it.
    IState* GetObjectParentState(const engine::Transform& object) const;
    // The region the player holds last.
    IState* GetCurrentPlayerState() const;
    bool NeedHideTowerPointsOnState(const IState& state) const;

    // The done waves saved for a region, found by its id and kept within its waves; -1 without an entry.
    int SavedDoneWavesCount(const IEnemyState& state) const;
    // The regions as the save sees them. The current region never reports all its waves done: it is won
    // only once its flag is captured, which moves the current number on before the save, so a save made
    // between the last death and the capture keeps its last wave to play.
    SaveSceneSnapshot SceneSnapshot() const;

private:
    IEnemyState* FindByOrder(int order) const;

    IGameModel* model = nullptr;
    DataManager* data = nullptr;
    EventsManager* events = nullptr;
    StatesOptions* options = nullptr;
    StartStateWinEffectSignal* startStateWinEffect = nullptr;
    LevelPlayEndSignal* levelPlayEnd = nullptr;
    ProcessStateWinSignal* processStateWin = nullptr;
    TryShowRateUsSignal* tryShowRateUs = nullptr;
    CheckIntersTimerShowingSignal* checkIntersTimerShowing = nullptr;

    std::vector<IEnemyState*> listStates; // as the options list them
    std::vector<IEnemyState*> states;
    IState* playerState = nullptr;
    engine::Transform* propsContainer = nullptr;
    float towerPointShowingTime = 0.3f;
    int currentEnemyStateNum = 0;
    IEnemyState* currentEnemyState = nullptr;
};
