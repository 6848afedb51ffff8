// Builds the info panel a tower point carries: a small world-space card over the point, on a holder that
// turns to the camera.
#pragma once

namespace engine {
class GameObject;
}
class TowerInfoPanel;

TowerInfoPanel& BuildTowerInfoPanel(engine::GameObject& point, float height);
