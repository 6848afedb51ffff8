/*
 * Runs one enemy's life from Init through death to its return to the pool. Movement has three
 * drivers that hand over to one another: attackSequence runs the enemy to a flag or the gates, the
 * path follower takes it down the road, and Update steps it towards the hero. Each start method
 * kills the previous sequence before taking over. ProcessDeath stops them all, raises the death
 * event and leaves the corpse to deadSequence, while Reset makes the object fit for another life.
 * Code that changes the chase, death or effect state must call RestWhileIdle afterwards, or Update
 * may stay asleep.
 */
#include "battle/enemy/BaseEnemyView.h"

#include <algorithm>
#include <string_view>

#include "battle/common/BattleSounds.h"
#include "battle/common/HeroTransform.h"
#include "battle/fx/BaseFx.h"
#include "battle/hpbar/HitpointsBar.h"
#include "battle/spawn/SpawnDamageFxModel.h"
#include "battle/states/FakeEnemy.h"
#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/pools/EnemiesPool.h"
#include "core/pools/FxPool.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/services/HapticManager.h"
#include "core/services/RandomService.h"
#include "core/services/TimeManager.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "spline/PathFollower.h"
#include "spline/SplinePath.h"
#include "tween/Tweens.h"

namespace {

constexpr float kSmallestPositive = 1.401298e-45f;  // the smallest positive float
constexpr double kOffPath = -3.4028234663852886e38; // the lowest float: off the path sorts last

// Seconds needed to cover a distance: 5 units at speed 2 take 2.5. A speed of 0 gives 0, so the
// move ends at once instead of dividing by zero.
float Duration(float distance, float speed) {
    return speed > 0.f ? distance / speed : 0.f;
}

// The point at the enemy's own height, so turning to face it never tilts the body.
glm::vec3 Level(const glm::vec3& point, float y) {
    return {point.x, y, point.z};
}

// Null means the type has no sound of its own, and CreateUniqueSoundId then leaves soundId as it
// was.
const char* UniqueSoundOf(EnemyType type) {
    switch (type) {
    case EnemyType::Lvl_5:
        return "EnemyTank";
    case EnemyType::EnemiesCar_Lvl_1:
        return "EnemyHummer";
    case EnemyType::Heli:
        return "EnemyHelicopter";
    case EnemyType::Plane:
        return "EnemyPlane";
    default:
        return nullptr;
    }
}

} // namespace

// TryGet may leave a pointer null, so the methods below test each service before using it or fall
// back to a default.
void BaseEnemyView::Inject(di::Injector& in) {
    enemyOptions = in.TryGet<EnemyOptions>();
    commonOptions = in.TryGet<CommonOptions>();
    prefabs = in.TryGet<PrefabsManager>();
    states = in.TryGet<StatesManager>();
    haptics = in.TryGet<HapticManager>();
    timeManager = in.TryGet<TimeManager>();
    enemiesPool = in.TryGet<EnemiesPool>();
    fxPool = in.TryGet<FxPool>();
    sounds = in.TryGet<BattleSounds>();
    random = in.TryGet<RandomService>();
    onPlayerCampAttacked = in.TryGet<OnPlayerCampAttackedSignal>();
    onPlayerAttacked = in.TryGet<OnPlayerAttackedSignal>();
    spawnDamageFx = in.TryGet<SpawnDamageFxSignal>();
    defenceEnemyAttacked = in.TryGet<DefenceEnemyAttackedSignal>();
    showLuckyShot = in.TryGet<ShowLuckyShotSignal>();
}

const EnemyOptions& BaseEnemyView::EnemySettings() const {
    static const EnemyOptions defaults;
    return enemyOptions ? *enemyOptions : defaults;
}

const CommonOptions& BaseEnemyView::CommonSettings() const {
    static const CommonOptions defaults;
    return commonOptions ? *commonOptions : defaults;
}

float BaseEnemyView::TimeIncreaseValue() const {
    return timeManager ? timeManager->TimeIncreaseValue() : 1.f;
}

// A follower that is enabled but not yet placed has no percent to read, so it counts as off the
// path too.
double BaseEnemyView::SplinePosition() const {
    if (follower && follower->enabled() && follower->HasResult()) return follower->Percent();
    return kOffPath;
}

