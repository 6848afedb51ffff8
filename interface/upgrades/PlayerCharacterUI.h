// The hero's preview on the upgrade screen: the items of his stage, the selected weapon in his hands,
// the flag on his back once he owns a skin, and the animations and effects of an upgrade.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
} // namespace engine

struct WeaponObjectInfo {
    std::string Id;
    engine::GameObject* Object = nullptr;
};

class PlayerCharacterUI : public engine::Component {
public:
    // Scene data.
    engine::GameObject* wearingObjects = nullptr; // its children: the stage items, in order
    std::vector<WeaponObjectInfo> weaponObjects;
    engine::GameObject* defaultBackItem = nullptr;
    engine::GameObject* flagBackItem = nullptr;
    engine::Animator* animator = nullptr;
    engine::ParticleSystem* upgradeFx = nullptr;
    engine::ParticleSystem* weaponUpgradeFx = nullptr;

    void Awake() override;
    // Items 0..stage-1 on, the others off; the weapon of `weaponId` alone in his hands.
    void UpdateLook(int stage, const std::string& weaponId, bool withFlag);
    void WeaponChangeAnimation();
    void WeaponUpgradeAnimation();
    void ShowPlayerUpgradeFx();
    void ShowWeaponUpgradeFx();

private:
    static void PlayFx(engine::ParticleSystem* fx);
    int drawHash = 0;
    int upgradeHash = 0;
};
