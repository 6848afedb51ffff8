/*
 * Runs the hero in the fixed step: he turns and moves, gives orders to the enemies around him,
 * aims, fires, updates his animator and recovers hit points. The mediator steers him from outside:
 * a tween carries currentSpeed between 0 and the maximum, and the step turns it into velocity.
 * Inject must come before Init, which reads the stats, builds the weapon and fills the hit points
 * from the injected services; a missing service is met with a fallback or a null check. Death
 * idles the step until ResetStates.
 */
#include "battle/player/PlayerCharacterView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "battle/common/BattleSounds.h"
#include "battle/hpbar/HitpointsBar.h"
#include "battle/player/PlayerCharacterAnimator.h"
#include "battle/player/VectorMath.h"
#include "battle/spawn/SpawnDamageFxModel.h"
#include "battle/weapons/BaseWeapon.h"
#include "battle/weapons/EnemiesHelper.h"
#include "core/analytics/EventsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/debug/Debugger.h"
#include "core/model/IEnemy.h"
#include "core/model/IGameModel.h"
#include "core/model/IPlayerCamp.h"
#include "core/options/PlayerOptions.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/stats/StatsHelper.h"
#include "core/services/TimeManager.h"
#include "core/services/TriggerEventsSender.h"
#include "core/signals/Signals.h"
#include "core/sounds/SoundType.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "tween/Tweens.h"

namespace {

// The smallest float above 0: a speed gap no larger than this counts as none.
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

// Game time as the fixed step sees it.
float Now() {
    // Shots are timed from the fixed step, so their intervals are measured on its clock and not on
    // that of the frame.
    return engine::Time::inFixedTimeStep ? engine::Time::fixedTime : engine::Time::time;
}

} // namespace

void PlayerCharacterView::Inject(di::Injector& in) {
    model = in.TryGet<IGameModel>();
    playerOptions = in.TryGet<PlayerOptions>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    timeManager = in.TryGet<TimeManager>();
    dataManager = in.TryGet<DataManager>();
    statsHelper = in.TryGet<StatsHelper>();
    prefabs = in.TryGet<PrefabsManager>();
    sounds = in.TryGet<BattleSounds>();
    spawnBullet = in.TryGet<SpawnBulletSignal>();
    spawnDamageFx = in.TryGet<SpawnDamageFxSignal>();
    playerDead = in.TryGet<OnPlayerDeadSignal>();
    views = in.TryGet<ViewsManager>();
    events = in.TryGet<EventsManager>();
}

void PlayerCharacterView::Start() {
    // Gives the first turn a real direction to start from: the way he faces.
    currentMovingDirection = transform().forward();
}

engine::Transform& PlayerCharacterView::PayPoint() const {
    return payPoint ? *payPoint : transform();
}

// Every speed and reload of the hero is multiplied or divided by this: a value that is not above 0 is
// named (once per bad value) and taken as 1.
float PlayerCharacterView::GameSpeed() const {
    const float value = timeManager ? timeManager->TimeIncreaseValue() : 1.f;
    if (value > 0.f && std::isfinite(value)) return value;
    if (reportedBadSpeed != value) {
        reportedBadSpeed = value;
        Debugger::LogError("PlayerCharacterView -> game speed must be above 0, not " + std::to_string(value) +
                           "; using 1");
    }
    return 1.f;
}

// A build without a debugger component fires; only a debugger that switched shooting off stops him.
bool PlayerCharacterView::ShootingEnabled() const {
    return !Debugger::I || Debugger::I->EnableShooting;
}

// Sources in order: the GetPlayerStatValue hook, the saved stage, then the fallback fields, so a
// hero without a save still has stats.
float PlayerCharacterView::StatValue(PlayerStatsType type) const {
    if (GetPlayerStatValue) return GetPlayerStatValue(type);
    // The stage the player bought in the upgrade popup.
    if (statsHelper && dataManager && dataManager->HasSaveInfo()) return statsHelper->GetCurrentPlayerStatValue(type);
    switch (type) {
    case PlayerStatsType::HP:
        return fallbackHitPoints;
    case PlayerStatsType::Speed:
        return fallbackSpeed;
    case PlayerStatsType::Recovery:
        return fallbackRecovery;
    }
    return 0.f;
}