// Colour and ragdoll poses are recorded before Reset runs, because Reset writes both back. Calling
// Reset first would restore empty values.
void BaseEnemyView::Init() {
    isInited = true;
    if (meshRenderer) {
        defaultMaterial.color = meshRenderer->color;
        defaultColor = meshRenderer->color;
    }
    if (follower) follower->SetPath(EnemySettings().EnemyPath);
    ragdollPoses.clear();
    // A missing body still gets an entry, which keeps poses and bodies matched by index.
    for (auto* body : ragdollBodies)
        ragdollPoses.push_back(
            body ? BodyPose{body->transform().localPosition(), body->transform().localRotation()}
                 : BodyPose{});
    CreateUniqueSoundId();
    Reset();
}

// Ends whatever the last life left running, then clears the flags, then restores looks, layer and
// pose. The sequences are killed first so that no late callback can change the fresh state. Values
// taken from a fake enemy are not undone here.
void BaseEnemyView::Reset() {
    if (attackSequence.IsActive()) Debugger::LogError("Attack sequence active on reset!");
    attackSequence.Kill();
    deadSequence.Kill();
    lookTween.Kill();
    StopEffects();
    isFollowingPlayer = false;
    // Back to life under handles taken before its death (not put to sleep in its pool between): a list
    // holding one of them may see it lead again.
    if (isDead && diedAs) spline::PathFollower::front.Touch();
    diedAs.Reset();
    isDead = false;
    isAttacking = false;
    isAttackingCamp = false;
    isInvisible = false;
    isBlowingUp = false;
    playerObject.Reset();
    RestWhileIdle();

    ApplyRegionStats();

    if (hitpointsBar) hitpointsBar->gameObject().SetActive(false);
    if (follower) {
        follower->StopFollowing();
        follower->SetEnabled(false);
    }
    // Also kills a hit flash still running, which would otherwise go on writing its own colours.
    ChangeMaterial(defaultMaterial);
    if (animator) animator->SetEnabled(true);
    SetLayer("Enemy");
    // The bodies are frozen before their poses are written back, so physics cannot move them off
    // again.
    SetKinematic();
    for (std::size_t i = 0; i < ragdollBodies.size() && i < ragdollPoses.size(); ++i) {
        if (!ragdollBodies[i]) continue;
        ragdollBodies[i]->transform().SetLocalPosition(ragdollPoses[i].localPosition);
        ragdollBodies[i]->transform().SetLocalRotation(ragdollPoses[i].localRotation);
    }
    ClearDamageContainer();
}

// Computes from the untouched editor values, so multipliers never pile up over several lives: 10
// hit points with a region multiplier of 1.5 give 15, as maximum and as current. Each call
// therefore heals fully and rolls a new speed.
void BaseEnemyView::ApplyRegionStats() {
    const IEnemyState* region = states ? states->CurrentEnemyState() : nullptr;
    maxHitPoints = currentHitPoints = hitPoints * (region ? region->EnemyHpMultiplier() : 1.f);
    RandomService& dice = random ? *random : RandomService::Shared();
    // The follower is not told of the new speed here; it takes it at the next UpdateFollowerSpeed,
    // such as the one in JoinPath.
    followingSpeed = dice.Range(minMaxMovingSpeed.min, minMaxMovingSpeed.max) *
                     (region ? region->EnemySpeedMultiplier() : 1.f);
}

// Ends an effect early. The sequence is killed first, so its closing callback cannot switch off an
// effect that belongs to a later life.
void BaseEnemyView::StopEffects() {
    effectSequence.Kill();
    burningRoutine.Stop();
    burningRoutine = {};
    currentEffect = DamageEffectType::None;
    slowingAmount = 1.f;
    UpdateFollowerSpeed();
    RestWhileIdle();
}

void BaseEnemyView::SetKinematic() {
    for (auto* body : ragdollBodies) {
        if (!body) continue;
        body->velocity = glm::vec3(0.f);
        body->angularVelocity = glm::vec3(0.f);
        body->isKinematic = true;
    }
    // Only colliders on the enemy's own object stay on; those of the limbs are for the ragdoll and
    // are off while it lives.
    for (auto* collider : ragdollColliders)
        if (collider) collider->SetEnabled(&collider->gameObject() == &gameObject());
}

