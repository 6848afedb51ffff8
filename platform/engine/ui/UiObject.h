// Builders' shortcuts: a canvas object (with its rect and scaler) and a canvas element object.
#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

// A screen canvas at the root of the scene being built, scaled from `referenceResolution`.
GameObject* CreateCanvas(std::string name, int sortingOrder = 0,
                         glm::vec2 referenceResolution = {1080.f, 1920.f}, float matchWidthOrHeight = 0.f);
// An element under `parent` with a RectTransform of the given size (anchors and pivot centred).
GameObject* CreateUiObject(std::string name, GameObject* parent, glm::vec2 size = {100.f, 100.f});
RectTransform& RectOf(GameObject& object); // its RectTransform, added when missing

} // namespace engine::ui
