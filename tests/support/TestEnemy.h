// A scriptable enemy for battle tests: its flags and path progress are plain fields, and it records the
// damage, effects and orders it receives.
#pragma once
#include <vector>

#include "support/StubEnemy.h"

struct TestEnemy : StubEnemy {
    bool dead = false;
    bool attacking = true;
    bool attackingCamp = false;
    bool invisible = false;
    double splinePosition = -static_cast<double>(FLT_MAX);
    float hitPoints = 100.f;

    struct Hit {
        float amount;
        DamageSourceType source;
        glm::vec3 from{0.f}; // where the blow came from (its transform's position then)
    };
    std::vector<Hit> hits;
    std::vector<DamageEffectType> effects;
    int attackPlayerOrders = 0;
    int followOrders = 0;

    bool IsDead() const override { return dead; }
    bool IsAttacking() const override { return attacking; }
    bool IsAttackingCamp() const override { return attackingCamp; }
    bool IsInited() const override { return true; }
    bool IsInvisible() const override { return invisible; }
    double SplinePosition() const override { return splinePosition; }
    void AttackPlayer() override { ++attackPlayerOrders; }
    void StartFollowPlayer(engine::Transform&) override { ++followOrders; }
    void ApplyDamage(float amount, engine::Transform& damagePosition, DamageSourceType source) override {
        hits.push_back({amount, source, damagePosition.position()});
        hitPoints -= amount;
        if (hitPoints <= 0.f) dead = true;
    }
    void ApplyEffect(DamageEffectType type, float, float) override { effects.push_back(type); }

    float DamageTaken() const {
        float sum = 0.f;
        for (const auto& h : hits)
            sum += h.amount;
        return sum;
    }
};

// A test enemy on its own scene object at a position.
inline TestEnemy& MakeTestEnemy(glm::vec3 position, const char* name = "Enemy") {
    auto* object = engine::GameObject::Create(name);
    object->transform().SetPosition(position);
    return object->AddComponent<TestEnemy>();
}
