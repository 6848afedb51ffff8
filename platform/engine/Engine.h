// The running engine: it owns the scenes, the routine scheduler and the registry of components, and steps
// a frame in the order the game was written for: input, fixed steps (physics after each), Update,
// routines, tweens, LateUpdate, draw, end-of-frame routines, then deferred destruction and scene loads.
// One Engine exists at a time (tests make a fresh one each).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace engine {

class Component;
class GameObject;

// A layer that plugs into the frame (input, physics, tweens, drawing...). Lower `order` runs first.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}      // input is read here
    virtual void OnFixedStep() {}       // after every FixedUpdate pass: physics and trigger call-backs
    virtual void OnAfterRoutines() {}   // tweens
    virtual void OnDraw() {}            // after LateUpdate
    virtual void OnEndOfFrame() {}      // after end-of-frame routines, before destruction
    // The notices about one object. A system that does not override one is told it once: the default
    // marks the system as deaf to it, and the engine tells it no more (an override must not call these).
    virtual void OnObjectDestroyed(GameObject&) { deafTo |= kDeafToDestroyed; }
    // The object's first trigger listener came.
    virtual void OnFirstTriggerListener(GameObject&) { deafTo |= kDeafToFirstTrigger; }
    // The object was given another parent.
    virtual void OnReparented(GameObject&) { deafTo |= kDeafToReparented; }

    virtual void OnEngineShutdown() {}  // the engine is going away; drop everything that refers to it
    int order = 0;

