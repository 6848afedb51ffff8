// Fades and locks a whole branch of the canvas: alpha multiplies down the tree, interactable and
// ray-cast blocking are ANDed down it (a group with ignoreParentGroups stops the walk).
#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the groups above (and on) an object say about it.
float GroupAlpha(const GameObject& object);
bool GroupInteractable(const GameObject& object);
bool GroupBlocksRaycasts(const GameObject& object);

} // namespace engine::ui
