/*
 * Passes the hero's state to his animator through hashed parameter names. Awake works out the
 * hashes, so it has to run before the setters are of use. Without an animator the setters do
 * nothing and the moving state counts as not playing.
 */
#include "battle/player/PlayerCharacterAnimator.h"

#include "engine/anim/Animator.h"

void PlayerCharacterAnimator::Awake() {
    DirectionXHash = engine::Animator::StringToHash("Direction_X");
    DirectionZHash = engine::Animator::StringToHash("Direction_Z");
    SpeedHash = engine::Animator::StringToHash("Speed");
    IsFiringHash = engine::Animator::StringToHash("IsFiring");
    IsDeadHash = engine::Animator::StringToHash("IsDead");
}

void PlayerCharacterAnimator::SetFiring(bool value) {
    if (animator) animator->SetBool(IsFiringHash, value, "IsFiring");
}

void PlayerCharacterAnimator::SetAlive() {
    if (!animator) return;
    animator->SetBool(IsDeadHash, false, "IsDead");
    // Layer 0 and time 0: the state starts over rather than going on from where it was.
    animator->Play(MovingStateName, 0, 0.f);
}

void PlayerCharacterAnimator::SetDead(bool value) {
    if (animator) animator->SetBool(IsDeadHash, value, "IsDead");
}

void PlayerCharacterAnimator::UpdateDirection(const glm::vec3& direction) {
    if (!animator) return;
    animator->SetFloat(DirectionXHash, direction.x, "Direction_X");
    animator->SetFloat(DirectionZHash, direction.z, "Direction_Z");
}

void PlayerCharacterAnimator::UpdateSpeed(float value) {
    if (animator) animator->SetFloat(SpeedHash, value, "Speed");
}

bool PlayerCharacterAnimator::IsMovingStatePlaying() const {
    // The view holds its fire while this is true.
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(MovingStateName);
}
