// A named object in a scene: tag, layer, active flag, a transform, ordered children and components.
// Created with GameObject::Create; destroyed with Destroy (carried out at the end of the frame).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ObjectName.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class Engine;
class GameObject;

// Children and components: short lists made and dropped with their objects, kept in small blocks. An
// object owns its children (it deletes them as it goes) through plain pointers: a pooled object leaving
// a container of hundreds moves the ones behind it up by a block copy rather than one owner at a time.
using ChildObjects = std::vector<GameObject*, small_blocks::Allocator<GameObject*>>;
using ComponentList = std::vector<std::unique_ptr<Component>, small_blocks::Allocator<std::unique_ptr<Component>>>;

class GameObject : public Trackable {
public:
    // Under `parent`, or at the root of the scene being built (else the active scene).
    static GameObject* Create(std::string_view name = "GameObject", GameObject* parent = nullptr, bool active = true);
    ~GameObject() override;

    const std::string& name() const { return objectName.str(); }
    void SetName(std::string_view value) { objectName = ObjectName(value); }
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyQueued; }

    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }
    GameObject* parent() const { return parentObject; }
    const ChildObjects& children() const { return childObjects; }
    Scene* scene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        static_cast<Component&>(ref).workFlags = WorkOf<T>();
        static_cast<Component&>(ref).classId = detail::ComponentClassId<T>();
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Calls fn(T&) for each live component of type T, in order, without building a list; fn returns
    // false to stop. The components must not be added or removed meanwhile.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = ComponentAs<T>(c.get()))
                    if (!fn(*t)) return;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : childObjects)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (auto* o = this; o; o = o->parentObject)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const ComponentList& GetAllComponents() const { return components; }

    // Its components' handles read empty too.
    void InvalidateHandles() override;

    // The first active object with this name in any loaded scene.
    static GameObject* Find(std::string_view name);
    // A descendant (any depth) with this name, active or not.
    GameObject* FindInChildren(std::string_view name);

private:
    friend class Transform;
    friend class Engine;
    friend class SceneManager;
    explicit GameObject(std::string_view name);
    void Kill();
    // Its components' records repeat its own life and generation (see Lifetime).
    void CopyStateToComponents();
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool nowActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (auto& child : childObjects) child->CollectInChildren<T>(out, includeInactive);
    }

    ObjectName objectName; // shared with every object of the same name
    bool active = true;
    bool destroyQueued = false;
    Transform ownTransform{*this};
    GameObject* parentObject = nullptr;
    Scene* rootScene = nullptr; // set on root objects only
    ChildObjects childObjects;
    ComponentList components;
    int triggerListeners = 0; // components that hear trigger contacts

public:
    bool HasTriggerListeners() const { return triggerListeners > 0; }
};

// Free functions, as game code calls them: destruction is deferred to the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object alive across single scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
