#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

namespace {
Engine* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 10;
constexpr int kFixedPhase = 0, kUpdatePhase = 1, kLatePhase = 2;
constexpr unsigned char kPhaseWork[3] = {WorkFixedUpdate, WorkUpdate, WorkLateUpdate};
constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);
constexpr std::uint32_t kNotPending = UINT32_MAX; // a component's place when not in the pending list
} // namespace

Engine::Engine() {
    if (current) Log::Error("Engine -> a second engine was created while one runs");
    current = this;
    Time::Reset();
    // Room taken once for what one frame queues: the objects and components destroyed, and the components
    // woken between two runs of the starts, so that a burst in battle (effects beyond their pool's bound, a
    // wave coming out of the pools) does not grow these lists.
    constexpr std::size_t kFrameRoom = 1024;
    for (auto* list : {&destroyQueue, &spareDestroyQueue})
        list->reserve(kFrameRoom);
    for (auto* list : {&componentDestroyQueue, &spareComponentDestroyQueue, &wokenMoving})
        list->reserve(kFrameRoom);
    for (auto* list : {&wokenSlots, &dueSlots, &behindSlots})
        list->reserve(kFrameRoom);
}

Engine::~Engine() {
    shuttingDown = true;
    scenes.DestroyAll();
    FlushDestroyed();
    routines.StopAll();
    auto leaving = systems; // a system may remove itself while told
    for (auto* s : leaving) s->OnEngineShutdown();
    systems.clear();
    ++systemsChanges;
    PlayerPrefs::SaveIfDirty();
    if (current == this) current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() { return current; }

float Engine::FrameSeconds() const {
    const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    return 1.f / static_cast<float>(rate);
}

void Engine::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(FrameSeconds());
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems.begin(), systems.end(), system) != systems.end()) return;
    systems.push_back(system);
    ++systemsChanges;
    std::stable_sort(systems.begin(), systems.end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->order < b->order; });
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
    ++systemsChanges;
}

template <class Fn>
void Engine::ForEachSystem(Fn&& fn) {
    ForEachSystemOf(systems, std::forward<Fn>(fn));
}

template <class Fn> void Engine::Tell(int notice, unsigned char deafBit, Fn&& fn) {
    // The systems that do not hear it would only mark themselves deaf again: they are passed over, the
    // others are told in the same order and under the same rules as a loop over every system.
    if (hearersAt[notice] != systemsChanges) {
        hearers[notice].clear();
        for (EngineSystem* s : systems)
            if (!(s->deafTo & deafBit)) hearers[notice].push_back(s);
        hearersAt[notice] = systemsChanges;
    }
    const std::vector<EngineSystem*>& list = hearers[notice];
    if (list.empty()) return;
    if (list.size() == 1) {
        // One hearer, just listed from the systems as they stand: nothing can come or go before it is
        // told, so it needs no snapshot.
        EngineSystem* s = list.front();
        const std::uint64_t seen = systemsChanges;
        fn(s);
        // A system that came or went meanwhile (the hearer itself, perhaps, and gone with it) has the
        // list made again at the next notice: the hearer is not looked at again.
        if (systemsChanges == seen && (s->deafTo & deafBit)) hearersAt[notice] = UINT64_MAX;
        return;
    }
    ForEachSystemOf(list, [&](EngineSystem* s) {
        const std::uint64_t seen = systemsChanges;
        fn(s);
        if (systemsChanges == seen && (s->deafTo & deafBit))
            hearersAt[notice] = UINT64_MAX; // just turned deaf
    });
}

