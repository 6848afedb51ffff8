// The base of everything attached to a game object. Override only the call-backs you use.
#pragma once
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // Behaviour.enabled: a disabled component gets no Update and no OnEnable.
    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live; }

    // Routines run on this component; they all stop when its object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    void Kill() { MarkDead(); }
    GameObject* owner = nullptr;
    std::size_t registryIndex = 0;
    bool enabledSelf = true;
    bool awoken = false;
    bool live = false; // OnEnable called, OnDisable not yet
    bool started = false;
    bool destroyQueued = false;
    bool destroyed = false;
};

} // namespace engine
