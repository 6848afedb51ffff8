/*
 * Builds the objects a canvas interface starts from: a root with a canvas and its scaler, and
 * objects that carry a rectangle of a given size.
 */
#include "engine/ui/UiObject.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* CreateCanvas(std::string name, int sortingOrder, glm::vec2 referenceResolution,
                         float matchWidthOrHeight) {
    auto* o = GameObject::Create(std::move(name));
    o->AddComponent<RectTransform>();
    auto& canvas = o->AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = o->AddComponent<CanvasScaler>();
    scaler.referenceResolution = referenceResolution;
    scaler.matchWidthOrHeight = matchWidthOrHeight;
    return o;
}

GameObject* CreateUiObject(std::string name, GameObject* parent, glm::vec2 size) {
    auto* o = GameObject::Create(std::move(name), parent);
    o->AddComponent<RectTransform>().sizeDelta = size;
    return o;
}

// Adds a RectTransform when the object has none, so the call may change the object; a later call
// then finds the one added here.
RectTransform& RectOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

} // namespace engine::ui
