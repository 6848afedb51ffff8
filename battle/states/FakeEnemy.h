// An enemy placed in a region in advance: it only stands there until the attack starts, when a real enemy
// of its type takes its place (and, with OverrideValues, its values).
#pragma once
#include "core/prefabs/EnemyType.h"
#include "core/services/MinMax.h"
#include "engine/Component.h"

namespace engine {
class Animator;
}

class FakeEnemy : public engine::Component {
public:
    EnemyType Type = EnemyType::Default;
    bool OverrideValues = false;
    engine::Animator* Animator = nullptr;
    float HitPoints = 0.f;
    float XpPoints = 0.f;
    float DamageAmount = 0.f;
    float DamageHitRadius = 0.f;
    int RewardAmount = 0;
    float HardDropChances = 0.05f;
    MinMax<int> MinMaxHardAmount{0, 3};
    float AttackDistance = 0.f;
    float PlayerAttackDamage = 0.f;
    MinMaxFloat MinMaxMovingSpeed;
    float UnfollowDistance = 0.f;
};
