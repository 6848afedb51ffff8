// Shared steps of the game's pools: making an object from a template under a container, taking the
// component the pool hands out, and waking and putting to sleep a pooled object.
#pragma once
#include <concepts>
#include <string>
#include <string_view>

#include "core/debug/Debugger.h"
#include "core/prefabs/EnumHelper.h"
#include "core/prefabs/PrefabsManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace pooled {

// The scene object that carries a pooled component (null for null). Interfaces that hand out their
// object's transform (bullets, effects) reach it through that: a cross cast costs more than the rest
// of a take or return.
template <class T> engine::GameObject* ObjectOf(T* item) {
    if (!item) return nullptr;
    if constexpr (std::is_base_of_v<engine::GameObject, T>) {
        return item;
    } else if constexpr (requires {
                             { item->Transform() } -> std::same_as<engine::Transform&>;
                         }) {
        return &item->Transform().gameObject();
    } else {
        auto* component = dynamic_cast<engine::Component*>(item);
        return component ? &component->gameObject() : nullptr;
    }
}

// A new object from the value's template, under the container; null (logged by the registry) without one.
template <class E>
engine::GameObject* Instantiate(PrefabsManager* prefabs, E value, engine::Transform* container) {
    if (!prefabs) return nullptr;
    return prefabs->InstantiatePrefab(value, container ? &container->gameObject() : nullptr);
}

// The component the pool hands out; an object without one is an error of the template data and is
// dropped again (the error names the value's template path, worked out only then).
template <class T, class E> T* TakeComponent(engine::GameObject* object, std::string_view pool, E value) {
    if (!object) return nullptr;
    if (auto* item = object->GetComponent<T>()) return item;
    Debugger::LogError(std::string(pool) + " -> CreatePooledItem -> Template has no pooled component: " +
                       EnumHelper::ToDescription(value));
    engine::Destroy(object);
    return nullptr;
}

inline void Wake(engine::GameObject* object) {
    if (object) object->SetActive(true);
}

// Deactivates the object under its container. Handles taken while it was in use read empty from now on.
inline void Sleep(engine::GameObject* object, engine::Transform* container) {
    if (!object) return;
    object->InvalidateHandles();
    object->SetActive(false);
    if (container) object->transform().SetParent(container);
}

inline void DestroyNow(engine::GameObject* object) {
    if (object) engine::Destroy(object);
}

} // namespace pooled
