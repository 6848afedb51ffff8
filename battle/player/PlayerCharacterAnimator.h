// Puts the hero's state into his animator's parameters: direction, speed, firing and dead, and tells
// whether the moving tree (the state in which he does not fire yet) is playing.
#pragma once
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {
class Animator;
}

class PlayerCharacterAnimator : public engine::Component {
public:
    static constexpr const char* MovingStateName = "MovingTree";

    engine::Animator* animator = nullptr; // editor-set

    int DirectionXHash = 0;
    int DirectionZHash = 0;
    int SpeedHash = 0;
    int IsFiringHash = 0;
    int IsDeadHash = 0;

    void Awake() override;

    void SetFiring(bool value);
    // Not dead, and the moving tree from its start.
    void SetAlive();
    void SetDead(bool value);
    void UpdateDirection(const glm::vec3& direction);
    void UpdateSpeed(float value);
    bool IsMovingStatePlaying() const;
};
