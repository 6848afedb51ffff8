// The scenes of the hero's upgrade popup and the new weapon popup, and the weapon card's template
// ("Prefabs/UI/WeaponPanel"), laid out in code on a screen canvas.
#pragma once
namespace engine {
class Scene;
}

void BuildUpgradePlayerPopupScene(engine::Scene& scene);
void BuildNewWeaponPopupScene(engine::Scene& scene);
void RegisterWeaponPanelTemplate();
