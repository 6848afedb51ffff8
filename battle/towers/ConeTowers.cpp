/*
 * Damages the enemies inside a cone before the gun, using the base tower's aiming to decide when
 * to start. The flame and freeze towers hit once per reload; the acid tower starts a timed spray,
 * which its own Update then carries on frame by frame. All of them share the collecting and
 * hitting code, and a looping sound whose id the mediator supplies after the base registration.
 */
#include "battle/towers/ConeTowers.h"

#include <cmath>

#include "battle/common/BattleSounds.h"
#include "core/model/IEnemy.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"

namespace {
// The one looping turret sound of the catalogue; every cone tower plays it under its own id.
constexpr const char* kConeSound = "TurretFlameThrower";
} // namespace

void ConeTowerView::Update() {
    BaseTowerView::Update();
    // The base update has to run first, as it may just have dropped the target.
    if (IsShown && playingSound && !targetEnemy.Get()) StopSound();
}

bool ConeTowerView::ConeReloadPassed() const {
    return HasBalanceInfo && BalanceInfo.ReloadTime < Now() - lastShootTime;
}

void ConeTowerView::CollectConeEnemies() {
    damagedEnemies.clear();
    if (!gunTransform) return;
    const glm::vec3 gun = gunTransform->position();
    const glm::vec3 forward = gunTransform->forward();
    for (const auto& h : EnemiesInAttackRange) {
        IEnemy* enemy = h.Get();
        if (!enemy || enemy->IsDead()) continue;
        const glm::vec3 at = enemy->EnemyTransform().position();
        // The enemy is taken at the gun's height, so a difference in height does not count towards
        // the angle.
        const glm::vec3 direction = glm::vec3(at.x, gun.y, at.z) - gun;
        const float lengths = glm::length(direction) * glm::length(forward);
        // The clamp keeps rounding from handing acos a value beyond 1, which would give NaN. An
        // enemy right above or below the gun has no direction and counts as angle 0.
        const float angle =
            lengths < 1e-15f ? 0.f
                             : glm::degrees(std::acos(std::clamp(glm::dot(direction, forward) / lengths, -1.f, 1.f)));
        // The limit is half the cone's width. With forward (0, 0, 1) and an offset of (3, 0, 4)
        // the cosine is 0.8 and the angle about 37 degrees: hit at a limit of 45, missed at 30.
        if (angle < BalanceInfo.DamageRangeAngles) damagedEnemies.push_back(h);
    }
}

void ConeTowerView::HitCone(float damage, DamageEffectType effect, float effectAmount) {
    CollectConeEnemies();
    engine::Transform& from = firePoint ? *firePoint : transform();
    // Collected first: a death changes the lists of enemies.
    for (const auto& h : damagedEnemies) {
        IEnemy* enemy = h.Get();
        if (!enemy || enemy->IsDead()) continue;
        enemy->ApplyDamage(damage, from, DamageSourceType::Tower);
        // The handle is read again because the damage may have killed or removed the enemy.
        if ((enemy = h.Get()) && !enemy->IsDead()) enemy->ApplyEffect(effect, effectAmount, BalanceInfo.DamageDuration);
    }
}

void ConeTowerView::PlayParticle(engine::ParticleSystem* particle) {
    if (particle) particle->Play();
}

void ConeTowerView::PlaySound() {
    if (sounds) sounds->PlayById(SoundId);
    playingSound = true;
}

void ConeTowerView::StopSound() {
    if (sounds) sounds->StopById(SoundId);
    playingSound = false;
}

void ConeTowerView::OnHide() {
    StopSound();
}

void ConeTowerView::OnViewDestroy() {
    if (sounds && IsRegistered()) sounds->ReleaseById(SoundId); // the context may be gone first
    SoundId = NoSound;
}

void FlameTowerView::ProcessShoot() {
    if (!ConeReloadPassed()) return;
    HitCone(BalanceInfo.Damage, DamageEffectType::Burning, 0.f);
    lastShootTime = Now();
    PlayParticle(fireParticle);
    PlaySound();
}

void FreezeTowerView::ProcessShoot() {
    if (!ConeReloadPassed()) return;
    HitCone(BalanceInfo.Damage, DamageEffectType::Slowing, SlowingAmount);
    lastShootTime = Now();
    PlayParticle(freezeParticle);
    PlaySound();
}

void AcidTowerView::ProcessShoot() {
    // Aiming calls this in every frame the gun faces its target; without the flag a running spray
    // would keep pushing its end back.
    if (shooting || !ConeReloadPassed()) return;
    if (animator) animator->SetTrigger("OnFire");
    shooting = true;
    timeOfStartShooting = Now() + BalanceInfo.ShootingTime;
    PlayParticle(acidParticle);
    PlaySound();
}

void AcidTowerView::Update() {
    ConeTowerView::Update();
    // A spray runs its full time even if its target is lost meanwhile.
    if (!shooting) return;
    if (Now() > timeOfStartShooting) {
        shooting = false;
        // The reload counts from the end of the spray, so a full cycle lasts at least ShootingTime
        // plus ReloadTime.
        lastShootTime = Now();
        if (acidParticle) acidParticle->Stop();
        return;
    }
    // Every frame of the spray hits each enemy of the cone once, with the damage of that frame's share of
    // a second: `Damage` is per second, so a spray deals the same at any frame rate.
    ++sprayFrames;
    // A Damage of 20 at 0.02 s a frame takes 0.4 per frame, 20 over 50 frames.
    HitCone(BalanceInfo.Damage * engine::Time::deltaTime, DamageEffectType::Burning, 0.f);
}

void AcidTowerView::OnHide() {
    // The spray in Update does not look at IsShown, so this flag is what ends it on hiding.
    shooting = false;
    if (acidParticle) acidParticle->Stop();
    ConeTowerView::OnHide();
}

void ConeTowerMediator::Inject(di::Injector& in) {
    BaseTowerMediator::Inject(in);
    sounds = in.TryGet<BattleSounds>();
}

void ConeTowerMediator::OnRegister() {
    BaseTowerMediator::OnRegister();
    if (sounds) {
        // The cast requires that this mediator is only paired with views derived from
        // ConeTowerView.
        auto& view = static_cast<ConeTowerView&>(Tower());
        view.SetSound(sounds->CreateUniqueSoundId(kConeSound, view.gameObject()));
    }
}