template <class Fn> void Engine::ForEachSystemOf(const std::vector<EngineSystem*>& list, Fn&& fn) {
    // A system may add or remove systems while it is called (a layer that creates itself on first use),
    // so the loop runs over a snapshot and calls those still there; while none came or went since the
    // snapshot, all are (objects are re-parented by the thousand a second: no search then). The outermost
    // loop reuses one buffer, so frames allocate nothing; a nested loop's snapshot (the first trigger
    // listener of an object wakes one) is on the stack, or in small blocks past 16 systems.
    const auto run = [&](EngineSystem* const* first, EngineSystem* const* last) {
        const std::uint64_t seen = systemsChanges;
        ++systemLoopDepth;
        for (; first != last; ++first)
            if (systemsChanges == seen || std::find(systems.begin(), systems.end(), *first) != systems.end())
                fn(*first);
        --systemLoopDepth;
    };
    if (systemLoopDepth == 0) {
        systemSnapshot.assign(list.begin(), list.end());
        run(systemSnapshot.data(), systemSnapshot.data() + systemSnapshot.size());
    } else if (list.size() <= 16) {
        std::array<EngineSystem*, 16> nested;
        std::copy(list.begin(), list.end(), nested.begin());
        run(nested.data(), nested.data() + list.size());
    } else {
        small_blocks::Vector<EngineSystem*> nested(list.begin(), list.end());
        run(nested.data(), nested.data() + nested.size());
    }
}

void Engine::Register(Component* c) {
    c->registryIndex = registry.size();
    c->registrySerial = nextSerial++;
    registry.push_back(c);
    c->pendingIndex = kNotPending;
    if (!c->started) {
        c->pendingIndex = pending.items.size();
        pending.items.push_back(c);
    }
}

namespace {
template <class List>
void Punch(List& list, std::size_t index, const Component* c) {
    if (index < list.items.size() && list.items[index] == c) {
        list.items[index] = nullptr;
        ++list.holes;
    }
}
} // namespace

void Engine::Unregister(Component* c) {
    if (c->registryIndex < registry.size() && registry[c->registryIndex] == c) {
        registry[c->registryIndex] = nullptr;
        ++registryHoles;
    }
    if (c->listedWork) ChangeLists(c, 0);
    Punch(pending, c->pendingIndex, c);
    c->pendingIndex = kNotPending;
}

void Engine::ChangeLists(Component* c, unsigned char want) {
    for (int p = 0; p < 3; ++p) {
        const unsigned char bit = kPhaseWork[p];
        if ((want & bit) == (c->listedWork & bit)) continue;
        if (want & bit)
            List(c, p);
        else
            Unlist(c, p);
    }
}

std::size_t Engine::PlaceOf(const std::vector<PhaseSlot>& items, std::uint64_t serial, std::size_t hint) {
    if (hint < items.size() && items[hint].serial == serial) return hint;
    return static_cast<std::size_t>(
        std::lower_bound(items.begin(), items.end(), serial,
                         [](const PhaseSlot& e, std::uint64_t s) { return e.serial < s; }) -
        items.begin());
}

namespace {
// How far a new entry looks for a hole to take, either way, before it moves the whole rest of the list.
constexpr std::size_t kHoleReach = 32;
} // namespace

void Engine::List(Component* c, int phase) {
    PhaseList& list = phases[phase];
    auto& items = list.items;
    const std::uint64_t serial = c->registrySerial;
    c->listedWork |= kPhaseWork[phase];
    std::size_t k = PlaceOf(items, serial, c->phaseIndex[phase]);
    if (k < items.size() && items[k].serial == serial) { // its own place, kept since it left
        items[k].component = c;
        c->phaseIndex[phase] = k;
        --list.holes;
        return;
    }
    // A hole near its place is taken, the entries between moving up one; else the rest moves.
    std::size_t hole = kNowhere;
    for (std::size_t j = k; j < items.size() && j < k + kHoleReach; ++j)
        if (!items[j].component) {
            hole = j;
            break;
        }
    if (hole == kNowhere)
        for (std::size_t j = k; j > 0 && j + kHoleReach > k; --j)
            if (!items[j - 1].component) {
                hole = j - 1;
                break;
            }
    std::size_t at = k;
    if (hole == kNowhere) {
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(k), PhaseSlot{serial, c});
    } else {
        if (hole >= k) {
            for (std::size_t j = hole; j > k; --j) {
                items[j] = items[j - 1];
                items[j].component->phaseIndex[phase] = j;
            }
        } else {
            at = k - 1;
            for (std::size_t j = hole; j < at; ++j) {
                items[j] = items[j + 1];
                items[j].component->phaseIndex[phase] = j;
            }
        }
        items[at] = PhaseSlot{serial, c};
        --list.holes;
    }
    c->phaseIndex[phase] = at;
    if (walking.phase == phase) {
        // The walk's place and end count the entries met and those registered before it began; the new
        // entry is behind the walk when it was registered before the last one met.
        const bool behind = serial <= walking.at, before = serial < walking.limit;
        const bool grew = hole == kNowhere;
        walking.next = walking.next + behind - (!grew && hole < walking.next);
        walking.end = walking.end + before - (!grew && hole < walking.end);
        // A stop short of the end only ends the run early (the walk looks again), one past it would call
        // what was registered during the walk.
        walking.stop = std::min(walking.stop, walking.end);
    }
}

