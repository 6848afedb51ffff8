// Builds the player's camp as the main scene places it: the body that enemies hit, a trigger over it and
// the road's end, the pay pad in front with its repair and upgrade icons and fill disc, the hit-point
// bar, the coin and level texts, and the places of the camp's tower points.
#pragma once
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}
class PlayerCampView;

// Active, at `position` (world) under `parent`.
PlayerCampView& BuildCamp(engine::GameObject* parent, glm::vec3 position);
