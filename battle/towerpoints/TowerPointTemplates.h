// Builds tower points as the map and the camp place them: the pad with its build trigger and buy circle,
// the upgrade button in front with its trigger, the fill disc, the coin texts and the tower container.
// Also registers the two camp point templates and the upgrade flash.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "core/balance/BalanceRecords.h"

namespace engine {
class GameObject;
}
class BaseTowerPointView;

// A region's point, active, at `position` (world) under `parent`.
BaseTowerPointView& BuildTowerPoint(engine::GameObject* parent, glm::vec3 position,
                                    std::vector<TowerUpgradingStageInfo> stages, int sellPrice);
void RegisterTowerPointTemplates();
void RegisterTowerUpgradeFxTemplate();
