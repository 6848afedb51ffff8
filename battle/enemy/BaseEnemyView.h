// One enemy unit on the map: a pooled scene object that defends its region's flag, walks through the
// gates and down the road to the camp, or chases the hero; it takes damage and lasting effects, dies as
// a corpse that falls and sinks, and goes back to its pool. Its mediator pays the rewards.
#pragma once
#include <cfloat>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/context/BaseView.h"
#include "core/model/IEnemy.h"
#include "core/prefabs/DeathFxType.h"
#include "core/prefabs/PooledFxType.h"
#include "core/services/MinMax.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SmallBlocks.h"
#include "tween/Tween.h"

namespace engine {
class Animator;
class Collider;
class Renderer;
class Rigidbody;
} // namespace engine
namespace spline {
class PathFollower;
}
class CommonOptions;
class EnemyOptions;
class BattleSounds;
class EnemiesPool;
class FxPool;
class HapticManager;
class HitpointsBar;
class PrefabsManager;
class RandomService;
class StatesManager;
class TimeManager;
struct OnPlayerCampAttackedSignal;
struct OnPlayerAttackedSignal;
struct SpawnDamageFxSignal;
struct DefenceEnemyAttackedSignal;
struct ShowLuckyShotSignal;

class BaseEnemyView : public BaseView, public IEnemy {
public:
    // A renderer's look: the stand-in for a material and its "_Color".
    struct Material {
        glm::vec4 color{1.f};
    };

    // Editor data.
    EnemyType type = EnemyType::Default;
    float hitPoints = 10.f;
    float xpPoints = 1.f;
    float damageAmount = 1.f;
    float damageHitRadius = 0.5f;
    int rewardAmount = 1;
    float initInvisibleTime = 0.5f;
    float hardDropChances = 0.05f;
    MinMax<int> minMaxHardAmounts{0, 3};
    float attackDistance = 1.f;
    float playerAttackDamage = 0.f; // 0 or less: never blows up on the hero
    MinMaxFloat minMaxMovingSpeed{2.f, 2.f};
    float unfollowDistance = 12.f;
    spline::PathFollower* follower = nullptr;
    HitpointsBar* hitpointsBar = nullptr;
    engine::Animator* animator = nullptr;
    engine::Renderer* meshRenderer = nullptr;
    Material deadMaterial{glm::vec4(0.25f, 0.25f, 0.25f, 1.f)};
    // Small blocks: enemies rebuilt past the pool's bound make these lists anew.
    engine::small_blocks::Vector<engine::Rigidbody*> ragdollBodies;
    engine::small_blocks::Vector<engine::Collider*> ragdollColliders;
    engine::Transform* damageEffectContainer = nullptr;
    float coloringTime = 0.05f;
    DeathFxType extraDeathFx = DeathFxType::None;

    // Owned by the view, heard by its mediator.
    engine::Event<> OnAttackingStartSignal;
    engine::Event<DamageSourceType> OnDeadSignal;

    float XpPoints() const { return xpPoints; }
    float DamageAmount() const { return damageAmount; }
    int RewardAmountSoft() const { return rewardAmount; }
    float HardDropChance() const { return hardDropChances; }
    MinMax<int> MinMaxRewardAmountHard() const { return minMaxHardAmounts; }
    float CurrentHitPoints() const { return currentHitPoints; }
    float MaxHitPoints() const { return maxHitPoints; }
    float FollowingSpeed() const { return followingSpeed; }
    DamageEffectType CurrentEffect() const { return currentEffect; }
    bool IsFollowingPlayer() const { return isFollowingPlayer; }
    bool IsInitedFromFake() const { return isInitedFromFake; }

    // IEnemy.
    bool IsDead() const override { return isDead; }
    bool IsAttacking() const override { return isAttacking; }
    bool IsAttackingCamp() const override { return isAttackingCamp; }
    bool IsInited() const override { return isInited; }
    bool IsInvisible() const override { return isInvisible; }
    EnemyType Type() const override { return type; }
    engine::Transform& EnemyTransform() const override { return transform(); }
    double SplinePosition() const override;
    bool StandingWatched() const override { return true; }
    const spline::PathFollower* StandingFollower() const override { return follower; }
    SpawnFxType SpawnFx() const override { return spawnFx; }
    void SetSpawnFx(SpawnFxType value) override { spawnFx = value; }
    void SetAsAttacker() override;
    void AttackPlayer() override;
    void StartFollowPlayer(engine::Transform& player) override;
    void StartAttackCamp(const glm::vec3& attackPoint, float splineOffsetX, float delay,
                         bool withInvis) override;
    void StartProtectFlag(const glm::vec3& defencePoint) override;
    void ApplyDamage(float amount, engine::Transform& damagePosition, DamageSourceType source) override;
    void ApplyEffect(DamageEffectType type, float amount, float duration) override;
    void ProcessPlayerBaseReached() override;
    void InitFromFakeEnemy(FakeEnemy& fake) override;
    void Reset() override;
    void PlaySpawnFx() override;

