// The capture flag of an enemy region (a scene component, not a view). Locked while the region still has
// attackers; once allowed, the hero standing in its capture circle lowers the enemy flag and raises the
// player's. It also hands out the points where flag defenders stand.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
class SphereCollider;
class Renderer;
} // namespace engine

class StateFlag : public engine::Component {
public:
    // Editor data.
    std::vector<engine::Transform*> enemyPoints; // defence points, each handed out once
    engine::Transform* topFlagPoint = nullptr;
    engine::Transform* bottomFlagPoint = nullptr;
    engine::Transform* flagTransform = nullptr; // the moving cloth
    engine::GameObject* enemyFlag = nullptr;
    engine::GameObject* playerFlag = nullptr;
    engine::SphereCollider* capturingSphere = nullptr; // the trigger collider of the capture circle
    engine::Renderer* capturingSprite = nullptr;       // the circle drawn on the ground
    engine::GameObject* ringAnimation = nullptr;
    float capturingSpeedEnemyFlag = 1.f; // world units per second
    float capturingSpeedPlayerFlag = 1.f;
    float fadingTime = 0.3f;
    float fadingValue = 1.f; // the sprite's alpha while capturing is allowed

    // The enemy flag is down: the region is won from this moment.
    engine::Event<> OnFlagCaptured;
    engine::Event<> OnStartCapturingFlag;
    // The moving flag is back at the top (raised, or returned after the hero left).
    engine::Event<> OnFlagUp;

    void Awake() override;
    void OnDestroy() override;

    void SetCapturingAllowed(bool allowed);
    bool IsCapturingAllowed() const { return capturingAllowed; }
    glm::vec3 GetEnemyDefencePoint();
    // The captured look at once, for a region restored as won.
    void SetCaptured();
    void StartCapturingSequence();
    void StartUncapturingSequence();
    bool IsCaptured() const { return isCaptured; }
    // The circle's current alpha.
    float CapturingSpriteAlpha() const { return spriteAlpha; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool isCaptured = false;
    bool capturingAllowed = false;
    float spriteAlpha = 0.f;
    tween::Sequence capturingSequence;
    tween::Sequence uncapturingSequence;
    tween::Tweener fadingTweener;
};
