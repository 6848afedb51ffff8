// A pooled projectile: homes on a target enemy or flies straight, deals its damage and lasting effect on
// arrival, may splash and push ragdolls, and may chain on to further enemies (its mediator picks them).
// An enemy's straight bullet hits the player's camp instead.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/context/BaseView.h"
#include "core/pools/IBullet.h"
#include "core/prefabs/BulletType.h"
#include "core/types/DamageSourceType.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/SmallBlocks.h"

namespace engine {
class Collider;
class ParticleSystem;
} // namespace engine
class IGameModel;
class TimeManager;
class CommonOptions;
class BulletsPool;
class HapticManager;
class BattleSounds;
struct OnPlayerCampAttackedSignal;
struct SpawnDamageFxSignal;

class BulletView : public BaseView, public IBullet {
public:
    static constexpr int EnemyLayerMask = 256;

    // What every flight reads every frame comes first, side by side, right after the component's own
    // fields: a few cache lines a bullet instead of one for nearly each field (400 bullets a frame
    // outgrow the first-level cache, so each line read is a miss).
    float damagingDistance = 0.3f; // editor-set
    // Flight state.
    bool IsDirectionMode = false;
    bool IgnoreTargetY = true;

private:
    bool hasBalance = false;
    bool homing = false;         // launched at a target that has not been reached yet
    float movingSpeed = 0.f;     // the balance record's, kept here for the flight
    TimeManager* timeManager = nullptr;
    // The transform of the enemy aimed at, taken when it was aimed at (an enemy's transform is its own for
    // its life): read while the target is that enemy.
    const IEnemy* aimedEnemy = nullptr;
    const engine::Transform* aimedTransform = nullptr;

public:
    engine::Handle<IEnemy> Target;

    // Editor-set.
    std::string Id; // balance id
    BulletType type = BulletType::DefaultBullet;
    glm::vec2 minMaxDamageForce{0.f, 0.f};
    glm::vec2 minMaxDamageRadius{0.f, 0.f};
    engine::ParticleSystem* trailFx = nullptr;

    // Small blocks: bullets are rebuilt past their pool's bound.
    engine::small_blocks::Vector<engine::Handle<IEnemy>> PreviousTargets;
    engine::Event<> FindNextTargetSignal; // heard by its mediator: the next target of a chain, please

    void Inject(di::Injector& in) override;
    void OnAwake() override;
    void Update() override;

    const std::string& BalanceId() const override { return Id; }
    const BalanceBulletInfo& BalanceInfo() const override { return balanceInfo; }
    void SetBalanceInfo(const BalanceBulletInfo& info) override;
    engine::Transform& Transform() const override { return transform(); }
    DamageSourceType SourceType() const override { return sourceType; }
    void SetSourceType(DamageSourceType source) override { sourceType = source; }
    DamageEffectType DamageEffect() const override;
    float EffectAmount() const override;
    float EffectDuration() const override;
    float AppliedDamage() const override;
    int TargetsInSequence() const override;
    void ShootToDirection(const glm::vec3& direction) override;
    void ShootToTarget(IEnemy& target, bool ignoreTargetY) override;
    void SetCustomDamage(float damage) override { currentDamage = damage; }
    void Reset() override;

    float CurrentDamage() const { return currentDamage; }
    float SequenceTargetsRadius() const;
    // Forgets the target and goes back to the pool of its kind.
    void ReleaseToPool();
    // Whether this enemy was already hit in the current chain.
    bool WasHit(const IEnemy* enemy) const;

private:
    inline float Speed() const;
    // Where a flight towards the target (its world position) heads, seen from `own` (the bullet's).
    inline glm::vec3 AimPoint(const glm::vec3& target, const glm::vec3& own) const;
    inline void HomingFlight(float step);
    void StraightFlight(float step);
    void TargetReached();
    void Splash(IEnemy* target);
    void PushRagdolls(float radius);
    void HitCamp();
    void StartTrail();

    // A copy: the remote lists it comes from may be parsed anew while the bullet lives.
    BalanceBulletInfo balanceInfo;
    // Reused from hit to hit.
    engine::small_blocks::Vector<engine::Handle<IEnemy>> splashTargets;
    DamageSourceType sourceType = DamageSourceType::Player;
    glm::vec3 shootPosition{0.f};
    float currentDamage = 0.f;

    IGameModel* model = nullptr;
    CommonOptions* commonOptions = nullptr;
    BulletsPool* bulletsPool = nullptr;
    HapticManager* haptics = nullptr;
    BattleSounds* sounds = nullptr;
    OnPlayerCampAttackedSignal* campAttacked = nullptr;
    SpawnDamageFxSignal* spawnDamageFx = nullptr;
};