private:
    friend class Engine;
    static constexpr unsigned char kDeafToDestroyed = 1, kDeafToFirstTrigger = 2, kDeafToReparented = 4;
    unsigned char deafTo = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Steps one frame that took `realSeconds` of wall-clock time.
    void Frame(float realSeconds);
    // Steps `count` frames at the target frame rate (60 when none is set): the headless clock.
    void StepFrames(int count);
    float FrameSeconds() const;

    SceneManager& Scenes() { return scenes; }
    RoutineScheduler& Routines() { return routines; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Application call-backs to every live component that asks.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Carries out every pending destruction now (also done at the end of each frame).
    void FlushDestroyed();

    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto* c : registry)
            if (c && c->isActiveAndEnabled())
                if (auto* t = ComponentAs<T>(c)) out.push_back(t);
        return out;
    }
    // The same, with the components of inactive objects too (tools and state dumps).
    template <class T>
    std::vector<T*> FindObjectsOfTypeAll() const {
        std::vector<T*> out;
        for (auto* c : registry)
            if (auto* t = c ? ComponentAs<T>(c) : nullptr) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType() const {
        return FindObjectOfType<T>([](T*) { return true; });
    }
    // The first live component of type T that `match` accepts, without building a list.
    template <class T, class Match>
    T* FindObjectOfType(Match&& match) const {
        for (auto* c : registry)
            if (c && c->isActiveAndEnabled())
                if (auto* t = ComponentAs<T>(c); t && match(t)) return t;
        return nullptr;
    }
    std::size_t ComponentCount() const;

    // Tells the systems that an object has a trigger listener for the first time.
    void NotifyFirstTriggerListener(GameObject& o);
    // Tells the systems that an object was given another parent.
    void NotifyReparented(GameObject& o);

    // Deferred destruction (Destroy()); carried out at the end of the frame.
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    void Register(Component* c);
    void Unregister(Component* c);
    void DestroyNow(GameObject* o);
    void DestroyComponentNow(Component* c);
    void RunStarts();
    void StartNow(Component* c);
    // A component that has not started went live: the walks start it where they meet its place.
    void NoteLiveUnstarted(const Component& c) {
        wokenSlots.push_back(c.pendingIndex);
        ++wakes;
        walking.stop = 0; // a walk's run over its own list stops after the call in progress
    }
    // Puts a component into the phase lists it belongs in now (live, with work there, not idle) and takes
    // it out of the others. Called whenever it goes live or dark or changes what it is idle in.
    void Relist(Component* c) {
        const unsigned char want = c->live && !c->destroyed ? c->workFlags & ~c->idleWork & kPhaseWorkMask : 0;
        if (want != c->listedWork) ChangeLists(c, want);
    }
    void ChangeLists(Component* c, unsigned char want);
    void List(Component* c, int phase);
    void Unlist(Component* c, int phase);
    // Calls `fn` on the live components with work in `phase`, in registration order, starting on the way
    // every live component that has not started yet (those with no work in the phase too).
    template <class Fn>
    void RunPhase(int phase, Fn&& fn);
    // Walks the list of `phase` (none: -1) and, merged into it by registration order, the woken components
    // still to start. `consume`: the woken ones met are struck off (the others, behind the walk, stay for
    // the next).
    template <class Fn>
    void Walk(int phase, bool consume, Fn&& fn);
    template <class Fn>
    void ForEachLive(Fn&& fn);
    template <class Fn>
    void ForEachSystem(Fn&& fn);
    // The same over `list` (the systems, or those that hear a notice), in its order.
    template <class Fn> void ForEachSystemOf(const std::vector<EngineSystem*>& list, Fn&& fn);
    // A notice about one object, to the systems not deaf to it (`deafBit`: the notice's mark; `notice`:
    // its list of hearers).
    template <class Fn> void Tell(int notice, unsigned char deafBit, Fn&& fn);
    void Compact();

    // Every registered component, and the lists the frame walks: those not started yet, and per phase
    // (fixed update, update, late update) the live components whose class has work there and that are not
    // idle in it. All in registration order; a removed entry leaves a hole until the list is squeezed (at
    // the end of a frame, once the holes are many enough).
    struct OrderedList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    // A phase list's entries keep their component's registration serial, holes too: a component coming
    // back finds its old place (or a hole next to it) by a binary search, and the walk in progress is told
    // where the list moved under it.
    struct PhaseSlot {
        std::uint64_t serial;
        Component* component; // null: a hole
    };
    struct PhaseList {
        std::vector<PhaseSlot> items;
        std::size_t holes = 0;
    };
    // The walk over a phase list in progress: the next entry, the end of the entries registered before it
    // began (`limit`: the first serial after them), and the serial of the last component it met. `stop`:
    // where its run over its own list alone stops, at most `end`; a wake cuts it to 0, so that the run
    // needs no look at the wakes after every call.
    struct PhaseWalk {
        int phase = -1;
        std::size_t next = 0, end = 0;
        std::uint64_t at = 0, limit = 0;
        std::size_t stop = 0;
    };
    // Where a component's entry is, or would go, in a phase list: the first entry not registered before it.
    static std::size_t PlaceOf(const std::vector<PhaseSlot>& items, std::uint64_t serial, std::size_t hint);
    static constexpr unsigned char kPhaseWorkMask = WorkFixedUpdate | WorkUpdate | WorkLateUpdate;
    std::vector<Component*> registry;
    std::size_t registryHoles = 0;
    PhaseList phases[3];
    PhaseWalk walking;
    OrderedList pending;
    // The pending-list places of the components that went live unstarted since the starts were last run
    // (duplicates, and places since started or emptied, read as nothing). The pending list itself mostly
    // holds components that are not live (idle pooled objects, built inactive), which a walk would pass
    // over one by one: the walks visit only these places.
    std::vector<std::size_t> wokenSlots;
    std::uint64_t wakes = 0;                // places ever added to wokenSlots (a walk sees new ones by it)
    std::vector<std::size_t> dueSlots;      // a walk's woken places ahead of it, in order
    std::vector<std::size_t> behindSlots;   // places woken behind a consuming walk
    std::vector<Component*> wokenMoving;    // the woken ones while the pending list is squeezed
    std::uint64_t nextSerial = 1;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::vector<GameObject*> spareDestroyQueue; // room for the queues, kept between flushes
    std::vector<Component*> spareComponentDestroyQueue;
    std::vector<EngineSystem*> systems;
    std::vector<EngineSystem*> systemSnapshot;
    std::uint64_t systemsChanges = 0; // systems added or removed, ever
    // Per notice (an object destroyed, its first trigger listener, re-parented): the systems not deaf to
    // it, in the systems' order, as they stood at `systemsChanges` == `hearersAt` (kept while equal).
    static constexpr int kNoticeDestroyed = 0, kNoticeFirstTrigger = 1, kNoticeReparented = 2, kNotices = 3;
    std::vector<EngineSystem*> hearers[kNotices];
    std::uint64_t hearersAt[kNotices] = {UINT64_MAX, UINT64_MAX, UINT64_MAX};
    int systemLoopDepth = 0;
    RoutineScheduler routines;
    SceneManager scenes;
    float fixedAccumulator = 0.f;
    bool shuttingDown = false;
};

} // namespace engine
