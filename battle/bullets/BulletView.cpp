#include "battle/bullets/BulletView.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include <glm/geometric.hpp>

#include "battle/common/BattleSounds.h"
#include "battle/spawn/SpawnDamageFxModel.h"
#include "core/balance/BalanceRecords.h"
#include "core/debug/Debugger.h"
#include "core/model/IEnemy.h"
#include "core/model/IGameModel.h"
#include "core/options/CommonOptions.h"
#include "core/pools/BulletsPool.h"
#include "core/services/HapticManager.h"
#include "core/services/RandomService.h"
#include "core/services/TimeManager.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0.f) return to;
    return from + delta / distance * maxStep;
}

// The distance from a point to the segment from a to b.
float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t = lengthSquared > 0.f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.f, 1.f) : 0.f;
    return glm::distance(point, a + ab * t);
}

void Face(engine::Transform& t, glm::vec3 direction) {
    if (glm::dot(direction, direction) > 1e-10f) t.SetForward(glm::normalize(direction));
}

// Whether applying the matrix to a point (the columns weighted and summed, engine::lanes::ApplyToPoint)
// gives back the point itself, to the bit, for every point whose coordinates are finite and not zero:
// its first three rows are those of the identity, with zeros of either sign. Each coordinate then comes
// out as 1 * itself plus zeros, and adding a zero changes no finite number but a zero (whose sign the
// zeros' signs decide).
bool PassesPointsThrough(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            if (m[c][r] != (c == r ? 1.f : 0.f)) return false;
    return true;
}

// A point such a matrix passes through unchanged: no coordinate is zero, infinite or NaN. Their product
// is then finite and not zero, and it is not when one of them is (a product that underflows or overflows
// only sends the point the long way round).
inline bool PassedThrough(const glm::vec3& p) {
    const float product = p.x * p.y * p.z;
    return product != 0.f && product - product == 0.f; // the difference is NaN for an infinity or a NaN
}

// The bullets' container as last looked at: the pose (by its stamp) of the object (by its lifetime
// record, kept so: while that reads alive no other object can stand at the same address) and whether its
// matrix and inverse pass points through. Every bullet of a kind waits and flies under one container, at
// the origin of the map.
struct ContainerPose {
    std::shared_ptr<engine::Lifetime> life;
    const engine::Transform* transform = nullptr;
    std::uint64_t stamp = 0;
    bool passesThrough = false;
};
ContainerPose lastContainer;

// Looks at a container other than the last one (or the last one moved, or gone): once in a flight's
// life at most, so out of line, where its registers and the record's reference count cost the flight of
// every other bullet nothing.
[[gnu::noinline, gnu::cold]] bool LookAtContainer(const engine::Transform& parent, std::uint64_t stamp) {
    lastContainer.life = parent.gameObject().GetLifetime();
    lastContainer.transform = &parent;
    lastContainer.stamp = stamp;
    lastContainer.passesThrough =
        PassesPointsThrough(parent.localToWorldMatrix()) && PassesPointsThrough(parent.worldToLocalMatrix());
    return lastContainer.passesThrough;
}

// Whether the flight may take the bullet's local position for its world one (and write it back so):
// its parent's world matrix and inverse pass points through, as the map's containers do.
inline bool ParentPassesThrough(const engine::Transform& parent) {
    const std::uint64_t stamp = parent.poseStamp();
    if (lastContainer.transform == &parent && lastContainer.stamp == stamp && lastContainer.life->alive)
        [[likely]] return lastContainer.passesThrough;
    return LookAtContainer(parent, stamp);
}

} // namespace

void BulletView::Inject(di::Injector& in) {
    model = in.TryGet<IGameModel>();
    timeManager = in.TryGet<TimeManager>();
    commonOptions = in.TryGet<CommonOptions>();
    bulletsPool = in.TryGet<BulletsPool>();
    haptics = in.TryGet<HapticManager>();
    sounds = in.TryGet<BattleSounds>();
    campAttacked = in.TryGet<OnPlayerCampAttackedSignal>();
    spawnDamageFx = in.TryGet<SpawnDamageFxSignal>();
}

void BulletView::OnAwake() {
    Target.Reset();
    PreviousTargets.clear();
    if (trailFx) trailFx->Clear();
}

void BulletView::SetBalanceInfo(const BalanceBulletInfo& info) {
    balanceInfo = info;
    movingSpeed = info.MovingSpeed;
    hasBalance = true;
    // A new bullet deals the record's damage from its very first shot, not only after a first Reset.
    currentDamage = AppliedDamage();
}

