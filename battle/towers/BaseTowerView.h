// A tower on a tower point: grows into view, sweeps its gun to and fro while idle, picks an enemy inside
// its range trigger, turns its gun towards it and fires once it faces it and its reload has passed. The
// kinds derive from it: bullet towers (homing, machine gun, shotgun) and cone towers (flame, freeze, acid).
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/spawn/SpawnBulletModel.h"
#include "battle/towers/ITower.h"
#include "core/balance/BalanceRecords.h"
#include "core/context/BaseView.h"
#include "core/prefabs/BulletType.h"
#include "core/prefabs/ShootFxType.h"
#include "engine/Handle.h"
#include "tween/Tween.h"

namespace engine {
class Animator;
}
class BattleSounds;
class EnemyOptions;
class ITriggerEventsListener;
class TimeManager;
class TriggerEventsSender;
struct SpawnBulletSignal;

class BaseTowerView : public BaseView, public ITower {
public:
    // Defaults.
    float lookAheadDistance = 8.f;
    float showingAnimationTime = 1.3f;
    float AimingEpsilon = 0.1f;
    float scalingTime = 0.1f;

    // Editor-set.
    std::string balanceInfoId;
    engine::Transform* gunTransform = nullptr; // turns to aim
    engine::Transform* firePoint = nullptr;
    engine::Transform* payPoint = nullptr;
    TriggerEventsSender* triggerEventsSender = nullptr; // the range trigger
    engine::Animator* animator = nullptr;
    float idleRotationAngles = 30.f; // degrees either side of the direction up the path
    float idleRotationSpeed = 1.5f;  // seconds per half sweep
    float aimingSpeed = 4.f;         // radians per second at game speed 1
    std::string towerTypeIcon, towerTypeBackIcon; // sprite paths for the info panel
    ShootFxType shootFx = ShootFxType::PlayerShootFx;
    float hidingAnimTime = 0.2f;

    // Run-time state.
    BalanceTowerInfo BalanceInfo;
    bool HasBalanceInfo = false;
    std::vector<engine::Handle<IEnemy>> EnemiesInAttackRange;
    bool IsShown = false;
    engine::Handle<IEnemy> targetEnemy;
    glm::vec3 targetDirection{0.f};
    float lastShootTime = 0.f; // game seconds since the level loaded
    SpawnBulletModel spawnBulletModel;
    BulletType parsedBulletType = BulletType::DefaultBullet;
    glm::quat minIdleRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat maxIdleRotation{1.f, 0.f, 0.f, 0.f};
    tween::Sequence idleSequence;

    // ITower.
    const TowerInfo* Info() const override { return info; }
    void SetInfo(const TowerInfo* value) override { info = value; }
    void Hide() override;
    void SetCustomDamage(float damage) override { spawnBulletModel.CustomDamage = damage; }

    void Inject(di::Injector& in) override;
    virtual void InitBalanceInfo(const BalanceTowerInfo& entry);
    virtual void Init(ITriggerEventsListener& listener);
    virtual void PlayShowingAnimation();
    void Update() override;
    virtual void RemoveDeadEnemies();
    virtual void StartIdleAnimation();
    virtual void StopIdleAnimation();
    virtual void InitIdleRotation();
    virtual void ProcessShoot();
    virtual float GetDPS() const { return 0.f; }

    bool IsHidden() const { return hidden; }
    IEnemy* Target() const { return targetEnemy.Get(); }
    // Game speed as the tower reads it (1 without a time manager).
    float TimeIncreaseValue() const;

protected:
    // Whether this kind fires bullets: only those need a bullet kind in their balance entry.
    virtual bool FiresBullets() const { return true; }
    // Hiding stops what the kind keeps running (a looping sound, a spray).
    virtual void OnHide() {}
    // The base reload test, shortened by the game speed.
    bool BulletReloadPassed() const;
    // The shot's animation and sound, and the reload's start.
    void FinishShot();
    void DispatchBullet();
    static float Now();

    SpawnBulletSignal* spawnBullet = nullptr;
    TimeManager* timeManager = nullptr;
    BattleSounds* sounds = nullptr;
    EnemyOptions* enemyOptions = nullptr;

private:
    void Aim(IEnemy& enemy);
    const TowerInfo* info = nullptr;
    bool hidden = false;
    bool hasBulletKind = false;
};
