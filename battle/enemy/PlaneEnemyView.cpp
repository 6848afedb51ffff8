/*
 * Flies a plane in an endless tweened loop: out to the attack line, over the camp, one bomb, back
 * along a curved path and home. StartAttackCamp builds the loop and records the starting position,
 * which serves both as the point where the loop closes and as the ground height for the fall.
 * Update does not move the plane; it compares positions between frames and turns the nose towards
 * the motion it finds. A death stops the bombs and the turning, and StartDeadSequence times the
 * drop.
 */
#include "battle/enemy/PlaneEnemyView.h"

#include <cmath>

#include "battle/player/VectorMath.h"
#include "battle/spawn/SpawnBulletModel.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/services/RandomService.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "tween/Tweens.h"

namespace {
// The smallest float above zero; a delay has to exceed it, so zero and negative delays add no
// interval.
constexpr float kSmallestPositive = 1.401298e-45f;
constexpr float kGravity = 9.81f;
} // namespace

void PlaneEnemyView::Inject(di::Injector& in) {
    BaseEnemyView::Inject(in);
    spawnBullet = &in.Get<SpawnBulletSignal>();
}

// The last argument is ignored, as a plane is visible from the start. A dead plane starts nothing.
void PlaneEnemyView::StartAttackCamp(const glm::vec3& attackPoint, float splineOffsetX, float delay, bool) {
    if (isDead) return;
    // Visible to targeting from the start of its run.
    isAttacking = true;
    isAttackingCamp = true;
    isInvisible = false;
    OnAttackingStartSignal.Invoke();

    auto& t = transform();
    defaultPosition = t.position();
    previousPosition = defaultPosition;
    RandomService& dice = random ? *random : RandomService::Shared();
    const float h = dice.Range(minMaxFlyingHeight.min, minMaxFlyingHeight.max);
    // The floor of 0.01 keeps the divisions below from dividing by zero when the speed range is
    // set to 0.
    const float v = std::max(dice.Range(minMaxFlyingSpeed.min, minMaxFlyingSpeed.max), 0.01f);
    const engine::Transform* camp = CommonSettings().CampBody;
    const glm::vec3 campAt = camp ? camp->position() : glm::vec3(0.f);
    const glm::vec3 C(campAt.x, h, campAt.z);
    // Both run points take the height h rather than that of the camp or attack point, so the run
    // between them is level. With an attack point at x 10 and an offset of 2, A lies at x 8.
    const glm::vec3 A(attackPoint.x - splineOffsetX, h, attackPoint.z);
    std::vector<glm::vec3> returnPath{{C.x * 0.5f, h, C.z}, {A.x * 0.5f, h, A.z}, A};
    // Times are distance over speed: with A 14 units from C and a speed of 7, the pass to the camp
    // takes 2 seconds and the path back is given 4.
    const float t1 = glm::distance(A, defaultPosition) / v;
    const float t2 = glm::distance(A, C) / v;

    attackSequence.Kill();
    auto flight = tween::Sequence::Create();
    flight.SetLink(*this);
    if (delay > kSmallestPositive) flight.AppendInterval(delay);
    flight.Append(tween::LookAt(t, A, 1.f));
    flight.AppendCallback([this] { SetMoving(true); });
    flight.Append(tween::Move(t, A, t1).SetEase(tween::Ease::InSine));
    flight.Join(tween::LookAt(t, A, EnemySettings().LookAtTime).SetEase(tween::Ease::InSine));
    flight.Append(tween::Move(t, C, t2).SetEase(tween::Ease::Linear));
    flight.AppendCallback([this, C] { DropBomb(C); });
    flight.Append(tween::Path(t, returnPath, 2.f * t2, 10));
    // Ending where the first leg began lets the next loop start without a jump.
    flight.Append(tween::Move(t, defaultPosition, t1));
    flight.SetLoops(-1);
    flight.Play();
    attackSequence = flight;
    UpdateTimeSpeed();
}

void PlaneEnemyView::DropBomb(const glm::vec3& overCamp) {
    if (isDead || !attackDirection) return;
    const engine::Transform* camp = CommonSettings().CampBody;
    const glm::vec3 toCamp = camp ? camp->position() - overCamp : glm::vec3(0.f);
    // The drop point shares the camp's x and z, so the bomb is aimed vertically. Without a camp
    // the difference is zero, which cannot be normalised, and the last direction is kept.
    if (glm::length(toCamp) > 1e-5f) attackDirection->SetForward(glm::normalize(toCamp));
    ++bombsDropped;
    spawnBullet->Dispatch(SpawnBulletModel(bulletType, ShootFxType::PlayerShootFx, nullptr, attackDirection,
                                           DamageSourceType::Enemy, -1.f, true));
}

void PlaneEnemyView::Update() {
    BaseEnemyView::Update();
    if (!isAttackingCamp || isDead) return;
    auto& t = transform();
    const glm::vec3 here = t.position();
    const glm::vec3 moved = here - previousPosition;
    const glm::vec3 d = glm::length(moved) > 1e-5f ? glm::normalize(moved) : glm::vec3(0.f);
    // Banking is measured in radians per second, so it does not depend on the frame rate.
    const float step = rotationSpeed * engine::Time::deltaTime;
    const glm::vec3 forward = vecmath::RotateTowards(t.forward(), d, step, step);
    if (glm::length(forward) > 1e-5f) t.SetForward(forward);
    previousPosition = here;
}

void PlaneEnemyView::ProcessDeath(DamageSourceType source) {
    BaseEnemyView::ProcessDeath(source); // the looping run is killed there with the other attack tweens
}

void PlaneEnemyView::StartDeadSequence() {
    // Shot down over the map, it falls (speeding up as a dropped body does) to the ground it took off
    // from, and lies there as any corpse before it sinks away.
    auto& t = transform();
    const float ground = defaultPosition.y;
    // Clamped at 0 so that a plane at or below its ground height gets a fall time of 0 instead of
    // the root of a negative number.
    const float height = std::max(t.position().y - ground, 0.f);
    // From h = g * t * t / 2: a fall of 5 units takes about 1.01 seconds.
    const float fallTime = std::sqrt(2.f * height / kGravity);
    BuildDeadSequence(fallTime, ground);
}
