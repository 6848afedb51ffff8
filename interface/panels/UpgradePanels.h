// Builds the camp and tower upgrade panels under `parent` (the HUD), both closed.
#pragma once

namespace engine {
class GameObject;
}

void BuildUpgradePanels(engine::GameObject& parent);