// The hook comes first, as in StatValue. Without a save, a weapon list or an entry for the id, the
// level is 0.
int PlayerCharacterView::SavedWeaponLevel(const std::string& id) const {
    if (GetSavedWeaponLevel) return GetSavedWeaponLevel(id);
    if (!dataManager || !dataManager->HasSaveInfo()) return 0;
    const auto& saved = dataManager->GetSaveInfo().SavedWeaponInfos;
    if (!saved) return 0;
    for (const auto& weapon : *saved)
        if (weapon.Id == id) return weapon.Level;
    return 0;
}

void PlayerCharacterView::Init(ITriggerEventsListener* listener) {
    if (triggerEventsSender) triggerEventsSender->SetListener(listener);
    if (sounds && fireThrowerSoundId == BattleSounds::NoSound)
        fireThrowerSoundId = sounds->CreateUniqueSoundId("WeaponFirethrower", gameObject());
    // UpdateStats sets the maximum that ResetHitpoints then copies, so the order matters.
    UpdateStats();
    ResetHitpoints();
}

void PlayerCharacterView::TweenSpeedTo(float target, float duration) {
    // Only one tween may write currentSpeed; with the old one left running, the two would pull it
    // towards different targets.
    accelerationTweener.Kill();
    accelerationTweener = tween::To<float>(
        *this, [this] { return currentSpeed; }, [this](const float& v) { currentSpeed = v; }, target,
        std::max(duration, 0.f));
}

void PlayerCharacterView::StartAccelerationIfNeed() {
    // At full speed a further drag move ends here, so it restarts neither the tween nor the moving
    // state.
    if (maxMovingSpeed - currentSpeed <= kSmallestFloat) return;
    accelerationTweener.Kill();
    if (!isDead && animator) animator->SetAlive();
    const float acceleration = playerOptions ? playerOptions->AccelerationSpeed : 0.f;
    // The duration is the speed still to gain divided by the acceleration: from 2 to 5 at 10 takes
    // 0.3 seconds, from 0 to 5 takes 0.5. So a start from a half-finished stop is shorter. Without
    // an acceleration the duration is 0.
    TweenSpeedTo(maxMovingSpeed, acceleration > 0.f ? (maxMovingSpeed - currentSpeed) / acceleration : 0.f);
}

void PlayerCharacterView::StopMoving() {
    const float acceleration = playerOptions ? playerOptions->AccelerationSpeed : 0.f;
    // The same rule downwards: from speed 5 at 10 he needs 0.5 seconds, from speed 2 only 0.2.
    TweenSpeedTo(0.f, acceleration > 0.f ? currentSpeed / acceleration : 0.f);
}

void PlayerCharacterView::StopAcceleration() {
    // Keeps the speed the tween has reached so far, instead of bringing it to 0 or to the maximum.
    accelerationTweener.Kill();
}

