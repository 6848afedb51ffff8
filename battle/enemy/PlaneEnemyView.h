// The plane: instead of walking the road it loops bombing runs over the camp at a height of its own, one
// bomb a loop, banking into its flight direction; shot down, it falls to the ground.
#pragma once
#include <glm/vec3.hpp>

#include "battle/enemy/BaseEnemyMediator.h"
#include "battle/enemy/BaseEnemyView.h"
#include "core/prefabs/BulletType.h"

struct SpawnBulletSignal;

class PlaneEnemyView : public BaseEnemyView {
public:
    // Editor-set.
    MinMaxFloat minMaxFlyingSpeed{6.f, 8.f};  // world units per second
    MinMaxFloat minMaxFlyingHeight{4.5f, 5.5f}; // world height of the run
    float rotationSpeed = 3.f;                // radians per second
    BulletType bulletType = BulletType::PlaneBomb_0;
    engine::Transform* attackDirection = nullptr; // the bomb's fire point and direction

    void Inject(di::Injector& in) override;
    void StartAttackCamp(const glm::vec3& attackPoint, float splineOffsetX, float delay, bool withInvis) override;
    void Update() override;
    void ProcessDeath(DamageSourceType source) override;

    int BombsDropped() const { return bombsDropped; }
    const glm::vec3& DefaultPosition() const { return defaultPosition; }

protected:
    void StartDeadSequence() override;
    bool UpdateRestsWhileIdle() const override { return false; } // it flies its runs in Update

private:
    void DropBomb(const glm::vec3& overCamp);

    glm::vec3 defaultPosition{0.f};
    glm::vec3 previousPosition{0.f};
    SpawnBulletSignal* spawnBullet = nullptr;
    int bombsDropped = 0;
};

class PlaneEnemyMediator : public BaseEnemyMediator {};
