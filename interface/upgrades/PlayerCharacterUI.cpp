/*
 * Switches the preview's scene objects on and off and starts its animations and particle effects.
 * The animation triggers use hashes computed in Awake, so Awake has to run first. A scene
 * reference left null just skips its part.
 */
#include "interface/upgrades/PlayerCharacterUI.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"

void PlayerCharacterUI::Awake() {
    drawHash = engine::Animator::StringToHash("Draw");
    upgradeHash = engine::Animator::StringToHash("Upgrade");
}

void PlayerCharacterUI::UpdateLook(int stage, const std::string& weaponId, bool withFlag) {
    if (wearingObjects) {
        int i = 0;
        // Stage 0 turns all items off; a stage past the number of children turns them all on.
        for (auto& item : wearingObjects->children())
            item->SetActive(i++ < stage);
    }
    // False leaves the back items alone, so this method never takes the flag off again.
    if (withFlag) {
        if (defaultBackItem) defaultBackItem->SetActive(false);
        if (flagBackItem) flagBackItem->SetActive(true);
    }
    for (auto& weapon : weaponObjects)
        if (weapon.Object) weapon.Object->SetActive(weapon.Id == weaponId);
}

void PlayerCharacterUI::WeaponChangeAnimation() {
    if (animator) animator->SetTrigger(drawHash, "Draw");
}

void PlayerCharacterUI::WeaponUpgradeAnimation() {
    if (animator) animator->SetTrigger(upgradeHash, "Upgrade");
}

void PlayerCharacterUI::ShowPlayerUpgradeFx() {
    PlayFx(upgradeFx);
}
void PlayerCharacterUI::ShowWeaponUpgradeFx() {
    PlayFx(weaponUpgradeFx);
}

void PlayerCharacterUI::PlayFx(engine::ParticleSystem* fx) {
    if (!fx) return;
    // The effect's object may be inactive in the scene, so it is turned on before playing.
    fx->gameObject().SetActive(true);
    fx->Play(true);
}
