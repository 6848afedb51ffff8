/*
 * Implements the weapons that do not simply send a homing bullet of fixed damage. BMG draws its
 * damage at each shot, Minigun and Shotgun send bullets without a target from barrels turned to
 * the hero's forward, and Firethrower skips the signal and hurts enemies directly. The bullet
 * weapons reuse the base class's model, so each shot has to set the fields it depends on before
 * Dispatch.
 */
#include "battle/weapons/Weapons.h"

#include <algorithm>
#include <cfloat>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "core/debug/Debugger.h"
#include "core/model/IEnemy.h"
#include "core/services/ListsHelper.h"
#include "core/services/RandomService.h"
#include "engine/Transform.h"
#include "engine/fx/ParticleSystem.h"

namespace {

void FaceLike(engine::Transform* container, const engine::Transform* root) {
    if (container && root) container->SetForward(root->forward());
}

std::vector<engine::Transform*> ChildrenOf(const engine::Transform* container) {
    std::vector<engine::Transform*> out;
    if (!container) return out;
    for (int i = 0; i < container->childCount(); ++i)
        out.push_back(container->GetChild(i));
    return out;
}

// Degrees between two vectors; 0 when either is too short to have a direction.
float AngleDegrees(glm::vec3 a, glm::vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f) return 0.f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f);
    return glm::degrees(std::acos(cosine));
}

} // namespace

void BMG::UpdateStats(int level) {
    // The base call comes first because it rebuilds the whole model and would overwrite the damage
    // set below.
    BaseWeapon::UpdateStats(level);
    defaultDamage = Stat(level, WeaponStatType::Damage).value_or(0.f);
    defaultHitChance = Stat(level, WeaponStatType::LuckyHitChance).value_or(0.f);
    spawnBulletModel.CustomDamage = -1.f; // set at each shot
}

void BMG::Shoot(IEnemy* targetEnemy, const std::vector<engine::Handle<IEnemy>>&) {
    spawnBulletModel.TargetEnemy.Reset(targetEnemy);
    const float chance = overrideLuckyHitChance ? luckyHitChance : defaultHitChance;
    // A certain chance is certain even when the draw lands on 1 itself.
    const bool lucky = chance >= 1.f || RandomService::Shared().Value() < chance;
    // With a chance of 0.1, a draw of 0.05 is lucky and a draw of 0.1 is not.
    spawnBulletModel.CustomDamage = lucky ? FLT_MAX : defaultDamage;
    Dispatch();
}

void Firethrower::Shoot(IEnemy* targetEnemy, const std::vector<engine::Handle<IEnemy>>& enemiesInRange) {
    if (!targetEnemy || !firePoint) return;
    const glm::vec3 from = firePoint->position();
    const glm::vec3 target = targetEnemy->EnemyTransform().position();
    // The target is lifted or lowered to the fire point's height, as is each enemy below, so only
    // the horizontal direction counts.
    const glm::vec3 aim = glm::vec3(target.x, from.y, target.z) - from;

    damagedEnemies.clear();
    for (const auto& handle : enemiesInRange) {
        IEnemy* enemy = handle.Get();
        if (!enemy) continue;
        const glm::vec3 at = enemy->EnemyTransform().position();
        // The limit applies to either side of the aim: at 30 degrees the cone is 60 wide, and an
        // enemy at exactly 30 is spared.
        if (AngleDegrees(glm::vec3(at.x, from.y, at.z) - from, aim) < damageRangeAngles)
            damagedEnemies.push_back(enemy);
    }
    // Collected first, then hurt through fresh handles: a death may send an enemy back to its pool.
    std::vector<engine::Handle<IEnemy>> hurt(damagedEnemies.begin(), damagedEnemies.end());
    for (auto& handle : hurt) {
        if (IEnemy* enemy = handle.Get()) enemy->ApplyEffect(DamageEffectType::Burning, 0.f, burningDuration);
        // The handle is read again because applying the burn may already have removed the enemy.
        if (IEnemy* enemy = handle.Get())
            enemy->ApplyDamage(flameDamage, *firePoint, DamageSourceType::Player);
    }
    if (fireParticle) fireParticle->Play();
}

void Minigun::Init(const WeaponInfo& info, SpawnBulletSignal& spawnSignal,
                   engine::Transform& forwardTransform) {
    BaseWeapon::Init(info, spawnSignal, forwardTransform);
    // Barrels are collected once, so directionsContainer must be set before Init.
    for (auto* direction : ChildrenOf(directionsContainer))
        fireDirections.push_back(direction);
}

void Minigun::Shoot(IEnemy*, const std::vector<engine::Handle<IEnemy>>&) {
    if (fireDirections.empty()) {
        Debugger::LogError("Minigun -> Shoot -> No barrel directions");
        return;
    }
    // The container turns before the shot, so the barrels under it point along the hero's current
    // forward.
    FaceLike(directionsContainer, rootForwardTransform);
    spawnBulletModel.TargetEnemy.Reset();
    spawnBulletModel.FirePosition = ListsHelper::RandomElement(fireDirections);
    Dispatch();
}

void Shotgun::Shoot(IEnemy*, const std::vector<engine::Handle<IEnemy>>&) {
    FaceLike(directionsContainer, rootForwardTransform);
    // A fresh list for each shot, since barrels are used up from it below.
    std::vector<engine::Transform*> free = ChildrenOf(directionsContainer);
    // The upper bound is exclusive: {3, 5} gives 3 or 4 pellets.
    int pellets = RandomService::Shared().Range(minMaxFractions.first, minMaxFractions.second);
    // Never more pellets than barrels: each pellet leaves by a barrel of its own.
    pellets = std::min(pellets, static_cast<int>(free.size()));
    for (int i = 0; i < pellets; ++i) {
        spawnBulletModel.TargetEnemy.Reset();
        spawnBulletModel.FirePosition = ListsHelper::RandomElement(free, true);
        Dispatch();
    }
}