// Moves the limbs' colliders to another layer and leaves the enemy's own object on its layer. An
// unknown name is logged and changes nothing.
void BaseEnemyView::SetLayer(const char* layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Debugger::LogError(std::string("BaseEnemyView -> SetLayer -> Unknown layer: ") + layerName);
        return;
    }
    for (auto* collider : ragdollColliders)
        if (collider && &collider->gameObject() != &gameObject()) collider->gameObject().layer = layer;
}

void BaseEnemyView::SetDrag(float drag) {
    for (auto* body : ragdollBodies)
        if (body) body->drag = drag;
}

// Replaces both lists, so it can be run again. Init matches its recorded poses to ragdollBodies by
// index, so the lists should be filled before it.
void BaseEnemyView::CollectBodies() {
    const auto bodies = gameObject().GetComponentsInChildren<engine::Rigidbody>(true);
    ragdollBodies.assign(bodies.begin(), bodies.end());
    const auto colliders = gameObject().GetComponentsInChildren<engine::Collider>(true);
    ragdollColliders.assign(colliders.begin(), colliders.end());
}

void BaseEnemyView::ClearDamageContainer() {
    if (!damageEffectContainer) return;
    // The children are copied first, because releasing or reparenting one changes the container's
    // child list during the walk.
    engine::small_blocks::Vector<engine::GameObject*> children; // small blocks: every enemy taken from its pool
    for (int i = 0; i < damageEffectContainer->childCount(); ++i)
        children.push_back(&damageEffectContainer->GetChild(i)->gameObject());
    for (auto* child : children) {
        // A pooled effect goes back to its pool; anything else left here (a spawn or death effect) goes.
        auto* fx = child->GetComponent<BaseFx>();
        if (fx && fx->ReleaseToPoolNow()) continue;
        // Taken out of the container before destruction, so childCount drops now and the tests for
        // a free container do not count a child that is about to go.
        if (CommonSettings().FxPoolContainer) child->transform().SetParent(CommonSettings().FxPoolContainer);
        engine::Destroy(child);
    }
}

void BaseEnemyView::SetMoving(bool moving) {
    if (animator) animator->SetBool("IsMoving", moving);
}

// Sets the flag without raising OnAttackingStartSignal, so the mediator neither lists the enemy
// nor starts its sound.
void BaseEnemyView::SetAsAttacker() {
    isAttacking = true;
    RestWhileIdle();
}

// Runs the enemy to its post and turns it to the hero. The point is kept in defencePoint because
// FollowPlayer sends the enemy back there when a chase ends.
void BaseEnemyView::StartProtectFlag(const glm::vec3& point) {
    if (isDead) return;
    isAttacking = true;
    isAttackingCamp = false;
    isInvisible = true;
    defencePoint = point;
    RestWhileIdle();
    OnAttackingStartSignal.Invoke();

    auto& t = transform();
    const float lookAtTime = EnemySettings().LookAtTime;
    attackSequence.Kill();
    auto run = tween::MoveAndLook::Create(t);
    run.SetLink(*this);
    run.AppendCallback([this] { SetMoving(true); });
    run.AppendMoveAndLook(point, Duration(glm::distance(t.position(), point), followingSpeed),
                          Level(point, t.position().y), lookAtTime, tween::Ease::InSine);
    // The hero's position is read on arrival, not when the run is built, since he moves meanwhile.
    run.AppendCallback([this, point, lookAtTime] {
        auto* player = HeroTransform(commonOptions);
        if (!player) return;
        lookTween.Kill();
        lookTween = tween::LookAt(transform(), Level(player->position(), point.y), lookAtTime)
                        .SetEase(tween::Ease::InSine);
    });
    // The turn is a separate tween, so this wait keeps the moving animation on until it is done.
    run.AppendInterval(lookAtTime);
    run.AppendCallback([this] { SetMoving(false); });
    // Placed at a time counted from the start of the sequence, not after the run: with 0.5 on a 3
    // second run, the enemy becomes visible while still under way.
    run.InsertCallback(initInvisibleTime, [this] { isInvisible = false; });
    run.Play();
    attackSequence = run;
    // Must follow the assignment, because it scales whatever attackSequence holds; otherwise the
    // new run would ignore the current game speed.
    UpdateTimeSpeed();
}

