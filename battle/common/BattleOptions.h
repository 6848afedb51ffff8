// The option values the enemies, effects and spawn commands read, gathered in one injectable record.
// The scene builder copies them from the option components (enemy and common options); tests fill them
// directly. Defaults keep a bare scene playable.
#pragma once

namespace engine {
class Transform;
}
namespace spline {
class SplinePath;
}

struct BattleOptions {
    // Enemy options.
    spline::SplinePath* EnemyPath = nullptr;  // the shared road to the camp
    engine::Transform* EnemiesPool = nullptr; // parents pooled and dying enemies
    float LookAtTime = 0.2f;
    float BurningDamage = 1.f;
    float BurningDelay = 0.5f;
    float DeathPhysicsReactingTime = 0.5f;
    float DeathDelay = 1.f;
    float DeathHidingTime = 1.f;
    float DeathHidingHeight = 2.f;
    float AttackedHelpingRadius = 6.f;
    float SpawnScalingTime = 0.3f;
    float CurrencyPositionY = 0.f;

    // Common options.
    engine::Transform* PlayerTransform = nullptr; // the hero's transform
    engine::Transform* FxPoolContainer = nullptr;
    engine::Transform* CurrenciesContainer = nullptr;
    engine::Transform* BulletsContainer = nullptr;
};
