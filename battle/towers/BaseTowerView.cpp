/*
 * Runs a tower from its growth into view until it is destroyed. Once shown, each frame drops dead
 * enemies, keeps or picks a target, turns the gun and, when the gun faces the target and the
 * reload has passed, dispatches a bullet model that is reused from shot to shot. The idle swing
 * and the aiming turn the same gun, so the swing is stopped before aiming begins. Inject has to
 * come first, and the balance entry before any shot.
 */
#include "battle/towers/BaseTowerView.h"

#include <algorithm>
#include <cctype>

#include "battle/common/BattleSounds.h"
#include "battle/player/VectorMath.h"
#include "battle/weapons/EnemiesHelper.h"
#include "core/debug/Debugger.h"
#include "core/model/IEnemy.h"
#include "core/options/EnemyOptions.h"
#include "core/services/TimeManager.h"
#include "core/services/TriggerEventsSender.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "spline/SplinePath.h"
#include "tween/Tweens.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a holds.
    // The casts matter too: tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const char* ShotSoundOf(BulletType type) {
    switch (type) {
    case BulletType::CannonBullet_1:
        return "TurretBasicShoot";
    case BulletType::CannonBullet_2:
        return "TurretAdvancedShoot";
    case BulletType::TeslaBullet_0:
    case BulletType::TeslaBullet_1:
    case BulletType::TeslaBullet_2:
        return "TurretTeslaShoot";
    default:
        return nullptr;
    }
}

glm::vec3 Flat(const glm::vec3& v) {
    return {v.x, 0.f, v.z};
}

} // namespace

void BaseTowerView::Inject(di::Injector& in) {
    spawnBullet = &in.Get<SpawnBulletSignal>();
    timeManager = &in.Get<TimeManager>();
    sounds = in.TryGet<BattleSounds>(); // a test kit without the sounds fires silently
    enemyOptions = in.TryGet<EnemyOptions>();
}

float BaseTowerView::Now() {
    return engine::Time::time;
}

float BaseTowerView::TimeIncreaseValue() const {
    return timeManager ? timeManager->TimeIncreaseValue() : 1.f;
}

void BaseTowerView::InitBalanceInfo(const BalanceTowerInfo& entry) {
    BalanceInfo = entry;
    HasBalanceInfo = true;
    // Both are reset first, so an entry whose bullet id matches no name does not keep the kind of
    // an earlier entry.
    parsedBulletType = BulletType::DefaultBullet;
    hasBulletKind = false;
    for (const auto& member : EnumMembers<BulletType>::All())
        if (SameIgnoringCase(member.name, entry.BulletId)) {
            parsedBulletType = member.value;
            hasBulletKind = true;
            break;
        }
    if (!hasBulletKind && FiresBullets())
        Debugger::LogError("BaseTowerView -> InitBalanceInfo -> No BulletType from bullet id parsed. Id: " +
                           entry.Id);
    // This replaces the whole model, including a CustomDamage set earlier, so SetCustomDamage has
    // to come after this call.
    spawnBulletModel =
        SpawnBulletModel(parsedBulletType, shootFx, nullptr, firePoint, DamageSourceType::Tower, -1.f, true);
}

void BaseTowerView::Init(ITriggerEventsListener& listener) {
    if (triggerEventsSender) triggerEventsSender->SetListener(&listener);
    // The two ends of the swing must be known before the swing is built from them.
    InitIdleRotation();
    StartIdleAnimation();
}

void BaseTowerView::PlayShowingAnimation() {
    transform().SetLocalScale(glm::vec3(0.f));
    tween::Scale(transform(), 1.f, scalingTime).SetLink(*this);
    // Update does nothing until this delay ends. With the defaults the tower is full size after
    // 0.1 s but starts to act only after 1.3 s.
    tween::DelayedCall(
        showingAnimationTime,
        [this] {
            if (!hidden) IsShown = true;
        },
        false)
        .SetLink(*this);
}

void BaseTowerView::Hide() {
    if (hidden) return;
    hidden = true;
    IsShown = false;
    targetEnemy.Reset();
    EnemiesInAttackRange.clear();
    StopIdleAnimation();
    OnHide();
    // Out of range of every enemy at once: a hidden tower neither aims nor fires.
    if (triggerEventsSender) triggerEventsSender->gameObject().SetActive(false);
    // A tower hidden while still growing would have two tweens driving its scale, so the growth is
    // killed before the shrink starts.
    tween::Kill(&transform());
    engine::GameObject* self = &gameObject();
    tween::Scale(transform(), 0.f, hidingAnimTime).SetLink(*this).OnComplete([self] {
        self->SetActive(false);
        engine::Destroy(self);
    });
}

void BaseTowerView::Update() {
    if (!IsShown) return;
    RemoveDeadEnemies();
    if (EnemiesInAttackRange.empty()) {
        targetEnemy.Reset();
        StartIdleAnimation();
        return;
    }
    StopIdleAnimation();
    IEnemy* current = targetEnemy.Get();
    // A target is kept for as long as it stays in the list, so a closer newcomer does not pull the
    // gun away from it.
    const bool stillInRange =
        current && std::any_of(EnemiesInAttackRange.begin(), EnemiesInAttackRange.end(),
                               [current](const engine::Handle<IEnemy>& h) { return h.Is(current); });
    if (!stillInRange) {
        current = gunTransform ? EnemiesHelper::GetClosestEnemyToAttack(EnemiesInAttackRange, *gunTransform)
                               : nullptr;
        targetEnemy.Reset(current);
    }
    if (!current) {
        StartIdleAnimation();
        return;
    }
    Aim(*current);
}

