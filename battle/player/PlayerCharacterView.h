// The hero: a velocity-driven body that walks where the player drags, turns his body to the enemy he
// picks, fires his weapon by himself once he faces it and his reload has passed, loses health to enemy
// blows and regains it over time. His physics work runs on the fixed step.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/balance/BalanceEnums.h"
#include "core/context/BaseView.h"
#include "core/model/IPlayer.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "tween/Tween.h"

namespace engine {
class Rigidbody;
class SphereCollider;
class GameObject;
class Renderer;
} // namespace engine
class IGameModel;
class IEnemy;
class ITriggerEventsListener;
class TriggerEventsSender;
class PlayerCharacterAnimator;
class BaseWeapon;
class WeaponInfo;
class PlayerOptions;
class RemoteConfigOptions;
class TimeManager;
class DataManager;
class StatsHelper;
class PrefabsManager;
class BattleSounds;
class EventsManager;
class HitpointsBar;
struct SpawnBulletSignal;
struct SpawnDamageFxSignal;
struct OnPlayerDeadSignal;
class ViewsManager;

class PlayerCharacterView : public BaseView, public IPlayer {
public:
    static constexpr float AimingEpsilon = 0.02f;
    static constexpr float MaxStayingSpeedValue = 0.1f;

    // Editor-set references and values.
    engine::Rigidbody* playerRigidbody = nullptr;
    PlayerCharacterAnimator* animator = nullptr;
    engine::Transform* playerBody = nullptr; // the child that turns to aim
    engine::Transform* payPoint = nullptr;
    TriggerEventsSender* triggerEventsSender = nullptr; // relays the attack-range trigger
    engine::GameObject* attackRangeObject = nullptr;    // the visible range ring
    engine::SphereCollider* rangeCollider = nullptr;
    engine::Renderer* playerRenderer = nullptr;
    HitpointsBar* hitpointsBar = nullptr;
    engine::Transform* levelObjectsContainer = nullptr; // one child per upgrade stage
    engine::GameObject* starterPackBackItemObject = nullptr;
    engine::GameObject* defaultPackBackItemObject = nullptr;
    std::vector<engine::Transform*> weaponParentTransforms;
    int fadingsCount = 3;
    float fadingTime = 0.15f;
    float stepPeriod = 0.2f;

    // Progression formulas: the hero's stats at his stage and a weapon's saved level. Unset, the stats are
    // the progression's at his saved stage (the fallbacks below without one) and the level is read from
    // the saved weapons.
    std::function<float(PlayerStatsType)> GetPlayerStatValue;
    std::function<int(const std::string&)> GetSavedWeaponLevel;
    float fallbackSpeed = 5.f;
    float fallbackHitPoints = 100.f;
    float fallbackRecovery = 1.f;

    bool IsImmortal = false;

    // IPlayer
    bool IsDead() const override { return isDead; }
    float CurrentSpeed() const override { return currentSpeed; }
    engine::Transform& PayPoint() const override;
    engine::Transform& Transform() const override { return transform(); }
    std::vector<engine::Handle<IEnemy>>& EnemiesInAttackRange() override { return enemiesInAttackRange; }

    void Inject(di::Injector& in) override;
    void Start() override;
    void FixedUpdate() override;

    void Init(ITriggerEventsListener* listener);
    void StartAccelerationIfNeed();
    void StopMoving();
    void StopAcceleration();
    void UpdateMovingDirection(const glm::vec3& direction) { targetMovingDirection = direction; }
    void ApplyDamage(float amount, IEnemy& attacker);
    void UpdateStats();
    void UpdateWeaponData();
    void ResetStates();
    void ResetHitpoints();
    void Respawn();
    void ProcessStateStart();
    void ProcessStateWin();
    void UpdateWearingObjects();
    void CreateCurrentWeaponObject();
    void CheckAroundEnemies();
    void ProcessShoot();
    void ProcessRecovery();

    // Read by tests and the interface.
    float MaxMovingSpeed() const { return maxMovingSpeed; }
    float CurrentHitPoints() const { return currentHitPoints; }
    float MaxHitPoints() const { return maxHitpoints; }
    IEnemy* TargetEnemy() const { return targetEnemy.Get(); }
    BaseWeapon* CurrentWeapon() const { return currentWeapon.Get(); }
    const WeaponInfo* CurrentWeaponInfo() const { return currentWeaponInfo; }
    const glm::vec3& CurrentMovingDirection() const { return currentMovingDirection; }
    const glm::vec3& TargetMovingDirection() const { return targetMovingDirection; }

private:
    float StatValue(PlayerStatsType type) const;
    int SavedWeaponLevel(const std::string& id) const;
    float GameSpeed() const;
    mutable float reportedBadSpeed = 1.f; // the last bad game speed named
    bool ShootingEnabled() const;
    void TweenSpeedTo(float target, float duration);
    engine::Routine Blink();
    // The lost popup, preloaded at once and shown after the death delay: it decides revive or respawn.
    void ShowLosePopupAfterDelay();
    engine::Routine ShowLosePopupRoutine(float delay);
    engine::RoutineHandle losePopupRoutine;
    void ShowHitpoints();

    bool isDead = false;
    float currentSpeed = 0.f;
    float maxMovingSpeed = 0.f;
    glm::vec3 targetMovingDirection{0.f};
    glm::vec3 currentMovingDirection{0.f};
    glm::vec3 targetLookDirection{0.f, 0.f, 1.f};
    tween::Tweener accelerationTweener;
    float maxHitpoints = 0.f;
    float currentHitPoints = 0.f;
    float recoverySpeed = 0.f;
    engine::Handle<IEnemy> targetEnemy;
    float lastShootTime = 0.f;
    int fireThrowerSoundId = -1;
    engine::Handle<BaseWeapon> currentWeapon;
    const WeaponInfo* currentWeaponInfo = nullptr;
    std::vector<engine::Handle<IEnemy>> enemiesInAttackRange;
    std::vector<engine::Handle<IEnemy>> enemiesWalked; // CheckAroundEnemies' copy of the list

    IGameModel* model = nullptr;
    PlayerOptions* playerOptions = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    TimeManager* timeManager = nullptr;
    DataManager* dataManager = nullptr;
    StatsHelper* statsHelper = nullptr;
    PrefabsManager* prefabs = nullptr;
    BattleSounds* sounds = nullptr;
    SpawnBulletSignal* spawnBullet = nullptr;
    SpawnDamageFxSignal* spawnDamageFx = nullptr;
    OnPlayerDeadSignal* playerDead = nullptr;
    ViewsManager* views = nullptr;
    EventsManager* events = nullptr;
};