// Sends the enemy to the gates and from there onto the road. The target keeps the enemy's own
// height and is shifted in x: an attack point at x 5 with an offset of 1.5 gives gates at 3.5.
void BaseEnemyView::StartAttackCamp(const glm::vec3& attackPoint, float splineOffsetX, float delay,
                                    bool withInvis) {
    if (isDead) return;
    isAttacking = true;
    isAttackingCamp = true;
    RestWhileIdle();
    OnAttackingStartSignal.Invoke();

    auto& t = transform();
    const glm::vec3 gates(attackPoint.x - splineOffsetX, t.position().y, attackPoint.z);
    const float lookAtTime = EnemySettings().LookAtTime;
    attackSequence.Kill();
    auto run = tween::MoveAndLook::Create(t);
    run.SetLink(*this);
    isInvisible = withInvis;
    if (delay > kSmallestPositive) run.AppendInterval(delay);
    run.AppendCallback([this] { SetMoving(true); });
    run.AppendMoveAndLook(gates, Duration(glm::distance(t.position(), gates), followingSpeed), gates,
                          lookAtTime, tween::Ease::InSine);
    run.AppendCallback([this, gates] { JoinPath(gates); });
    // The delay counts towards this time as well: with a delay of 2 and 0.5 here, the enemy is
    // visible before it sets off.
    if (withInvis) run.InsertCallback(initInvisibleTime, [this] { isInvisible = false; });
    run.Play();
    attackSequence = run;
    UpdateTimeSpeed();
}

// Hands movement over from the sequence to the path follower. Without a path the enemy stays at
// the gates and an error is logged.
void BaseEnemyView::JoinPath(const glm::vec3& gates) {
    spline::SplinePath* path = follower ? follower->Path() : nullptr;
    if (!path) {
        Debugger::LogError("BaseEnemyView -> JoinPath -> No enemy path to follow");
        return;
    }
    // The gates are projected at height 0 over the whole path, from 0 to 1, to find the nearest
    // place to join.
    const spline::SplineSample joint = path->Project(glm::vec3(gates.x, 0.f, gates.z), 0.0, 1.0);
    // The sideways offset is measured along the path's right-hand side where the enemy joins, so the
    // enemy stays where it stands on a road that runs in any direction.
    glm::vec3 across = gates - joint.position;
    across.y = 0.f;
    // With the joint at x 2, gates at x 3.5 and right along +x, the offset is 1.5. On a road
    // running the other way it is -1.5, which is the same spot.
    follower->motionOffset = glm::vec2(glm::dot(across, joint.right), follower->motionOffset.y);
    follower->startPosition = joint.percent;
    // Switched on and placed at once: the placement is what the followers' front watch sees.
    follower->SetEnabled(true);
    follower->SetPercent(joint.percent);
    follower->Rebuild();
    follower->StartFollowing();
    UpdateFollowerSpeed();
    // A follower that does not rotate the body would leave it facing the gates, so it is turned
    // once along the road.
    if (!follower->applyRotation) {
        lookTween.Kill();
        auto& t = transform();
        lookTween = tween::LookAt(t, t.position() + joint.forward, EnemySettings().LookAtTime);
    }
}

// Only a living attacker that is not bound for the camp may chase, and a repeated call changes
// nothing.
void BaseEnemyView::StartFollowPlayer(engine::Transform& player) {
    if (!isAttacking || isAttackingCamp || isFollowingPlayer || isDead) return;
    // The callback that would end the invisibility dies with attackSequence below, so it is ended
    // here.
    isInvisible = false;
    isFollowingPlayer = true;
    RestWhileIdle();
    playerObject.Reset(&player.gameObject());
    attackSequence.Kill();
    SetMoving(true);
}

void BaseEnemyView::Update() {
    if (isAttacking && isFollowingPlayer && !isDead) FollowPlayer();
    // Nothing to show while no effect is on (the check below answers nothing then either).
    if (currentEffect != DamageEffectType::None) CheckDamageEffectFx();
}

void BaseEnemyView::RestWhileIdle() {
    // The exact opposite of the two conditions in Update. Change them together, or an enemy with
    // work to do is passed over.
    const bool idle = !(isAttacking && isFollowingPlayer && !isDead) && currentEffect == DamageEffectType::None;
    SetIdle(engine::WorkUpdate, idle && UpdateRestsWhileIdle());
}

