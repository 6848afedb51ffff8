// The base of everything attached to a game object. Override only the call-backs you use.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// What a component has to do beyond its life-cycle call-backs: the engine calls a component only in
// the phases its class overrides, and physics tells only the components that listen to triggers.
enum ComponentWork : unsigned char {
    WorkFixedUpdate = 1,
    WorkUpdate = 2,
    WorkLateUpdate = 4,
    WorkTriggers = 8,
    WorkAll = 15,
};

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
    // Whether it ever started a routine: only then has the scheduler anything of its to stop.
    bool HasStartedRoutines() const { return startedRoutines; }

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

    unsigned char work() const { return workFlags; }
    // A component whose FixedUpdate, Update or LateUpdate has nothing to do for a while says so: the frame
    // passes it by in those phases (`phases`: ComponentWork bits) until it says otherwise, and then calls
    // it in its old place among the others (registration order). Only for a call-back that would do
    // nothing: the component must say so again whenever its state gives the call-back work.
    void SetIdle(unsigned char phases, bool idle);
    bool IsIdle(ComponentWork phase) const { return (idleWork & phase) != 0; }
    bool IsDestroyedComponent() const { return destroyed; }
    // The dense id of the class the component was made as (AddComponent gives it); 0 when unknown.
    std::uint32_t ClassId() const { return classId; }

private:
    friend class GameObject;
    friend class Engine;
    void Kill() { MarkDead(); }
    // Marks the component live, tells the engine when it has not started yet (its Start is still due), and
    // calls OnEnable: every place that brings a component to life goes through here.
    void GoLive();
    // Marks the component no longer live (before its OnDisable): it leaves the frame's walks.
    void GoDark();
    // The engine's book-keeping is kept short (32-bit places: lists of billions are out of reach), so
    // that a component's own fields start in the line its call reads the class from (with thousands of
    // components walked a frame, a second line is a second cache miss).
    GameObject* owner = nullptr;
    std::uint64_t registrySerial = 0; // registration order, kept across compaction
    std::uint32_t registryIndex = 0;
    std::uint32_t classId = 0;
    std::uint32_t phaseIndex[3] = {0, 0, 0}; // where it was last put in each phase's list (a hint)
    std::uint32_t pendingIndex = 0;          // in the engine's list of components still to start
    unsigned char workFlags = WorkAll;
    unsigned char idleWork = 0;   // phases it said it has nothing to do in
    unsigned char listedWork = 0; // phases whose list it is in now: live, with work there and not idle
    bool enabledSelf = true;
    bool awoken = false;
    bool live = false; // OnEnable called, OnDisable not yet
    bool started = false;
    bool startedRoutines = false;
    bool destroyQueued = false;
    bool destroyed = false;
};

namespace detail {
using NoArgs = void();
using WithCollider = void(Collider&);
// True unless T's call-back is, visibly, the empty one of Component (a private override counts as work).
#define IRONCAMP_OVERRIDES(Name, Sig)                                                                          \
    template <class T, class = void>                                                                       \
    struct Overrides##Name : std::true_type {};                                                            \
    template <class T>                                                                                     \
    struct Overrides##Name<T, std::enable_if_t<std::is_same_v<decltype(&T::Name), Sig Component::*>>>       \
        : std::false_type {};
IRONCAMP_OVERRIDES(FixedUpdate, NoArgs)
IRONCAMP_OVERRIDES(Update, NoArgs)
IRONCAMP_OVERRIDES(LateUpdate, NoArgs)
IRONCAMP_OVERRIDES(OnTriggerEnter, WithCollider)
IRONCAMP_OVERRIDES(OnTriggerStay, WithCollider)
IRONCAMP_OVERRIDES(OnTriggerExit, WithCollider)
#undef IRONCAMP_OVERRIDES
} // namespace detail

namespace detail {
std::uint32_t NextComponentClassId();
// One id per class, handed out on first use (ids start at 1).
template <class T>
std::uint32_t ComponentClassId() {
    static const std::uint32_t id = NextComponentClassId();
    return id;
}
} // namespace detail

// dynamic_cast<T*>(c) for a component, remembered per class: a component made by AddComponent keeps the
// id of its class, and within one class the way from the Component part to a T part (or its absence)
// never changes, so only the first look-up of each class pays the cast. Main thread only, as all
// component look-ups.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::uint32_t id = c->ClassId();
        if (id == 0) return dynamic_cast<T*>(c);
        constexpr std::int32_t kUnknown = INT32_MIN, kNotA = INT32_MIN + 1;
        static std::vector<std::int32_t> offsets;
        if (id < offsets.size()) {
            const std::int32_t offset = offsets[id];
            if (offset == kNotA) return nullptr;
            if (offset != kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
        } else {
            offsets.resize(id + 1, kUnknown);
        }
        T* t = dynamic_cast<T*>(c);
        offsets[id] =
            t ? static_cast<std::int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kNotA;
        return t;
    }
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}

template <class T>
constexpr unsigned char WorkOf() {
    unsigned char w = 0;
    if (detail::OverridesFixedUpdate<T>::value) w |= WorkFixedUpdate;
    if (detail::OverridesUpdate<T>::value) w |= WorkUpdate;
    if (detail::OverridesLateUpdate<T>::value) w |= WorkLateUpdate;
    if (detail::OverridesOnTriggerEnter<T>::value || detail::OverridesOnTriggerStay<T>::value ||
        detail::OverridesOnTriggerExit<T>::value)
        w |= WorkTriggers;
    return w;
}

} // namespace engine