void PlayerCharacterView::FixedUpdate() {
    if (isDead) return;
    const float f = engine::Time::fixedDeltaTime;
    const float T = GameSpeed();
    const bool speedFollowsGame = !remoteConfig || remoteConfig->UseTimeIncreasingOnPlayerSpeed();
    // T is the game speed; S is the same, or 1 when the option takes the hero's speed out of it.
    // With T at 2 and the option off, he walks and aims at the normal rate but changes his moving
    // direction twice as fast.
    const float S = speedFollowsGame ? T : 1.f;

    // The moving direction always turns at the game's speed, whatever the option flags say.
    const float turn = f * (playerOptions ? playerOptions->DirectionChangingSpeed : 0.f) * T;
    currentMovingDirection =
        vecmath::RotateTowards(currentMovingDirection, targetMovingDirection, turn, turn);
    // A vector this short (length under 0.00001) gives no usable direction, and normalising a zero
    // vector would put NaN into the velocity.
    if (playerRigidbody && glm::dot(currentMovingDirection, currentMovingDirection) >= 1e-10f) {
        const float multiplier = remoteConfig ? remoteConfig->PlayerSpeedMultiplier() : 1.f;
        // Only the direction of the vector counts. Its length may change while it turns, so it is
        // normalised away and the speed comes from currentSpeed and the factors alone.
        playerRigidbody->velocity = glm::normalize(currentMovingDirection) * multiplier * S * currentSpeed;
    }

    // Comes before the aiming, which picks its target from the list that this call tidies.
    CheckAroundEnemies();

    const float speedRatio = maxMovingSpeed > 0.f ? currentSpeed / maxMovingSpeed : 0.f;
    // The share of his top speed picks the aiming rate. If MaxStayingSpeedValue were 0.1, speed 3
    // of 5 would give 0.6 and the moving rate, while speed 0.2 of 5 would give 0.04 and the
    // staying rate.
    const float aimingSpeed = playerOptions
                                  ? (speedRatio > MaxStayingSpeedValue ? playerOptions->MovingAimingSpeed
                                                                       : playerOptions->StayingAimingSpeed)
                                  : 0.f;
    const float r = f * aimingSpeed * S;
    // Where a separate body is set, aiming turns it alone and leaves the root's rotation as it is.
    engine::Transform& body = playerBody ? *playerBody : transform();

    if (!enemiesInAttackRange.empty()) {
        // Chosen anew in each step with enemies in range, so the target can change as they move.
        targetEnemy.Reset(EnemiesHelper::GetClosestEnemyToAttack(enemiesInAttackRange, transform()));
        if (IEnemy* enemy = targetEnemy.Get()) {
            const glm::vec3 at = enemy->EnemyTransform().position();
            const glm::vec3 ahead = enemy->EnemyTransform().forward();
            const glm::vec3 own = transform().position();
            // Lead the enemy by half its forward vector; keep the body's own height component. An enemy
            // coming at him from closer than its lead would put the led point on him or behind him: he
            // then aims at the enemy itself, never with his back to it. One standing on him is led.
            const glm::vec2 toEnemy(at.x - own.x, at.z - own.z);
            glm::vec2 aim = toEnemy + 0.5f * glm::vec2(ahead.x, ahead.z);
            // In x and z, an enemy at (0, 1) facing (0, -1) is led to (0, 0.5): the dot product is
            // 0.5 and the lead stays. At (0, 0.4) the led point is (0, -0.1), behind him: the dot
            // product is -0.04, so he aims at (0, 0.4). The second test leaves out an enemy on the
            // same spot, which gives no direction to aim in.
            if (glm::dot(aim, toEnemy) <= 0.f && glm::dot(toEnemy, toEnemy) > 1e-10f) aim = toEnemy;
            targetLookDirection = {aim.x, body.forward().y, aim.y};
            const glm::vec3 facing = vecmath::RotateTowards(body.forward(), targetLookDirection, r, r);
            if (glm::dot(facing, facing) > 1e-10f) body.SetForward(facing);
            // The distance between two unit vectors runs from 0 when they agree to 2 when they are
            // opposite. For small angles it is close to the angle in radians, so 0.1 is a little
            // under 6 degrees. He fires only below AimingEpsilon.
            const float offAim = glm::distance(vecmath::SafeNormalize(body.forward()),
                                               vecmath::SafeNormalize(targetLookDirection));
            if (offAim < AimingEpsilon && ShootingEnabled()) ProcessShoot();
        }
    } else {
        // ProcessShoot only starts the firing state and the flame's sound, so they are ended here,
        // once nobody is left in range.
        targetEnemy.Reset();
        if (animator) animator->SetFiring(false);
        if (sounds) sounds->StopById(fireThrowerSoundId);
    }

    if (!targetEnemy) {
        // While he has speed he looks where he is heading. At rest the last look direction stays,
        // so he finishes a turn already begun and then holds it.
        if (currentSpeed > 0.f) targetLookDirection = targetMovingDirection;
        // No way to look yet (no drag so far): the body keeps its facing.
        if (glm::dot(targetLookDirection, targetLookDirection) > 1e-10f) {
            const glm::vec3 facing = vecmath::RotateTowards(body.forward(), targetLookDirection, r, r);
            if (glm::dot(facing, facing) > 1e-10f) body.SetForward(facing);
        }
    }

    if (animator) {
        const glm::vec3 velocity = playerRigidbody ? playerRigidbody->velocity : glm::vec3(0.f);
        // Blends the way he moves with the way he looks, then scales the result by the speed
        // ratio. Moving along x and looking along z at full speed gives about (0.71, 0, 0.71); at
        // half speed about (0.35, 0, 0.35). At rest the ratio brings it to 0.
        const glm::vec3 direction = vecmath::SafeNormalize(vecmath::SafeNormalize(velocity) +
                                                           vecmath::SafeNormalize(targetLookDirection)) *
                                    speedRatio;
        animator->UpdateDirection(direction);
        animator->UpdateSpeed(speedRatio);
    }

    ProcessRecovery();
}