void BaseEnemyView::FollowPlayer() {
    engine::GameObject* player = playerObject.Get();
    auto& t = transform();
    if (!player) {
        // Cleared before the run to the flag begins; otherwise Update and the new sequence would
        // both move the enemy.
        isFollowingPlayer = false;
        RestWhileIdle();
        // This raises the attacking event a second time, and the mediator's AddOnce keeps the
        // enemy listed once.
        StartProtectFlag(defencePoint);
        return;
    }
    const glm::vec3 target = player->transform().position();
    const glm::vec3 here = t.position();
    const glm::vec3 toTarget = target - here;
    const float distance = glm::length(toTarget);
    // The chase is not a tween, so game speed is multiplied in by hand: 0.02 s at speed 2 and
    // double game speed make a step of 0.08.
    const float step = engine::Time::deltaTime * followingSpeed * TimeIncreaseValue();
    // A last step longer than the gap lands on the hero instead of passing him, and a gap of 0 is
    // never divided by.
    t.SetPosition(distance <= step || distance <= 0.f ? target : here + toTarget / distance * step);
    const glm::vec3 look = Level(target, t.position().y);
    // Standing on the point to look at leaves no direction to turn to.
    if (glm::distance(look, t.position()) > 1e-5f) t.LookAt(look);

    const float now = glm::distance(t.position(), target);
    // Checked after the step. With distances of 1 and 12, a gap of 12 keeps the chase and 12.5
    // ends it; an enemy within attack distance never gives up, even if unfollowDistance is
    // smaller.
    if (now >= attackDistance && now > unfollowDistance) {
        isFollowingPlayer = false;
        playerObject.Reset();
        RestWhileIdle();
        StartProtectFlag(defencePoint);
    }
}

void BaseEnemyView::AttackPlayer() {
    // One blow-up per life: a second call while the first runs would hit the hero twice.
    if (isDead || isBlowingUp || playerAttackDamage <= kSmallestPositive) return;
    isBlowingUp = true;
    attackSequence.Kill();
    if (haptics) haptics->Vibrate(sdk::haptics::HapticPatterns::MediumImpact);
    SpawnDamageFx(PooledFxType::EnemyHitExplosionFx, transform());
    auto blowUp = tween::Sequence::Create();
    blowUp.SetLink(*this);
    // The hero is hit while the enemy still counts as alive. The death comes next and uses Camp,
    // which selects the explosion sound and brings no reward.
    blowUp.AppendCallback([this] {
        if (onPlayerAttacked) onPlayerAttacked->Dispatch(playerAttackDamage, static_cast<IEnemy&>(*this));
    });
    blowUp.AppendCallback([this] { ProcessDeath(DamageSourceType::Camp); });
    blowUp.Play();
    // Held in attackSequence so that a death from another source before the callbacks run cancels
    // the blow-up.
    attackSequence = blowUp;
    UpdateTimeSpeed();
}

// The dead check keeps one enemy from hitting the camp twice. The hit comes before the death, so
// the camp is damaged before listeners hear of the death.
void BaseEnemyView::ProcessPlayerBaseReached() {
    if (isDead) return;
    AttackCamp();
    ProcessDeath(DamageSourceType::Camp);
}

void BaseEnemyView::AttackCamp() {
    // The debug switch drops only the damage; explosion and vibration still happen.
    const bool ignored = Debugger::I && Debugger::I->CampIgnoresHits;
    if (!ignored && onPlayerCampAttacked) onPlayerCampAttacked->Dispatch(damageAmount);
    SpawnDamageFx(PooledFxType::EnemyHitExplosionFx, transform());
    if (haptics) haptics->Vibrate(sdk::haptics::HapticPatterns::MediumImpact);
}

void BaseEnemyView::SpawnDamageFx(PooledFxType fxType, engine::Transform& damagePosition) {
    if (!spawnDamageFx || !damageEffectContainer) return;
    spawnDamageFx->Dispatch(
        SpawnDamageFxModel(fxType, &damagePosition, damageEffectContainer, damageHitRadius));
}

