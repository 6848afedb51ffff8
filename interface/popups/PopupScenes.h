// The popup dialogs' scenes, each built in code on a screen canvas above the game's HUD.
#pragma once
namespace engine {
class Scene;
}

void BuildStateLosePopupScene(engine::Scene& scene);
void BuildStateWinPopupScene(engine::Scene& scene);
void BuildPausePopupScene(engine::Scene& scene);
void BuildAvoidCollisionPopupScene(engine::Scene& scene);
void BuildNoConnectionPopupScene(engine::Scene& scene);
void BuildTowerBuyPopupScene(engine::Scene& scene);
// Registers every popup scene under its popup type's name.
void RegisterPopupScenes();
