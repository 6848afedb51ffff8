/*
 * Turns the parameter names into hashes once, in Awake, and passes those with each change; a
 * setter used earlier would send hash 0. Without an animator the setters do nothing.
 */
#include "battle/drone/OrnelAnimator.h"

#include "engine/anim/Animator.h"

void OrnelAnimator::SetHashes() {
    SpeedHash = engine::Animator::StringToHash("Speed");
    IsAttackingHash = engine::Animator::StringToHash("IsAttacking");
    IsSittingHash = engine::Animator::StringToHash("IsSitting");
}

void OrnelAnimator::SetAttacking(bool value) {
    if (animator) animator->SetBool(IsAttackingHash, value, "IsAttacking");
}

void OrnelAnimator::SetSitting(bool value) {
    if (animator) animator->SetBool(IsSittingHash, value, "IsSitting");
}

void OrnelAnimator::UpdateSpeed(float value) {
    if (animator) animator->SetFloat(SpeedHash, value, "Speed");
}