// Takes a hit from any source, burning included. After a fatal hit the method runs on, so the
// effect and the defence signal still follow, while the flash is skipped because isDead is set by
// then.
void BaseEnemyView::ApplyDamage(float amount, engine::Transform& damagePosition, DamageSourceType source) {
    if (isDead || !enabled()) return;
    if (hitpointsBar) hitpointsBar->gameObject().SetActive(true);
    currentHitPoints -= amount;
    // An amount of FLT_MAX marks a lucky shot, a hit that no hit points survive.
    if (amount >= FLT_MAX) {
        if (showLuckyShot) showLuckyShot->Dispatch();
        if (sounds) sounds->PlayByType("LuckyShot", transform().position());
    }
    // With 15 hit points, a hit of 6 leaves 9 and the bar at 0.6.
    if (hitpointsBar) hitpointsBar->SetProgress(maxHitPoints > 0.f ? currentHitPoints / maxHitPoints : 0.f);
    if (currentHitPoints <= kSmallestPositive) ProcessDeath(source);
    // One effect at a time: while the container holds anything, further hits add none.
    if (damageEffectContainer && damageEffectContainer->childCount() == 0)
        SpawnDamageFx(PooledFxType::EnemyDamageFx, damagePosition);
    // Raised only for enemies not bound for the camp.
    if (!isAttackingCamp && defenceEnemyAttacked) defenceEnemyAttacked->Dispatch(static_cast<IEnemy&>(*this));
    StartDamageColoringAnimation();
}

void BaseEnemyView::StartDamageColoringAnimation() {
    // Killing a flash midway may leave a mixed colour. The new one still ends on defaultColor, so
    // quick hits cannot shift the colour for good.
    KillDamagingSequence();
    if (isDead || !meshRenderer) return;
    // To white and back, on one time line tied to the enemy; the changes stop once the renderer is gone.
    auto flash = tween::MoveAndLook::Create(*meshRenderer, meshRenderer->color);
    flash.SetLink(*this);
    flash.AppendColor(glm::vec4(1.f), coloringTime).AppendColor(defaultColor, coloringTime);
    damageColoringSequence = flash;
}

void BaseEnemyView::KillDamagingSequence() {
    damageColoringSequence.Kill();
}

void BaseEnemyView::ChangeMaterial(const Material& material) {
    // The flash is stopped first, or it would fade a corpse back to its living colour.
    KillDamagingSequence();
    if (meshRenderer) meshRenderer->color = material.color;
}

void BaseEnemyView::ApplyEffect(DamageEffectType effect, float amount, float duration) {
    // The first effect runs to its end; a dead enemy takes none.
    if (isDead || effectSequence.IsActive()) return;
    effectSequence = tween::Sequence::Create();
    effectSequence.SetLink(*this);
    effectSequence.AppendCallback([this, effect, amount, duration] {
        // Set ahead of ApplyEffectLogic, which assigns it only after its switch:
        // CheckDamageEffectFx, called from inside that switch, shows nothing while the effect is
        // None.
        currentEffect = effect;
        RestWhileIdle();
        ApplyEffectLogic(effect, amount, duration);
    });
    effectSequence.AppendInterval(duration);
    effectSequence.AppendCallback([this] { ApplyEffectLogic(DamageEffectType::None, 0.f, 0.f); });
}

// Only Slowing uses the amount, as a speed factor: 0.5 turns speed 2 into 1. Burning takes its
// damage from the settings instead. The follower is updated after currentEffect, since its speed
// depends on both.
void BaseEnemyView::ApplyEffectLogic(DamageEffectType effect, float amount, float duration) {
    switch (effect) {
    case DamageEffectType::Burning:
        burningRoutine.Stop();
        burningRoutine = StartCoroutine(BurningRoutine(duration));
        break;
    case DamageEffectType::Slowing:
        slowingAmount = amount;
        CheckDamageEffectFx();
        break;
    // Burning is not stopped here; its routine counts the same duration for itself.
    case DamageEffectType::None:
        slowingAmount = 1.f;
        break;
    }
    currentEffect = effect;
    UpdateFollowerSpeed();
    RestWhileIdle();
}

// The first tick falls at once and none at the end: a duration of 2 with a delay of 0.5 burns at
// 0, 0.5, 1 and 1.5, four ticks in all. A duration of 0 does no damage.
engine::Routine BaseEnemyView::BurningRoutine(float duration) {
    // A tick interval of 0 would burn without end; one frame is the shortest tick.
    const float delay = std::max(EnemySettings().BurningDelay, engine::Time::fixedDeltaTime);
    float elapsed = 0.f;
    while (elapsed < duration) {
        CheckDamageEffectFx();
        ApplyDamage(EnemySettings().BurningDamage, transform(), DamageSourceType::Tower);
        elapsed += delay;
        co_await engine::WaitForSeconds{delay};
    }
    burningRoutine = {};
}