void PlayerCharacterView::CheckAroundEnemies() {
    // The gone and the dead leave the list, the others keep their order (in place: no new list).
    std::erase_if(enemiesInAttackRange, [](const engine::Handle<IEnemy>& handle) {
        IEnemy* enemy = handle.Get();
        return !enemy || enemy->IsDead();
    });

    const float attackRadius = playerOptions ? playerOptions->EnemyAttackRadius : 0.f;
    const float followRadius = playerOptions ? playerOptions->EnemyFollowRadius : 0.f;
    // Orders may change who is in range; walk a copy (kept from step to step with its room).
    std::vector<engine::Handle<IEnemy>>& inRange = enemiesWalked;
    inRange.assign(enemiesInAttackRange.begin(), enemiesInAttackRange.end());
    for (const auto& handle : inRange) {
        IEnemy* enemy = handle.Get();
        // An order given earlier in this walk may have ended this enemy, as the copy does not keep
        // it alive.
        if (!enemy) continue;
        const float d = glm::distance(transform().position(), enemy->EnemyTransform().position());
        // With radii of 2 and 6, an enemy at 1.5 is told to attack, one at 4 to follow, and one at
        // 7 gets no order. While he is immortal, an enemy inside the attack radius gets no order
        // at all, since the follow branch is not tried for it.
        if (d < attackRadius) {
            if (!IsImmortal) enemy->AttackPlayer();
        } else if (d < followRadius) {
            enemy->StartFollowPlayer(transform());
        }
    }
    inRange.clear(); // holds no enemy's lifetime record past the walk
}

void PlayerCharacterView::ProcessShoot() {
    // Raised before the check below: without it the animator would get no cue to leave the moving
    // state, and he would go on holding his fire.
    if (animator) animator->SetFiring(true);
    // He fires only once the firing state plays.
    if (animator && animator->IsMovingStatePlaying()) return;
    BaseWeapon* weapon = currentWeapon.Get();
    if (!weapon) return;
    const bool reloadFollowsGame = !remoteConfig || remoteConfig->UseTimeIncreasingOnPlayerReload();
    const float R = reloadFollowsGame ? GameSpeed() : 1.f;
    const float now = Now();
    // Game speed shortens the wait: a reload time of 1 at speed 2 lets the next shot go after 0.5.
    // The time of the last shot belongs to the hero and not to the weapon, so a change of weapon
    // does not skip the wait.
    if (now - lastShootTime > weapon->ReloadTime / R) {
        weapon->Shoot(targetEnemy.Get(), enemiesInAttackRange);
        lastShootTime = now;
        // The flame's sound runs while it burns; the other weapons play their shot at the hero.
        const bool flame =
            currentWeaponInfo && currentWeaponInfo->WeaponType == static_cast<int>(WeaponType::Firethrower);
        if (flame && sounds)
            sounds->PlayById(fireThrowerSoundId);
        else if (currentWeaponInfo && sounds)
            sounds->PlayByType(EnumHelper::ToName(static_cast<SoundType>(currentWeaponInfo->SoundType)),
                               transform().position());
    }
}

void PlayerCharacterView::ProcessRecovery() {
    // At full hit points the bar is left alone instead of being set again in each step.
    if (currentHitPoints >= maxHitpoints) return;
    // The clamp stops the last step from overfilling: 99.9 of 100 plus 0.5 gives 100.
    currentHitPoints =
        std::clamp(currentHitPoints + recoverySpeed * engine::Time::fixedDeltaTime, 0.f, maxHitpoints);
    ShowHitpoints();
}

void PlayerCharacterView::ShowHitpoints() {
    // The bar takes a fraction; a maximum of 0 shows as empty rather than dividing by zero.
    if (hitpointsBar) hitpointsBar->SetProgress(maxHitpoints > 0.f ? currentHitPoints / maxHitpoints : 0.f);
}

void PlayerCharacterView::ProcessStateWin() {
    if (!hitpointsBar) return;
    // Hiding alone would not last: while he recovers, SetProgress would show the bar again at the
    // next step below full.
    hitpointsBar->IgnoreProgress = true;
    hitpointsBar->gameObject().SetActive(false);
}

void PlayerCharacterView::ProcessStateStart() {
    if (!hitpointsBar) return;
    hitpointsBar->IgnoreProgress = false;
    hitpointsBar->gameObject().SetActive(true);
    // The line above shows the bar even when it is full. With IgnoreProgress off again, this
    // refresh hides it in that case.
    hitpointsBar->RefreshProgress();
}

