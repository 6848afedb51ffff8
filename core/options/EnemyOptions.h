// Tuning of enemies, barracks and their spawning.
#pragma once
#include "core/options/BaseOptions.h"

namespace engine {
class Transform;
}
namespace spline {
class SplinePath;
}

class EnemyOptions : public BaseOptions {
public:
    // The tuning numbers start at zero, and ReadSceneData replaces those its section names; a key
    // left out of the data therefore leaves a zero in play.
    float SpawnScalingTime = 0.f;
    float CurrencyPositionY = 0.f;
    float LookAtTime = 0.f;
    float SpawnRate = 0.f;
    float BurningDamage = 0.f;
    float BurningDelay = 0.f;
    float AttackedHelpingRadius = 0.f;
    float DeathDelay = 0.f;
    float DeathPhysicsReactingTime = 0.f;
    float DeathHidingTime = 0.f;
    float DeathHidingHeight = 0.f;
    // Plain pointers to scene objects, null until assigned from outside; this class neither reads
    // them from JSON nor deletes them.
    spline::SplinePath* EnemyPath = nullptr;
    engine::Transform* EnemiesPool = nullptr;

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "EnemyOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;
};
