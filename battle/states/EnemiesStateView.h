// One enemy region of the map: its placed first wave, its barracks, gates, flag, tower points and the
// objects that change when it is won. The mediator decides when it reacts; the view does the work.
#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/context/BaseView.h"
#include "core/services/MinMax.h"
#include "core/states/IEnemyState.h"

class EventsManager;
class FakeEnemy;
class IEnemy;
class EnemiesPool;
class StatesManager;
struct WaveStartedSignal;

class EnemiesStateView : public BaseView, public IEnemyState {
public:
    // Editor data.
    std::string id;
    int order = 0;
    double campSplinePosition = 0.0;
    int winRewardAmount = 1000;
    float enemyHpMultiplier = 1.f;
    float enemySpeedMultiplier = 1.f;
    engine::Renderer* stateRenderer = nullptr;
    engine::Renderer* borderRenderer = nullptr;
    StateFlag* flag = nullptr;
    engine::GameObject* winVirtualCamera = nullptr;
    glm::vec4 winFloorColor{1.f};
    glm::vec4 winFloorShadowColor{1.f};
    engine::Transform* propsContainer = nullptr;
    // Element 0 is the first-wave container, the others are barracks.
    std::vector<engine::GameObject*> attackWaveObjects;
    engine::Transform* attackGates = nullptr;
    engine::Transform* attackPosition = nullptr; // where first-wave enemies aim
    engine::Transform* firstWaveContainer = nullptr;
    engine::Transform* attackingEnemiesContainer = nullptr;
    engine::Transform* defenceEnemiesContainer = nullptr;
    bool changeCampPosition = true;
    Prefabs campTowerPointType = Prefabs::CampTowerPoint_Default;
    std::vector<engine::GameObject*> towerPoints;
    std::vector<engine::GameObject*> winHidingObjects;
    std::vector<engine::GameObject*> winShowingObjects;
    float attackRange = 1.f; // first-wave enemies released per second
    MinMaxFloat minMaxSplineOffset{0.f, 0.f};
    float gatesMovingOffsetY = 1.f;
    float gatesMovingTime = 1.f;

    void Inject(di::Injector& in) override;
    void OnAwake() override;

    void Init();
    void InitEnemies();
    // Releases the placed first wave (when still to play), shows the tower points and opens the gates.
    void StartAttack();
    void SetAsCapturedState();
    void SetAsPartlyDoneState(int doneWavesCount);
    void SpawnTowerPoints();

    // IState
    const std::string& Id() const override { return id; }
    int Order() const override { return order; }
    engine::Transform& StateTransform() const override { return transform(); }
    Prefabs CampTowerPointType() const override { return campTowerPointType; }
    const std::vector<engine::GameObject*>& TowerPoints() const override { return towerPoints; }
    const std::vector<engine::GameObject*>& WinShowingObjects() const override { return winShowingObjects; }

    // IEnemyState
    engine::Renderer* BorderRenderer() const override { return borderRenderer; }
    float EnemySpeedMultiplier() const override { return enemySpeedMultiplier; }
    float EnemyHpMultiplier() const override { return enemyHpMultiplier; }
    const std::vector<engine::GameObject*>& WaveObjects() const override { return attackWaveObjects; }
    engine::Transform* StateProps() const override { return stateProps; }
    glm::vec3 StatePosition() const override { return statePosition; }
    StateFlag& Flag() const override { return *flag; }
    engine::Transform& FlagTransform() const override;
    engine::Transform& AttackingEnemies() const override { return *attackingEnemiesContainer; }
    engine::GameObject* WinVirtualCamera() const override { return winVirtualCamera; }
    double CampSplinePosition() const override { return campSplinePosition; }
    void SetCampSplinePosition(double value) override { campSplinePosition = value; }
    int WinRewardAmount() const override { return winRewardAmount; }
    bool ChangeCampPosition() const override { return changeCampPosition; }
    void ChangeToWinFloorMaterial(float time) override;
    void ShowWinObjects(float time) override;
    void HideEnemyObjects(float time) override;

    void SetOrder(int value) { order = value; }
    void SetStatePosition(glm::vec3 value) { statePosition = value; }
    void SetStateProps(engine::Transform* value) { stateProps = value; }
    void SetWinRewardAmount(int value) { winRewardAmount = value; }
    // A multiplier that is not above 0 is named and replaced by 1.
    void SetEnemySpeedMultiplier(float value);
    void SetEnemyHpMultiplier(float value);
    const std::vector<engine::GameObject*>& WinHidingObjects() const { return winHidingObjects; }

    // The placed enemies still waiting for the attack, nearest to the attack position first.
    const std::vector<FakeEnemy*>& AttackingFakeEnemies() const { return attackingFakeEnemies; }
    const std::vector<FakeEnemy*>& DefenceEnemies() const { return defenceEnemies; }

private:
    void PlaceFirstWave();
    engine::Routine StartAttackCampNextFrame(engine::Handle<IEnemy> enemy, glm::vec3 target, float offset,
                                             float delay);
    void MoveGatesDown(float time);

    WaveStartedSignal* waveStarted = nullptr;
    EventsManager* events = nullptr;
    EnemiesPool* enemiesPool = nullptr;
    StatesManager* statesManager = nullptr;
    engine::Transform* stateProps = nullptr;
    glm::vec3 statePosition{0.f};
    std::vector<FakeEnemy*> attackingFakeEnemies;
    std::vector<FakeEnemy*> defenceEnemies;
};