void PlayerCharacterView::UpdateWearingObjects() {
    const SaveInfo* save = dataManager && dataManager->HasSaveInfo() ? &dataManager->GetSaveInfo() : nullptr;
    if (levelObjectsContainer) {
        const int stage = save ? save->PlayerUpgradingStage : 0;
        // Stage n shows the first n children: at stage 2 of 4, children 0 and 1 are on and 2 and 3
        // are off. Without a save the stage is 0 and they are all off.
        for (int i = 0; i < levelObjectsContainer->childCount(); ++i)
            levelObjectsContainer->GetChild(i)->gameObject().SetActive(i < stage);
    }
    if (save && !save->SelectedSkinId.empty()) {
        if (defaultPackBackItemObject) defaultPackBackItemObject->SetActive(false);
        if (starterPackBackItemObject) starterPackBackItemObject->SetActive(true);
    }
}

void PlayerCharacterView::ApplyDamage(float amount, IEnemy& attacker) {
    const IPlayerCamp* camp = model ? model->PlayerCamp() : nullptr;
    // Once he is dead or the camp is destroyed, hits no longer take hit points, so one death is
    // not reported twice.
    if (!isDead && !(camp && camp->IsDestroyed())) {
        currentHitPoints -= amount;
        ShowHitpoints();
        if (currentHitPoints <= 0.f) {
            // Set before the signal goes out, so its listeners already find him dead and a hit
            // they cause does not kill him again.
            isDead = true;
            if (animator) animator->SetDead(true);
            StopMoving();
            // The body would otherwise slide on with its last velocity: the fixed step is idle while dead.
            if (playerRigidbody) playerRigidbody->velocity = glm::vec3(0.f);
            if (events) events->LogPlayerDie();
            if (playerDead) playerDead->Dispatch();
            ShowLosePopupAfterDelay();
            if (sounds) sounds->PlayByType("PlayerDeath", transform().position());
        }
    }
    // Outside the check above: the hit effect is sent even when the hit takes no points.
    const float radius = playerOptions ? playerOptions->DamageHitRadius : 0.f;
    if (spawnDamageFx)
        spawnDamageFx->Dispatch(SpawnDamageFxModel(PooledFxType::EnemyDamageFx, &attacker.EnemyTransform(),
                                                   &transform(), radius));
}

void PlayerCharacterView::UpdateStats() {
    maxMovingSpeed = StatValue(PlayerStatsType::Speed);
    recoverySpeed = StatValue(PlayerStatsType::Recovery);
    const float newMaximum = StatValue(PlayerStatsType::HP);
    // Needs the old maximum, so it comes before the assignment below. With 80 of 100 and a new
    // maximum of 150 he gets 130.
    currentHitPoints += newMaximum - maxHitpoints; // keeps the missing amount
    maxHitpoints = newMaximum;
    ShowHitpoints();
    UpdateWeaponData();
    UpdateWearingObjects();
}

void PlayerCharacterView::UpdateWeaponData() {
    // The first weapon is the last resort of the search below, so there is no going on without it.
    if (!playerOptions || playerOptions->Weapons.empty() || !playerOptions->Weapons.front()) {
        Debugger::LogError("PlayerCharacterView -> UpdateWeaponData -> No weapons in the player options");
        return;
    }
    std::optional<std::string> selected;
    if (dataManager && dataManager->HasSaveInfo()) selected = dataManager->GetSaveInfo().SelectedWeaponId;
    // The search is skipped only when the save's selection is the weapon he already has; its stats
    // are still refreshed further down, as its level may have changed.
    if (!currentWeaponInfo || !selected || currentWeaponInfo->Id != *selected) {
        const WeaponInfo* found = nullptr;
        if (selected)
            for (const WeaponInfo* info : playerOptions->Weapons)
                if (info && info->Id == *selected) {
                    found = info;
                    break;
                }
        if (!found) {
            if (selected)
                Debugger::LogError("PlayerCharacterView -> UpdateWeaponData -> No weapon with id: " +
                                   *selected + ", the first weapon is used");
            found = playerOptions->Weapons.front();
        }
        // Without a selection the search runs on each update and ends at the first weapon again.
        // This check then keeps the living object instead of rebuilding it.
        if (found != currentWeaponInfo || !currentWeapon) {
            currentWeaponInfo = found;
            CreateCurrentWeaponObject();
        }
    }
    // Empty when no object could be built; the range then stays as it was.
    BaseWeapon* weapon = currentWeapon.Get();
    if (!weapon) return;
    const int level = SavedWeaponLevel(currentWeaponInfo->Id);
    weapon->UpdateStats(level);
    const float range = weapon->GetAttackRange(level);
    if (rangeCollider) rangeCollider->radius = range;
    // The ratio is the range at which the object has scale 1: range 6 with ratio 3 gives scale 2.
    // The check below keeps a ratio of 0 out of the division.
    const float ratio = playerOptions->AttackRangeRadiusRatio;
    if (attackRangeObject && ratio > 0.f)
        attackRangeObject->transform().SetLocalScale(glm::vec3(range / ratio));
}

