/*
 * Plays an animator state by a hash worked out once on waking.
 */
#include "battle/fx/EarnCoinFx.h"

#include "engine/anim/Animator.h"

void EarnCoinFx::Awake() {
    scoreHash = engine::Animator::StringToHash("Score");
}

void EarnCoinFx::Play() {
    if (animator) animator->Play(scoreHash);
}