void BaseTowerView::Aim(IEnemy& enemy) {
    if (!gunTransform) return;
    const glm::vec3 gun = gunTransform->position();
    const glm::vec3 at = enemy.EnemyTransform().position();
    targetDirection = {at.x - gun.x, 0.f, at.z - gun.z};
    // Turning is measured in radians per second of game time, so it does not depend on the frame rate.
    const float step = engine::Time::deltaTime * aimingSpeed * TimeIncreaseValue();
    const glm::vec3 forward = gunTransform->forward();
    // The step caps the turn of one frame: at 0.02 s a frame, speed 4 and game speed 1 it is 0.08
    // radians, about 4.6 degrees.
    const glm::vec3 turned = vecmath::RotateTowards(forward, targetDirection, step, step);
    if (glm::length(turned) > 1e-6f) gunTransform->SetForward(turned);
    const glm::vec3 facing = vecmath::SafeNormalize(gunTransform->forward());
    // The distance between two unit vectors stands in for the angle: the default 0.1 allows about
    // 5.7 degrees. The gun is read back after its turn, so the shot can go off in the same frame.
    if (glm::distance(facing, vecmath::SafeNormalize(targetDirection)) < AimingEpsilon) ProcessShoot();
}

void BaseTowerView::RemoveDeadEnemies() {
    std::erase_if(EnemiesInAttackRange, [](const engine::Handle<IEnemy>& h) {
        IEnemy* e = h.Get();
        return !e || e->IsDead();
    });
}

void BaseTowerView::InitIdleRotation() {
    if (!gunTransform) return;
    const glm::vec3 gun = gunTransform->position();
    glm::vec3 direction = Flat(gunTransform->forward());
    if (spline::SplinePath* path = enemyOptions ? enemyOptions->EnemyPath : nullptr) {
        const spline::SplineSample sample = path->Project(gun, 0.0, 1.0);
        // The gun looks at a point back along the path from its nearest sample. For a path running
        // along +x and a gun at (10, 0, 5), the sample is (10, 0, 0), the look point with the
        // default 8 is (2, 0, 0) and the direction is (-8, 0, -5).
        glm::vec3 look = sample.position - sample.forward * lookAheadDistance;
        look.y = gun.y;
        if (glm::length(look - gun) > 1e-5f) direction = look - gun;
    }
    direction = vecmath::SafeNormalize(direction);
    // A gun pointing straight up or down leaves no flat direction, so +z is used.
    if (glm::length(direction) < 1e-5f) direction = {0.f, 0.f, 1.f};
    gunTransform->SetForward(direction);
    const glm::vec3 up = gunTransform->up();
    const glm::quat facing = engine::LookRotation(direction, up);
    // The turns are applied about the gun's up axis on top of the facing, so 30 degrees either
    // side gives a sweep of 60.
    minIdleRotation = glm::angleAxis(glm::radians(-idleRotationAngles), up) * facing;
    maxIdleRotation = glm::angleAxis(glm::radians(idleRotationAngles), up) * facing;
    gunTransform->SetRotation(maxIdleRotation);
}

void BaseTowerView::StartIdleAnimation() {
    // Update asks for the swing in every idle frame, so an active one is left alone. The sequence
    // holds one turn to each end; once it is no longer active, the next call builds another.
    if (!gunTransform || idleSequence.IsActive()) return;
    idleSequence = tween::Sequence::Create();
    idleSequence.SetLink(*this);
    idleSequence.Append(tween::RotateQuaternion(*gunTransform, minIdleRotation, idleRotationSpeed));
    idleSequence.Append(tween::RotateQuaternion(*gunTransform, maxIdleRotation, idleRotationSpeed));
    idleSequence.Play();
}

void BaseTowerView::StopIdleAnimation() {
    // Only the idle swing turns the gun, and killing the swing kills the turns it holds: no search of
    // every tween for the gun's.
    idleSequence.Kill();
}

bool BaseTowerView::BulletReloadPassed() const {
    // At game speed 2 a reload time of 1 s passes after 0.5 s. Without a balance entry the test
    // always fails.
    return HasBalanceInfo && Now() - lastShootTime > BalanceInfo.ReloadTime / TimeIncreaseValue();
}

void BaseTowerView::DispatchBullet() {
    if (!hasBulletKind) return; // no usable bullet kind in the balance entry: logged when it was read
    spawnBullet->Dispatch(spawnBulletModel);
}

void BaseTowerView::FinishShot() {
    lastShootTime = Now();
    if (animator) animator->SetTrigger("OnFire");
    if (const char* sound = ShotSoundOf(parsedBulletType); sound && sounds)
        sounds->PlayByType(sound, transform().position());
}

void BaseTowerView::ProcessShoot() {
    if (!BulletReloadPassed()) return;
    // The model is shared between shots, so target and fire point are written afresh before each
    // dispatch.
    spawnBulletModel.TargetEnemy = targetEnemy;
    spawnBulletModel.FirePosition = firePoint;
    DispatchBullet();
    FinishShot();
}