void BaseEnemyView::CheckDamageEffectFx() {
    // Update comes here each frame while an effect is on, so a visual that has finished is
    // replaced and a running one is left alone.
    if (!damageEffectContainer || damageEffectContainer->childCount() > 0) return;
    if (currentEffect == DamageEffectType::None) return;
    SpawnDamageFx(currentEffect == DamageEffectType::Slowing ? PooledFxType::EnemySlowingFx
                                                             : PooledFxType::EnemyBurnFx,
                  transform());
}

// Call after changing any factor: base 2, game speed 1.5 and slowing 0.5 give 1.5. The slowing
// counts only while Slowing is the current effect.
void BaseEnemyView::UpdateFollowerSpeed() {
    if (!follower) return;
    const float slowing = currentEffect == DamageEffectType::Slowing ? slowingAmount : 1.f;
    follower->followSpeed = followingSpeed * TimeIncreaseValue() * slowing;
}

void BaseEnemyView::UpdateTimeSpeed() {
    // Only the attack sequence is rescaled; damage effects and the corpse's sequence keep their
    // own pace.
    if (attackSequence.IsActive()) attackSequence.SetTimeScale(TimeIncreaseValue());
    UpdateFollowerSpeed();
}

// Turns the living enemy into a ragdoll corpse. It does not test isDead, so callers must.
// Everything that moves or colours the enemy is stopped before physics takes the bodies and the
// dead colour is set.
void BaseEnemyView::ProcessDeath(DamageSourceType source) {
    if (sounds)
        sounds->PlayByType(source == DamageSourceType::Camp ? "EnemyExplode" : "EnemyDeath",
                           transform().position());

    attackSequence.Kill();
    lookTween.Kill();
    KillDamagingSequence();
    StopEffects();
    for (auto* collider : ragdollColliders)
        if (collider) collider->SetEnabled(true);
    // Out of the region's attackers before anyone hears of the death.
    if (auto* pool = EnemySettings().EnemiesPool) transform().SetParent(pool, true);
    for (auto* body : ragdollBodies)
        if (body) body->isKinematic = false;
    if (hitpointsBar) hitpointsBar->gameObject().SetActive(false);
    ChangeMaterial(deadMaterial);
    if (follower) {
        follower->StopFollowing();
        follower->SetEnabled(false);
    }
    if (extraDeathFx != DeathFxType::None) PlayExtraDeathFx();

    // Set before the event, so listeners already see a dead enemy and cannot start an attack or an
    // effect on it.
    isDead = true;
    diedAs.Reset(this);
    RestWhileIdle();
    OnDeadSignal.Invoke(source);
    // A running animator would keep posing the limbs against the ragdoll.
    if (animator) animator->SetEnabled(false);

    if (deadSequence.IsActive()) Debugger::LogError("DOUBLE DEATH!!");
    StartDeadSequence();
}

void BaseEnemyView::StartDeadSequence() {
    // Without a fall, the height at which the enemy stands serves as the ground.
    BuildDeadSequence(0.f, transform().position().y);
}

// Builds the corpse's time line: optional fall, time for physics to settle, a rest, then sinking.
// With the ground at 0 and a hiding height of 2, it sinks to -2.
void BaseEnemyView::BuildDeadSequence(float fallTime, float groundY) {
    deadSequence.Kill();
    const auto& o = EnemySettings();
    const float hiddenY = groundY - o.DeathHidingHeight;
    auto dead = tween::MoveAndLook::Create(transform());
    dead.SetLink(*this);
    if (fallTime > 0.f) dead.AppendMoveY(groundY, fallTime, tween::Ease::InQuad);
    dead.AppendInterval(o.DeathPhysicsReactingTime);
    dead.AppendCallback([this] { SetLayer("DeadEnemy"); });
    dead.AppendInterval(o.DeathDelay);
    // Physics must let go of the bodies before the sinking starts, or they would not simply follow
    // the enemy down. This also switches off the limbs' colliders.
    dead.AppendCallback([this] { SetKinematic(); });
    dead.AppendMoveY(hiddenY, o.DeathHidingTime);
    dead.AppendCallback([this] {
        // An enemy that took its values from a fake is destroyed rather than pooled, since Reset
        // would not give the next user the old values back.
        if (isInitedFromFake) {
            gameObject().SetActive(false);
            engine::GameObject* self = &gameObject();
            // The link ties the call to the object, so the raw pointer is not used if the object
            // goes earlier.
            tween::DelayedCall(
                1.f, [self] { engine::Destroy(self); }, false)
                .SetLink(*self);
            return;
        }
        if (enemiesPool) {
            auto it = enemiesPool->Pools.find(type);
            if (it != enemiesPool->Pools.end()) {
                it->second.Return(this);
                return;
            }
        }
        Debugger::LogError("BaseEnemyView -> ProcessDeath -> No pool for the enemy type " +
                           std::to_string(static_cast<int>(type)));
        engine::Destroy(&gameObject());
    });
    deadSequence = dead;
}