DamageEffectType BulletView::DamageEffect() const {
    return hasBalance ? balanceInfo.DamageEffect : DamageEffectType::None;
}
float BulletView::EffectAmount() const {
    return hasBalance ? balanceInfo.EffectAmount : 0.f;
}
float BulletView::EffectDuration() const {
    return hasBalance ? balanceInfo.EffectDuration : 0.f;
}
float BulletView::AppliedDamage() const {
    return hasBalance ? balanceInfo.AppliedDamage : 0.f;
}
int BulletView::TargetsInSequence() const {
    return hasBalance ? balanceInfo.TargetsInSequence : 0;
}
float BulletView::SequenceTargetsRadius() const {
    return hasBalance ? balanceInfo.SequenceTargetsRadius : 0.f;
}

inline float BulletView::Speed() const {
    const float speedUp = timeManager ? timeManager->TimeIncreaseValue() : 1.f;
    return movingSpeed * speedUp;
}

inline glm::vec3 BulletView::AimPoint(const glm::vec3& target, const glm::vec3& own) const {
    return {target.x, IgnoreTargetY ? own.y : target.y, target.z};
}

void BulletView::StartTrail() {
    if (!trailFx) return;
    trailFx->Clear();
    trailFx->Play();
}

void BulletView::ShootToTarget(IEnemy& target, bool ignoreTargetY) {
    IsDirectionMode = false;
    Target.Reset(&target);
    IgnoreTargetY = ignoreTargetY;
    homing = true;
    aimedEnemy = &target;
    aimedTransform = &target.EnemyTransform();
    const glm::vec3 own = transform().position();
    Face(transform(), AimPoint(aimedTransform->position(), own) - own);
    StartTrail();
}

void BulletView::ShootToDirection(const glm::vec3& direction) {
    IsDirectionMode = true;
    homing = false;
    shootPosition = transform().position();
    Face(transform(), direction);
    StartTrail();
}

void BulletView::Reset() {
    Target.Reset();
    homing = false;
    currentDamage = AppliedDamage();
    PreviousTargets.clear();
    if (trailFx) trailFx->Clear();
}

bool BulletView::WasHit(const IEnemy* enemy) const {
    return std::any_of(PreviousTargets.begin(), PreviousTargets.end(),
                       [enemy](const engine::Handle<IEnemy>& h) { return h.Is(enemy); });
}

void BulletView::ReleaseToPool() {
    Target.Reset();
    homing = false;
    aimedEnemy = nullptr;
    aimedTransform = nullptr;
    if (bulletsPool) {
        auto pool = bulletsPool->Pools.find(type);
        if (pool != bulletsPool->Pools.end()) {
            pool->second.Return(this);
            return;
        }
    }
    Debugger::LogError("BulletView -> ReleaseToPool -> No pool for bullet: " + Id);
    gameObject().SetActive(false);
}

// Every homing bullet, every frame: inlined into Update.
[[gnu::always_inline]] inline void BulletView::HomingFlight(float step) {
    if (!homing) return;
    IEnemy* target = Target.Get();
    if (!target) {
        // The target was destroyed or taken back by its pool in flight: nothing left to hit.
        ReleaseToPool();
        return;
    }
    if (target != aimedEnemy) {
        aimedEnemy = target;
        aimedTransform = &target->EnemyTransform();
    }
    // The target's position first: its read may rebuild the target's parent's pose (a call), and
    // little of the bullet's own state is live across it yet.
    const glm::vec3 targetAt = aimedTransform->position();
    engine::Transform& own = gameObject().transform();
    // Under the map's bullets container the world position is the local one, to the bit, for every
    // point with no zero or non-finite coordinate: the three products with its matrices are skipped.
    const engine::Transform* parent = own.parent();
    const bool passesThrough = parent && ParentPassesThrough(*parent);
    const bool fromPassed = passesThrough && PassedThrough(own.localPosition());
    const glm::vec3 from = fromPassed ? own.localPosition() : own.position();
    const glm::vec3 aim = AimPoint(targetAt, from);
    const glm::vec3 to = MoveTowards(from, aim, step);
    glm::vec3 at = to;
    if (passesThrough && PassedThrough(to)) {
        own.SetLocalPosition(to);
    } else {
        own.SetPosition(to);
        // Under a parent the position read back is the one the parent's matrices give, which may differ
        // from `to` in its last bits: the reach is measured from that, as the flight goes on from it.
        at = own.position();
    }
    if (glm::distance(at, aim) < damagingDistance) TargetReached();
}

void BulletView::Update() {
    // Without its balance record a bullet has no speed, damage or ranges: it cannot fly.
    if (!hasBalance) return;
    const float step = engine::Time::deltaTime * Speed();
    if (IsDirectionMode)
        StraightFlight(step);
    else
        HomingFlight(step);
}