void Engine::Unlist(Component* c, int phase) {
    PhaseList& list = phases[phase];
    c->listedWork &= static_cast<unsigned char>(~kPhaseWork[phase]);
    const std::size_t k = PlaceOf(list.items, c->registrySerial, c->phaseIndex[phase]);
    if (k < list.items.size() && list.items[k].component == c) {
        list.items[k].component = nullptr;
        ++list.holes;
    }
}

std::size_t Engine::ComponentCount() const { return registry.size() - registryHoles; }

template <class Fn>
void Engine::ForEachLive(Fn&& fn) {
    const std::size_t n = registry.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = registry[i];
        if (c && c->live) fn(c);
    }
}

void Engine::StartNow(Component* c) {
    c->started = true;
    Punch(pending, c->pendingIndex, c);
    c->pendingIndex = kNotPending;
    c->Start();
}

void Engine::RunStarts() {
    if (wokenSlots.empty()) return;
    Walk(-1, true, [](Component*) {});
}

template <class Fn>
void Engine::RunPhase(int phase, Fn&& fn) {
    Walk(phase, false, std::forward<Fn>(fn));
}

template <class Fn>
void Engine::Walk(int phase, bool consume, Fn&& fn) {
    // Both sides are in registration order: the walk meets each woken component at its place among the
    // ones with work, as one walk over every component would. Components registered meanwhile wait for
    // the next walk; so do those woken behind the walk's place. The phase list changes under the walk
    // (components go live, dark or idle): `walking` follows it.
    static const std::vector<PhaseSlot> none;
    const std::vector<PhaseSlot>& work = phase >= 0 ? phases[phase].items : none;
    const unsigned char bit = phase >= 0 ? kPhaseWork[phase] : 0;
    const std::size_t nWaiting = pending.items.size();
    std::size_t d = 0, taken = 0;
    walking = PhaseWalk{phase, 0, work.size(), 0, nextSerial};
    dueSlots.clear();
    behindSlots.clear();
    std::uint64_t seenWakes = wakes - (wokenSlots.size() - taken); // wakes != seenWakes: some not taken
    const auto take = [&] {
        seenWakes = wakes;
        for (; taken < wokenSlots.size(); ++taken) {
            const std::size_t slot = wokenSlots[taken];
            if (slot >= nWaiting) { // registered during the walk
                if (consume) behindSlots.push_back(slot);
                continue;
            }
            const Component* c = pending.items[slot];
            if (!c) continue; // since started or gone
            if (c->registrySerial <= walking.at) {
                if (consume) behindSlots.push_back(slot);
                continue;
            }
            const auto it = std::lower_bound(dueSlots.begin() + static_cast<std::ptrdiff_t>(d), dueSlots.end(), slot);
            if (it == dueSlots.end() || *it != slot) dueSlots.insert(it, slot);
        }
    };
    // Meets a listed component: starts it if it has not started, then calls it if it still belongs here.
    const auto meet = [&](Component* a) {
        if (!a->started) {
            StartNow(a);
            if (!(a->listedWork & bit)) return;
        }
        fn(a);
    };
    for (;;) {
        if (wakes != seenWakes) take();
        if (d == dueSlots.size()) {
            // Nothing woken ahead: the phase's own list alone, until something wakes (which cuts the
            // stop). Every component listed ahead has started then (one live and not started has its
            // place among the woken ones, and all those were taken: behind the walk, registered during
            // it, or met).
            walking.stop = walking.end;
            while (walking.next < walking.stop) {
                const PhaseSlot& slot = work[walking.next++];
                Component* a = slot.component;
                if (!a) continue;
                walking.at = slot.serial;
                fn(a);
            }
            if (wakes == seenWakes && walking.next >= walking.end) break;
            continue;
        }
        // The next of the list and the next woken one, whichever was registered first (a woken one with
        // work here comes as itself from the list); either may change the list, so both are looked at anew.
        // Only holes registered before the woken one are passed: what its Start brings back further on
        // must still be ahead of the walk.
        Component* b = nullptr;
        while (d < dueSlots.size() && !(b = pending.items[dueSlots[d]])) ++d;
        const std::uint64_t wokenAt = b ? b->registrySerial : UINT64_MAX;
        while (walking.next < walking.end && !work[walking.next].component &&
               work[walking.next].serial < wokenAt)
            ++walking.next;
        Component* a = walking.next < walking.end ? work[walking.next].component : nullptr;
        if (b && (!a || b->registrySerial < a->registrySerial)) {
            ++d;
            walking.at = b->registrySerial;
            if (b->live && !b->started) StartNow(b);
            continue;
        }
        if (!a) break;
        // Then the list's own entries registered before the woken one, while nothing else wakes: the loop
        // would find the same woken one first in line each time, so it is not looked for again (should it
        // have started or gone meanwhile, the next one is further on still).
        do {
            walking.at = work[walking.next++].serial;
            meet(a);
            if (wakes != seenWakes) break;
            while (walking.next < walking.end && !work[walking.next].component &&
                   work[walking.next].serial < wokenAt)
                ++walking.next;
            a = walking.next < walking.end && work[walking.next].serial < wokenAt ? work[walking.next].component
                                                                                  : nullptr;
        } while (a);
    }
    walking.phase = -1;
    if (consume) {
        // Struck off up to here; what was woken behind the walk (and anything after the last look) stays.
        behindSlots.insert(behindSlots.end(), wokenSlots.begin() + static_cast<std::ptrdiff_t>(taken),
                           wokenSlots.end());
        wokenSlots.swap(behindSlots);
    }
}