// Plays under the effect container, or under the enemy itself if there is none. Whatever remains
// in the container is removed by the next Reset.
void BaseEnemyView::PlayExtraDeathFx() {
    if (!prefabs) return;
    auto* parent = damageEffectContainer ? &damageEffectContainer->gameObject() : &gameObject();
    auto* fx = prefabs->LoadPrefab(extraDeathFx).Instantiate(parent);
    if (!fx) return;
    fx->transform().SetLocalPosition(glm::vec3(0.f));
    if (auto* effect = fx->GetComponent<BaseFx>()) effect->PlayAndDestroyOnFinish();
}

void BaseEnemyView::PlaySpawnFx() {
    if (spawnFx == SpawnFxType::None) return;
    // A static function with the view as parameter, because a coroutine keeps its parameters in
    // its own frame, whereas the captures of a temporary lambda would be gone after the first
    // wait.
    struct Runner {
        static engine::Routine Run(BaseEnemyView* view) {
            co_await engine::EndOfFrame{};
            // Tested again because spawnFx can change during the wait for the frame's end.
            if (!view->prefabs || view->spawnFx == SpawnFxType::None) co_return;
            auto* parent = view->damageEffectContainer ? &view->damageEffectContainer->gameObject()
                                                       : &view->gameObject();
            auto* fx = view->prefabs->LoadPrefab(view->spawnFx).Instantiate(parent);
            if (!fx) co_return;
            fx->transform().SetLocalPosition(glm::vec3(0.f));
            if (auto* effect = fx->GetComponent<BaseFx>()) effect->PlayAndDestroyOnFinish();
        }
    };
    StartCoroutine(Runner::Run(this));
}

void BaseEnemyView::CreateUniqueSoundId() {
    const char* sound = UniqueSoundOf(type);
    if (sound && sounds) soundId = sounds->CreateUniqueSoundId(sound, gameObject());
}

void BaseEnemyView::PlayUniqueSound() {
    if (sounds) sounds->PlayById(soundId);
}

void BaseEnemyView::StopUniqueSound() {
    if (sounds) sounds->StopById(soundId);
}

void BaseEnemyView::OnViewDestroy() {
    // The looping sound's source goes with its enemy.
    if (sounds && IsRegistered()) sounds->ReleaseById(soundId); // the context may be gone first
    // Forgets the released id, so a later play or stop cannot name it.
    soundId = BattleSounds::NoSound;
}

void BaseEnemyView::InitFromFakeEnemy(FakeEnemy& fake) {
    auto& placed = fake.transform();
    transform().SetPosition(placed.position());
    transform().SetRotation(placed.rotation());
    if (fake.Animator && animator) {
        const auto state = fake.Animator->GetCurrentAnimatorStateInfo(0);
        // Starting at the same point of the same state keeps the swap from showing as a jump.
        animator->Play(state.shortNameHash, 0, state.normalizedTime);
    }
    if (!fake.OverrideValues) return;
    isInitedFromFake = true;
    hitPoints = fake.HitPoints;
    xpPoints = fake.XpPoints;
    damageAmount = fake.DamageAmount;
    damageHitRadius = fake.DamageHitRadius;
    rewardAmount = fake.RewardAmount;
    hardDropChances = fake.HardDropChances;
    minMaxHardAmounts = fake.MinMaxHardAmount;
    attackDistance = fake.AttackDistance;
    playerAttackDamage = fake.PlayerAttackDamage;
    minMaxMovingSpeed = fake.MinMaxMovingSpeed;
    unfollowDistance = fake.UnfollowDistance;
    // Before Init nothing is needed, as its Reset computes the stats. Afterwards they would still
    // come from the old values, so they are computed again, at full hit points.
    if (isInited) ApplyRegionStats();
}
