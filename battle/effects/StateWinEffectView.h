// The won sequence of a region: the hero salutes and dances, fireworks go up over the region, the region
// turns to its won look, the camp may drive along its path to the region's camp position, then the won
// popup is asked for. Fireworks keep burning until play resumes.
#pragma once
#include <vector>

#include "core/context/BaseView.h"
#include "core/prefabs/Prefab.h"
#include "core/prefabs/Prefabs.h"
#include "core/services/MinMax.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "tween/Tween.h"

namespace engine {
class GameObject;
}
class IEnemyState;
class IGameModel;
class CommonOptions;
class PrefabsManager;
class ViewsManager;
class SoundsManager;
struct SpawnCampTowerPointsSignal;

class StateWinEffectView : public BaseView {
public:
    // Editor data.
    float finalFireworksShowingTime = 3.f;
    MinMax<int> minMaxFireworksCountInEffect{6, 10};
    MinMax<int> minMaxFireworksCountInFinal{2, 4};
    std::vector<Prefabs> fireworkPrefabs = {Prefabs::FireworkBlue, Prefabs::FireworkRedCluster,
                                            Prefabs::FireworkYellow, Prefabs::FireworkGreenCluster,
                                            Prefabs::FireworkPurple};
    MinMaxFloat fireworksMinMaxYPos{6.f, 12.f};
    MinMaxFloat minMaxDelayBetweenSounds{0.6f, 1.4f};
    MinMaxFloat minMaxSoundsAtOnceAmount{1.f, 3.f};
    MinMaxFloat minMaxDelayBetweenSoundsAtOnce{0.05f, 0.2f};
    float startDelay = 1.f;
    float danceAnimStartDelay = 0.6f;
    float stateColoringTime = 1.f;
    float showingAnimationTime = 0.5f;
    float hidingAnimationTime = 0.5f;
    float campScalingTime = 0.3f;

    void Inject(di::Injector& in) override;
    void Init();
    void StartWinEffect(IEnemyState& state);
    // Play resumes: no more launches; the last fireworks go after finalFireworksShowingTime, and their
    // sound with them (at once when none burn).
    void DeleteFireworks();
    void OnViewDestroy() override;

    const std::vector<engine::Handle<engine::GameObject>>& WinFireworks() const { return winFireworks; }
    bool IsMakingFireworksSound() const { return makeFireWorksSound; }
    bool IsRunning() const { return sequence.IsActive(); }
    // Seconds the camp drive of the running sequence lasts (0 when it has none).
    float DriveTime() const { return driveTime; }

private:
    void RemoveFireworksNow();
    void AppendCampDrive(IEnemyState& state);
    void KeepFinalFireworks();
    engine::Routine FireworksRoutine(IEnemyState* state);
    engine::Routine FireworksSoundRoutine();

    CommonOptions* common = nullptr;
    IGameModel* model = nullptr;
    PrefabsManager* prefabs = nullptr;
    ViewsManager* views = nullptr;
    SoundsManager* sounds = nullptr;
    SpawnCampTowerPointsSignal* spawnNewCampTowerPoints = nullptr;

    std::vector<engine::Handle<engine::GameObject>> winFireworks;
    std::vector<Prefab> fireworkPrefabGOs;
    int baseMoveSoundId = -1;
    bool makeFireWorksSound = false;
    float driveTime = 0.f;
    tween::Sequence sequence;
    tween::Tween deleting;
    engine::RoutineHandle fireworksRoutine;
    engine::RoutineHandle soundRoutine;
};
