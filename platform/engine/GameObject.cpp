/*
 * Builds the object tree and runs component call-backs when an object's effective active state
 * changes. An object hangs either in its parent's child list or in a scene's roots, and counts as
 * active only if it and all its ancestors are. SetActive hands a change of that state to
 * PropagateActive, which goes through components and then children, while Attach brings up a
 * single new component. Life and generation change on the object first and are then copied into
 * its components' records, which are all that component handles read.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(std::string_view name) : objectName(name) {}

GameObject::~GameObject() {
    // The record must read dead before it is copied, and the copy needs the component list, which
    // is gone by the time the base destructor runs.
    MarkDead();
    CopyStateToComponents();
    // Children and components go with us; the engine has already called their call-backs.
    for (GameObject* child : childObjects) delete child;
    childObjects.clear();
    components.clear();
}

void GameObject::Kill() {
    MarkDead();
    CopyStateToComponents();
}

void GameObject::InvalidateHandles() {
    // The base raises the object's generation, and the copy passes it on: after a step from 3 to
    // 4, component handles taken at 3 read empty too.
    Trackable::InvalidateHandles();
    CopyStateToComponents();
}

void GameObject::CopyStateToComponents() {
    for (auto& c : components) CopyStateTo(*c->GetLifetime());
}

GameObject* GameObject::Create(std::string_view name, GameObject* parent, bool active) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* object = owned.get();
    object->active = active;
    if (parent) {
        object->parentObject = parent;
        object->ownTransform.parentTransform = &parent->ownTransform;
        // The pointer is released only after the list has taken it, so a failed growth still frees
        // the object.
        parent->childObjects.push_back(owned.get());
        owned.release();
    } else {
        Scene* scene = Engine::Current().Scenes().SceneForNewObjects();
        object->rootScene = scene;
        scene->roots.push_back(std::move(owned));
    }
    return object;
}

bool GameObject::activeInHierarchy() const {
    for (auto* o = this; o; o = o->parentObject)
        if (!o->active) return false;
    return true;
}

Scene* GameObject::scene() const {
    auto* o = this;
    while (o->parentObject) o = o->parentObject;
    return o->rootScene;
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    // Under an inactive parent both readings are false, so only the flag changes and no call-back
    // runs until the parent comes up.
    const bool before = activeInHierarchy();
    active = value;
    const bool after = activeInHierarchy();
    if (before != after) PropagateActive(after);
}

void GameObject::PropagateActive(bool nowActive) {
    if (destroyQueued && nowActive) return;
    // Index loops: call-backs may add components or children.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyed) continue;
        if (nowActive) {
            if (!c->awoken) {
                // Set before the call, so that an Awake which toggles the object cannot be entered
                // again from a nested pass.
                c->awoken = true;
                c->Awake();
            }
            // Awake may have switched the object off, hence the second look at the hierarchy.
            if (c->enabledSelf && !c->live && activeInHierarchy()) {
                c->GoLive();
            }
        } else if (c->live) {
            c->GoDark();
            c->OnDisable();
            c->StopAllCoroutines();
        } else {
            c->StopAllCoroutines();
        }
    }
    for (std::size_t i = 0; i < childObjects.size(); ++i) {
        GameObject* child = childObjects[i];
        // A call-back may have flipped the state back; its own nested pass has then dealt with the
        // children, and this one stops passing on an outdated value.
        if (child->active && nowActive == activeInHierarchy()) child->PropagateActive(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    c->SetOwnerLifetime(GetLifetime());
    components.push_back(std::move(component));
    Engine::Current().Register(c);
    if ((c->workFlags & WorkTriggers) && ++triggerListeners == 1) Engine::Current().NotifyFirstTriggerListener(*this);
    // On an inactive object Awake waits for the first activation, in PropagateActive.
    if (activeInHierarchy() && !destroyQueued) {
        c->awoken = true;
        c->Awake();
        if (c->enabledSelf && !c->destroyed && activeInHierarchy()) {
            c->GoLive();
        }
    }
}

GameObject* GameObject::Find(std::string_view name) {
    auto* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    struct Walk {
        static GameObject* In(GameObject* o, std::string_view name) {
            if (!o->active || o->destroyQueued) return nullptr;
            if (o->objectName.str() == name) return o;
            for (auto& c : o->childObjects)
                if (auto* f = In(c, name)) return f;
            return nullptr;
        }
    };
    for (Scene* s : engine->Scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            if (auto* f = Walk::In(root, name)) return f;
    return nullptr;
}

GameObject* GameObject::FindInChildren(std::string_view name) {
    // Depth first: a match deep under the first child wins over the second child itself.
    for (auto& c : childObjects) {
        if (c->objectName.str() == name) return c;
        if (auto* f = c->FindInChildren(name)) return f;
    }
    return nullptr;
}

void Destroy(GameObject* object) {
    if (!object) return;
    if (auto* e = Engine::TryCurrent()) e->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component) return;
    if (auto* e = Engine::TryCurrent()) e->QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects");
        return;
    }
    Engine::Current().Scenes().MoveToPersistent(object);
}

} // namespace engine