void BulletView::StraightFlight(float step) {
    engine::Transform& own = transform();
    const glm::vec3 from = own.position();
    if (glm::distance(shootPosition, from) >= balanceInfo.LifeTimeDistance) {
        ReleaseToPool();
        return;
    }
    const glm::vec3 next = from + own.forward() * step;
    own.SetPosition(next);
    const glm::vec3 to = own.position();

    if (sourceType == DamageSourceType::Enemy) {
        HitCamp();
        return;
    }
    if (!model) return;
    // The whole stretch flown this frame is tested, from where the bullet was: an enemy pressed against
    // the muzzle is hit, and a fast bullet (a high game speed) never jumps over one.
    const glm::vec2 start(from.x, from.z);
    const glm::vec2 end(to.x, to.z);
    IEnemy* hit = nullptr;
    for (const auto& handle : model->AttackingEnemies()) {
        IEnemy* enemy = handle.Get();
        if (!enemy || enemy->IsDead()) continue;
        const glm::vec3 at = enemy->EnemyTransform().position();
        // Heights are ignored: a straight shot passes over or under nobody.
        if (DistanceToSegment(glm::vec2(at.x, at.z), start, end) < damagingDistance) {
            hit = enemy;
            break;
        }
    }
    if (!hit) return;
    Target.Reset(hit);
    TargetReached();
}

void BulletView::HitCamp() {
    engine::Transform* camp = commonOptions ? commonOptions->CampBody : nullptr;
    if (!camp) return;
    if (glm::distance(transform().position(), camp->position()) >= balanceInfo.LifeTimeDistance) return;
    if (campAttacked) campAttacked->Dispatch(balanceInfo.AppliedDamage);
    if (spawnDamageFx)
        spawnDamageFx->Dispatch(SpawnDamageFxModel(PooledFxType::SplashExplosionFx, &transform(), camp, 0.f));
    if (haptics) haptics->Vibrate(sdk::haptics::HapticPatterns::Warning);
    ReleaseToPool();
}

void BulletView::TargetReached() {
    homing = false;
    IEnemy* target = Target.Get();
    if (!target) {
        ReleaseToPool();
        return;
    }
    target->ApplyDamage(currentDamage, transform(), sourceType);
    target = Target.Get(); // the blow may have sent it back to its pool
    if (target && DamageEffect() != DamageEffectType::None && !target->IsDead())
        target->ApplyEffect(DamageEffect(), EffectAmount(), EffectDuration());

    if (balanceInfo.SplashRadius > kSmallestFloat)
        Splash(target);
    else
        PushRagdolls(RandomService::Shared().Range(minMaxDamageRadius.x, minMaxDamageRadius.y));

    if (static_cast<int>(PreviousTargets.size()) >= TargetsInSequence()) {
        ReleaseToPool();
        return;
    }
    PreviousTargets.push_back(Target);
    FindNextTargetSignal.Invoke();
}

void BulletView::Splash(IEnemy* target) {
    const glm::vec3 own = transform().position();
    const float radius = balanceInfo.SplashRadius;
    if (sounds) sounds->PlayByType("EnemySplashHit", own);
    // Collected first: a blow may change the list of attackers (a death leaves it). The buffer is the
    // bullet's own, kept from splash to splash.
    auto& collected = splashTargets;
    collected.clear();
    if (model)
        for (const auto& handle : model->AttackingEnemies()) {
            IEnemy* enemy = handle.Get();
            if (!enemy || enemy == target || enemy->IsDead()) continue;
            if (glm::distance(own, enemy->EnemyTransform().position()) > radius) continue;
            collected.push_back(handle);
        }
    if (!collected.empty()) engine::Log::Info("SpalshRadiusAttacked"); // once a splash, not once a target
    for (std::size_t i = 0; i < collected.size(); ++i)
        if (IEnemy* enemy = collected[i].Get()) enemy->ApplyDamage(currentDamage, transform(), sourceType);
    collected.clear();

    if (spawnDamageFx && target)
        spawnDamageFx->Dispatch(SpawnDamageFxModel(PooledFxType::SplashExplosionFx, &transform(),
                                                   &target->EnemyTransform(), 0.f));
    PushRagdolls(radius);
}

namespace {
// One buffer for every bullet's push (which calls nothing back): a bullet made anew past its pool's bound
// would otherwise grow a list of its own. Its room, taken at the program's start, is for far more loose
// bodies than a blast meets (a crowd of 3,000 met 11).
std::vector<engine::Collider*> overlapped = [] {
    std::vector<engine::Collider*> room;
    room.reserve(64);
    return room;
}();
} // namespace

void BulletView::PushRagdolls(float radius) {
    if (radius <= kSmallestFloat) return;
    const glm::vec3 own = transform().position();
    const glm::vec3 forward = transform().forward();
    engine::Physics::OverlapSphereOfLooseBodies(own, radius, overlapped, EnemyLayerMask);
    for (engine::Collider* collider : overlapped) {
        engine::Rigidbody* body = collider->attachedRigidbody();
        if (!body || body->isKinematic) continue;
        const float t =
            std::clamp(1.f - glm::distance(own, collider->transform().position()) / radius, 0.f, 1.f);
        // The near end of the range is a third of the second value.
        const float force = minMaxDamageForce.x + t * (minMaxDamageForce.y / 3.f - minMaxDamageForce.x);
        body->AddForce(forward * force, engine::ForceMode::Impulse);
    }
}