void Engine::Frame(float realSeconds) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = realSeconds;
    Time::unscaledTime += realSeconds;
    Time::realtimeSinceStartup += realSeconds;
    const float dt = std::min(realSeconds, Time::maximumDeltaTime) * std::max(Time::timeScale, 0.f);
    Time::deltaTime = dt;
    Time::time += dt;

    ForEachSystem([](EngineSystem* s) { s->OnFrameStart(); });
    RunStarts();

    fixedAccumulator += dt;
    int steps = 0;
    const float fdt = Time::fixedDeltaTime;
    while (fdt > 0.f && Time::timeScale > 0.f && fixedAccumulator + 1e-6f >= fdt) {
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator = 0.f; // a frame this long is not caught up
            break;
        }
        fixedAccumulator -= fdt;
        Time::fixedTime += fdt;
        Time::deltaTime = fdt;
        Time::inFixedTimeStep = true;
        RunPhase(kFixedPhase, [](Component* c) { c->FixedUpdate(); });
        ForEachSystem([](EngineSystem* s) { s->OnFixedStep(); });
        Time::inFixedTimeStep = false;
        ++steps;
    }
    Time::deltaTime = dt;

    RunPhase(kUpdatePhase, [](Component* c) { c->Update(); });
    routines.Resume(false);
    ForEachSystem([](EngineSystem* s) { s->OnAfterRoutines(); });
    {
        // Components that have not started yet wait for the next frame's first walk.
        const std::vector<PhaseSlot>& late = phases[kLatePhase].items;
        walking = PhaseWalk{kLatePhase, 0, late.size(), 0, nextSerial};
        while (walking.next < walking.end) {
            const PhaseSlot& slot = late[walking.next++];
            Component* c = slot.component;
            if (!c) continue;
            walking.at = slot.serial;
            if (c->started) c->LateUpdate();
        }
        walking.phase = -1;
    }
    ForEachSystem([](EngineSystem* s) { s->OnDraw(); });
    routines.Resume(true);
    ForEachSystem([](EngineSystem* s) { s->OnEndOfFrame(); });

    FlushDestroyed();
    scenes.ProcessRequests();
    FlushDestroyed();
    Compact();
    PlayerPrefs::SaveIfDirty();
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLive([&](Component* c) { c->OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
    ForEachLive([&](Component* c) { c->OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
    ForEachLive([](Component* c) { c->OnApplicationQuit(); });
    PlayerPrefs::SaveIfDirty();
}

void Engine::NotifyFirstTriggerListener(GameObject& o) {
    Tell(kNoticeFirstTrigger, EngineSystem::kDeafToFirstTrigger,
         [&](EngineSystem* s) { s->OnFirstTriggerListener(o); });
}

void Engine::NotifyReparented(GameObject& o) {
    Tell(kNoticeReparented, EngineSystem::kDeafToReparented, [&](EngineSystem* s) { s->OnReparented(o); });
}

void Engine::QueueDestroy(GameObject* o) {
    if (o->destroyQueued) return;
    o->destroyQueued = true;
    destroyQueue.push_back(o);
}

void Engine::QueueDestroy(Component* c) {
    if (c->destroyQueued) return;
    c->destroyQueued = true;
    componentDestroyQueue.push_back(c);
}

void Engine::FlushDestroyed() {
    // Call-backs may destroy more objects: loop until nothing is left.
    // Each pass takes the queues' items out and leaves them their spare lists' room, so that queueing
    // allocates nothing in steady play.
    const auto take = [](auto& queue, auto& spare) {
        auto taken = std::exchange(spare, {});
        taken.swap(queue);
        return taken;
    };
    const auto keepRoom = [](auto& used, auto& spare) {
        used.clear();
        if (used.capacity() > spare.capacity()) spare.swap(used);
    };
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        auto objects = take(destroyQueue, spareDestroyQueue);
        // An object whose ancestor is also queued goes with the ancestor. They are picked out before any
        // is destroyed: a parent queued before its child frees the child, whose entry must not be read.
        for (GameObject*& o : objects) {
            bool underQueued = false;
            for (GameObject* p = o->parentObject; p && !underQueued; p = p->parentObject)
                underQueued = p->destroyQueued && std::find(objects.begin(), objects.end(), p) != objects.end();
            if (underQueued) o = nullptr;
        }
        for (GameObject* o : objects)
            if (o) DestroyNow(o);
        keepRoom(objects, spareDestroyQueue);
        auto comps = take(componentDestroyQueue, spareComponentDestroyQueue);
        for (Component* c : comps) DestroyComponentNow(c);
        keepRoom(comps, spareComponentDestroyQueue);
    }
}

void Engine::DestroyNow(GameObject* o) {
    struct Walk {
        Engine& engine;
        void Disable(GameObject& g) {
            g.destroyQueued = true;
            for (std::size_t i = 0; i < g.components.size(); ++i) {
                Component* c = g.components[i].get();
                if (c->live) {
                    c->GoDark();
                    c->OnDisable();
                }
            }
            for (std::size_t i = 0; i < g.childObjects.size(); ++i) Disable(*g.childObjects[i]);
        }
        void Finish(GameObject& g) {
            for (std::size_t i = 0; i < g.childObjects.size(); ++i) Finish(*g.childObjects[i]);
            for (std::size_t i = 0; i < g.components.size(); ++i) {
                Component* c = g.components[i].get();
                if (c->destroyed) continue;
                if (c->awoken) c->OnDestroy();
                c->destroyed = true;
                if (c->startedRoutines) engine.routines.StopAllOf(c);
                engine.Unregister(c);
                c->Kill();
            }
            engine.Tell(kNoticeDestroyed, EngineSystem::kDeafToDestroyed,
                        [&](EngineSystem* s) { s->OnObjectDestroyed(g); });
            g.Kill();
        }
    } walk{*this};
    if (!o) return;
    walk.Disable(*o);
    walk.Finish(*o);

    std::unique_ptr<GameObject> owned;
    if (o->parentObject) {
        auto& siblings = o->parentObject->childObjects;
        auto it = std::find(siblings.begin(), siblings.end(), o);
        if (it != siblings.end()) {
            owned.reset(*it);
            siblings.erase(it);
        }
    } else if (o->rootScene) {
        auto& roots = o->rootScene->roots;
        auto it = std::find_if(roots.begin(), roots.end(), [&](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    // Pending queue entries for objects inside this one must not be touched again.
    auto inside = [&](GameObject* q) { return q->transform().IsChildOf(o->transform()); };
    destroyQueue.erase(std::remove_if(destroyQueue.begin(), destroyQueue.end(), inside), destroyQueue.end());
    componentDestroyQueue.erase(std::remove_if(componentDestroyQueue.begin(), componentDestroyQueue.end(),
                                               [&](Component* c) { return inside(c->owner); }),
                                componentDestroyQueue.end());
    owned.reset();
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed) return;
    if (c->live) {
        c->GoDark();
        c->OnDisable();
    }
    if (c->awoken) c->OnDestroy();
    c->destroyed = true;
    if (c->startedRoutines) routines.StopAllOf(c);
    Unregister(c);
    c->Kill();
    if (c->workFlags & WorkTriggers) --c->owner->triggerListeners;
    auto& list = c->owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

namespace {
// A list is squeezed once its holes reach an eighth of it: a walk passes a hole by at the cost of one test,
// while a squeeze rewrites the whole list (the registry holds every component of every scene), which on
// every frame that destroyed anything cost more than the holes did. So a squeeze is paid for by the holes
// it removes, and the lists stay at most an eighth larger than their live part.
bool WorthSqueezing(std::size_t holes, std::size_t size) {
    return holes > 0 && holes * 8 >= size;
}
} // namespace

void Engine::Compact() {
    auto squeeze = [](OrderedList& list, auto&& setIndex) {
        if (!WorthSqueezing(list.holes, list.items.size())) return;
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.items.size(); ++r) {
            if (!list.items[r]) continue;
            list.items[w] = list.items[r];
            setIndex(list.items[w], w);
            ++w;
        }
        list.items.resize(w);
        list.holes = 0;
    };
    for (int p = 0; p < 3; ++p) {
        PhaseList& list = phases[p];
        if (!WorthSqueezing(list.holes, list.items.size())) continue;
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.items.size(); ++r) {
            if (!list.items[r].component) continue;
            list.items[w] = list.items[r];
            list.items[w].component->phaseIndex[p] = w;
            ++w;
        }
        list.items.resize(w);
        list.holes = 0;
    }
    if (!wokenSlots.empty() && WorthSqueezing(pending.holes, pending.items.size())) {
        // The woken places move with the squeeze: they follow their components.
        wokenMoving.clear();
        for (std::size_t slot : wokenSlots)
            if (slot < pending.items.size() && pending.items[slot]) wokenMoving.push_back(pending.items[slot]);
        squeeze(pending, [](Component* c, std::size_t i) { c->pendingIndex = i; });
        wokenSlots.clear();
        for (Component* c : wokenMoving)
            wokenSlots.push_back(c->pendingIndex);
    } else {
        squeeze(pending, [](Component* c, std::size_t i) { c->pendingIndex = i; });
    }
    if (!WorthSqueezing(registryHoles, registry.size())) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < registry.size(); ++r) {
        if (!registry[r]) continue;
        registry[w] = registry[r];
        registry[w]->registryIndex = w;
        ++w;
    }
    registry.resize(w);
    registryHoles = 0;
}

} // namespace engine
