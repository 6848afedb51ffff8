// The tower kinds that hurt every enemy inside a cone before the gun instead of firing bullets: the flame
// tower (burning), the freeze tower (slowing) and the acid tower (a spray that lasts its shooting time).
// Their reloads ignore the game speed. Each drives a looping sound of its own by its own id.
#pragma once
#include <vector>

#include "battle/towers/BaseTowerMediator.h"
#include "battle/towers/BaseTowerView.h"
#include "engine/SmallBlocks.h"
#include "core/types/DamageEffectType.h"

namespace engine {
class ParticleSystem;
}

class ConeTowerView : public BaseTowerView {
public:
    static constexpr int NoSound = -1;

    int SoundId = NoSound;
    engine::small_blocks::Vector<engine::Handle<IEnemy>> damagedEnemies;
    bool playingSound = false;

    void Update() override;
    // Fills `damagedEnemies` with the enemies in range whose direction from the gun lies within
    // `DamageRangeAngles` degrees of the gun's forward.
    void CollectConeEnemies();
    bool ConeReloadPassed() const;
    // The looping sound's id is set by the mediator; the view frees it when it goes.
    void SetSound(int id) { SoundId = id; }

protected:
    bool FiresBullets() const override { return false; }
    void OnHide() override;
    void OnViewDestroy() override;
    void PlaySound();
    void StopSound();
    // Damage and the lasting effect for each enemy of the cone.
    void HitCone(float damage, DamageEffectType effect, float effectAmount);
    static void PlayParticle(engine::ParticleSystem* particle);
};

class FlameTowerView : public ConeTowerView {
public:
    engine::ParticleSystem* fireParticle = nullptr; // editor-set
    void ProcessShoot() override;
};

class FreezeTowerView : public ConeTowerView {
public:
    static constexpr float SlowingAmount = 0.5f;
    engine::ParticleSystem* freezeParticle = nullptr; // editor-set
    void ProcessShoot() override;
};

class AcidTowerView : public ConeTowerView {
public:
    engine::ParticleSystem* acidParticle = nullptr; // editor-set
    bool shooting = false;
    float timeOfStartShooting = 0.f; // game time at which the running spray ends
    // Spray hits since the tower was built (each frame of a spray hits every enemy of the cone once).
    int SprayFrames() const { return sprayFrames; }

    void ProcessShoot() override;
    void Update() override;

protected:
    void OnHide() override;

private:
    int sprayFrames = 0;
};

// Creates the tower's looping sound and hands its id to the view.
class ConeTowerMediator : public BaseTowerMediator {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;

protected:
    BattleSounds* sounds = nullptr;
};

class FlameTowerMediator : public ConeTowerMediator {};
class FreezeTowerMediator : public ConeTowerMediator {};
class AcidTowerMediator : public ConeTowerMediator {};
