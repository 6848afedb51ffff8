/*
 * Binds the enemy tuning into the context and loads its numbers from the "EnemyOptions" section.
 */
#include "core/options/EnemyOptions.h"

#include "di/Injector.h"

using json::Field;

void EnemyOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<EnemyOptions>(*this);
}

// Each key is read on its own, so a partial section changes just what it names. The scene
// references EnemyPath and EnemiesPool have no key here.
void EnemyOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    Field(s, "SpawnScalingTime", SpawnScalingTime, r);
    Field(s, "CurrencyPositionY", CurrencyPositionY, r);
    Field(s, "LookAtTime", LookAtTime, r);
    Field(s, "SpawnRate", SpawnRate, r);
    Field(s, "BurningDamage", BurningDamage, r);
    Field(s, "BurningDelay", BurningDelay, r);
    Field(s, "AttackedHelpingRadius", AttackedHelpingRadius, r);
    Field(s, "DeathDelay", DeathDelay, r);
    Field(s, "DeathPhysicsReactingTime", DeathPhysicsReactingTime, r);
    Field(s, "DeathHidingTime", DeathHidingTime, r);
    Field(s, "DeathHidingHeight", DeathHidingHeight, r);
}
