// Puts the drone's state into its animator's parameters: its speed, and whether it attacks or sits.
#pragma once
#include "engine/Component.h"

namespace engine {
class Animator;
}

class OrnelAnimator : public engine::Component {
public:
    engine::Animator* animator = nullptr; // editor-set

    int SpeedHash = 0;
    int IsAttackingHash = 0;
    int IsSittingHash = 0;

    void Awake() override { SetHashes(); }
    void SetHashes();

    void SetAttacking(bool value);
    void SetSitting(bool value);
    void UpdateSpeed(float value);
};