void PlayerCharacterView::CreateCurrentWeaponObject() {
    if (BaseWeapon* old = currentWeapon.Get()) engine::Destroy(&old->gameObject());
    // Emptied at once, so that leaving early below means no weapon rather than a handle to the one
    // being destroyed.
    currentWeapon.Reset();
    if (!currentWeaponInfo || !prefabs) return;
    engine::Transform* mount = playerBody ? playerBody : &transform();
    if (!weaponParentTransforms.empty()) {
        // The index is held inside the list: with three mounts, -1 takes the first and 7 the last.
        // A null entry leaves the weapon on the body.
        const std::size_t index = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(currentWeaponInfo->ParentTransformIndex, 0)),
            weaponParentTransforms.size() - 1);
        if (weaponParentTransforms[index]) mount = weaponParentTransforms[index];
    }
    const Prefab prefab = prefabs->LoadPrefab(static_cast<WeaponType>(currentWeaponInfo->WeaponType));
    engine::GameObject* object = prefab.Instantiate(&mount->gameObject());
    BaseWeapon* weapon = object ? object->GetComponent<BaseWeapon>() : nullptr;
    if (!weapon) {
        Debugger::LogError("PlayerCharacterView -> CreateCurrentWeaponObject -> No weapon template for: " +
                           currentWeaponInfo->Id);
        // An object without a BaseWeapon cannot be used and would otherwise stay on the mount.
        if (object) engine::Destroy(object);
        return;
    }
    if (spawnBullet) weapon->Init(*currentWeaponInfo, *spawnBullet, playerBody ? *playerBody : transform());
    currentWeapon.Reset(weapon);
}

void PlayerCharacterView::ResetStates() {
    isDead = false;
    IsImmortal = false;
    if (animator) animator->SetAlive();
}

void PlayerCharacterView::ResetHitpoints() {
    currentHitPoints = maxHitpoints;
    ShowHitpoints();
}

void PlayerCharacterView::Respawn() {
    StopMoving();
    ResetStates();
    ResetHitpoints();
    // He starts afresh without the enemies around the place where he fell; a later exit event for
    // one of them finds no entry and changes nothing.
    enemiesInAttackRange.clear();
    if (playerOptions && playerOptions->RespawnPoint)
        transform().SetPosition(playerOptions->RespawnPoint->position());
    if (playerRigidbody) playerRigidbody->velocity = glm::vec3(0.f);
    // Must follow ResetStates, which clears it. Blink clears it again at its end; until then
    // CheckAroundEnemies orders no attacks.
    IsImmortal = true;
    StartCoroutine(Blink());
}

void PlayerCharacterView::ShowLosePopupAfterDelay() {
    if (!views) return;
    // Requested ahead of the delay, so the time until the popup shows can be used for loading.
    views->PreloadDialogPopup(SceneViewType::StateLosePopup);
    // A second death within the delay replaces the waiting popup, so one is shown, timed from the
    // later death.
    StopCoroutine(losePopupRoutine);
    losePopupRoutine = StartCoroutine(ShowLosePopupRoutine(playerOptions ? playerOptions->DeathDelay : 0.f));
}

engine::Routine PlayerCharacterView::ShowLosePopupRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    views->ShowDialogPopup(SceneViewType::StateLosePopup);
}

// Hides and shows the hero and his weapon in turn. Each round lasts twice fadingTime and ends with
// both shown: 5 rounds of 0.1 would make 1 second, which is also how long he stays immortal.
engine::Routine PlayerCharacterView::Blink() {
    // The weapon may change while he blinks: it is looked up afresh at every step.
    for (int i = 0; i < fadingsCount; ++i) {
        if (playerRenderer) playerRenderer->visible = false;
        if (BaseWeapon* weapon = currentWeapon.Get()) weapon->gameObject().SetActive(false);
        co_await engine::WaitForSeconds{fadingTime};
        if (playerRenderer) playerRenderer->visible = true;
        if (BaseWeapon* weapon = currentWeapon.Get()) weapon->gameObject().SetActive(true);
        co_await engine::WaitForSeconds{fadingTime};
    }
    IsImmortal = false;
}
