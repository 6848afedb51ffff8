// Builds the in-world hit-point bar as the enemy, hero and camp templates carry it: a small world-space
// canvas with a slider and its fill, red when empty through yellow to green when full.
#pragma once

namespace engine {
class GameObject;
}
class HitpointsBar;

HitpointsBar& BuildHitpointsBar(engine::GameObject& owner, float height);