    void Inject(di::Injector& in) override;
    // Once, from the mediator's registration.
    virtual void Init();
    virtual void ProcessDeath(DamageSourceType source);
    void Update() override;

    // Authoring helpers: fill the ragdoll lists from the children; set the drag of every ragdoll body.
    virtual void CollectBodies();
    virtual void SetDrag(float drag);

    // Game speed: role sequences run at the speed multiplier, and so does the path follower.
    void UpdateTimeSpeed();
    void PlayUniqueSound();
    void StopUniqueSound();

protected:
    virtual void SetKinematic();
    virtual void AttackCamp();
    virtual void ChangeMaterial(const Material& material);
    virtual void StartDamageColoringAnimation();
    virtual void KillDamagingSequence();
    virtual void SetLayer(const char* layerName);
    virtual void ApplyEffectLogic(DamageEffectType type, float amount, float duration);
    virtual void CheckDamageEffectFx();
    // A step towards the hero while following him, and the end of the chase once he is out of reach.
    void FollowPlayer();
    virtual engine::Routine BurningRoutine(float duration);
    virtual void CreateUniqueSoundId();
    virtual void PlayExtraDeathFx();
    // The corpse's sequence after a death: it lies, sinks and goes back to its pool.
    virtual void StartDeadSequence();
    // The same, after a fall of `fallTime` seconds down to `groundY` (none for 0).
    void BuildDeadSequence(float fallTime, float groundY);
    void ClearDamageContainer();
    void OnViewDestroy() override;

    // The one place the follower's speed is set: base speed × game speed × the slowing, if any.
    void UpdateFollowerSpeed();
    void JoinPath(const glm::vec3& gates);
    void SpawnDamageFx(PooledFxType fxType, engine::Transform& damagePosition);
    void SetMoving(bool moving);
    void StopEffects();
    // Hit points and speed from the editor values and the current region's multipliers.
    void ApplyRegionStats();
    float TimeIncreaseValue() const;
    const EnemyOptions& EnemySettings() const;
    const CommonOptions& CommonSettings() const;

    // Injected.
    EnemyOptions* enemyOptions = nullptr;
    CommonOptions* commonOptions = nullptr;
    PrefabsManager* prefabs = nullptr;
    StatesManager* states = nullptr;
    HapticManager* haptics = nullptr;
    TimeManager* timeManager = nullptr;
    EnemiesPool* enemiesPool = nullptr;
    FxPool* fxPool = nullptr;
    BattleSounds* sounds = nullptr;
    RandomService* random = nullptr;
    OnPlayerCampAttackedSignal* onPlayerCampAttacked = nullptr;
    OnPlayerAttackedSignal* onPlayerAttacked = nullptr;
    SpawnDamageFxSignal* spawnDamageFx = nullptr;
    DefenceEnemyAttackedSignal* defenceEnemyAttacked = nullptr;
    ShowLuckyShotSignal* showLuckyShot = nullptr;

    // Update has work only while the enemy follows the hero or a damage effect is on; otherwise the
    // frame passes it by. Called wherever those change. A class whose Update does more says no.
    void RestWhileIdle();
    virtual bool UpdateRestsWhileIdle() const { return true; }

    // Run-time state.
    bool isDead = false;
    engine::Handle<BaseEnemyView> diedAs; // taken at its death
    bool isAttacking = false;
    bool isAttackingCamp = false;
    bool isInvisible = false;
    bool isInited = false;
    bool isFollowingPlayer = false;
    bool isBlowingUp = false;
    bool isInitedFromFake = false;
    float currentHitPoints = 0.f;
    float maxHitPoints = 0.f;
    float followingSpeed = 0.f;
    float slowingAmount = 1.f;
    DamageEffectType currentEffect = DamageEffectType::None;
    engine::RoutineHandle burningRoutine;
    tween::Tween attackSequence; // a sequence, or a MoveAndLook for the runs to a post
    tween::Tween damageColoringSequence;
    tween::Sequence effectSequence;
    tween::Tween deadSequence; // a MoveAndLook of moves along y between call-backs
    tween::Tween lookTween;
    engine::Handle<engine::GameObject> playerObject; // the chased hero
    Material defaultMaterial;
    glm::vec4 defaultColor{1.f};
    glm::vec3 defencePoint{0.f};
    SpawnFxType spawnFx = SpawnFxType::None;
    int soundId = -1;
    // Where each ragdoll body sits in the living enemy, so a corpse that fell is whole again when reused.
    struct BodyPose {
        glm::vec3 localPosition{0.f};
        glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    };
    engine::small_blocks::Vector<BodyPose> ragdollPoses;
};
