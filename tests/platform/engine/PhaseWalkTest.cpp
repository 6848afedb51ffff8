// The frame's walks keep per-phase lists of only the components with something to do (live, with work in
// the phase, not idle), which change under a walk as its call-backs switch objects and components on and
// off, make them idle, make new ones and destroy others. Whatever happens, each walk must call what one
// walk over every component in registration order would: every component that is live, has work there
// and is not idle when the walk reaches its place, once, in order; and start every live one that has not
// started at its place. Random play from inside the call-backs, checked against that rule at every call.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

constexpr int kFixed = 0, kUpdate = 1, kLate = 2;
constexpr unsigned char kBits[3] = {engine::WorkFixedUpdate, engine::WorkUpdate, engine::WorkLateUpdate};

struct Actor;

// What the test knows of every component it made, by registration order (its id), and of the walk on.
struct Model {
    struct Entry {
        Actor* actor = nullptr;
        engine::GameObject* object = nullptr;
        bool live = false, started = false, gone = false;
        unsigned char work = 0, idle = 0;
    };
    struct Object {
        engine::GameObject* object = nullptr;
        int parent = -1;
        bool gone = false;
    };
    std::vector<Entry> entries;
    std::vector<Object> objects;
    std::mt19937 dice;
    int walk = -1;     // the phase walked now, -1 between walks
    int lastMet = -1;  // the last component the walk met
    int limit = 0;     // components made from here on came during the walk
    int calls = 0, starts = 0;
    std::vector<std::string> faults;

    void Fault(const std::string& what) {
        if (faults.size() < 10) faults.push_back(what);
    }
    // Whether the walk should have met `e` by now: it wants a start or a call when the walk passes it.
    bool Due(const Entry& e, int phase) const {
        if (e.gone || !e.live) return false;
        if (phase == kLate) return e.started && (e.work & kBits[kLate]) && !(e.idle & kBits[kLate]);
        return !e.started || ((e.work & kBits[phase]) && !(e.idle & kBits[phase]));
    }
    void Meet(int id, const char* how) {
        if (id <= lastMet) Fault(std::string(how) + " out of order: " + std::to_string(id));
        if (id >= limit) Fault(std::string(how) + " of one made during the walk: " + std::to_string(id));
        for (int y = lastMet + 1; y < id && y < limit; ++y)
            if (Due(entries[y], walk))
                Fault("walk " + std::to_string(walk) + " passed " + std::to_string(y) + " on its way to " +
                      std::to_string(id));
        lastMet = id;
    }
    void BeginWalk(int phase) {
        walk = phase;
        lastMet = 0; // the marker, first of all
        limit = static_cast<int>(entries.size());
    }
    void EndWalk(int phase) {
        if (walk != phase) return;
        for (int y = lastMet + 1; y < limit; ++y)
            if (Due(entries[y], phase)) Fault("walk " + std::to_string(phase) + " ended before " + std::to_string(y));
        walk = -1;
    }
    void Act();
    void Make(int parent);
};

// Each one enters the model as it is made, so ids are registration order and it is known by the time
// AddComponent wakes it.
struct Actor : engine::Component {
    Model* model;
    int id;
    Actor(Model* m, unsigned char work) : model(m), id(static_cast<int>(m->entries.size())) {
        Model::Entry e;
        e.actor = this;
        e.work = work;
        m->entries.push_back(e);
    }
    void Start() override {
        Model::Entry& e = model->entries[id];
        if (e.started) model->Fault("started twice: " + std::to_string(id));
        if (!e.live) model->Fault("started while not live: " + std::to_string(id));
        if (model->walk == kLate) model->Fault("started by the late walk: " + std::to_string(id));
        if (model->walk >= 0) model->Meet(id, "start");
        e.started = true;
        ++model->starts;
        model->Act();
    }
    void OnEnable() override { model->entries[id].live = true; }
    void OnDisable() override { model->entries[id].live = false; }
    void Called(int phase) {
        if (id == 0) {
            model->BeginWalk(phase);
            return;
        }
        Model::Entry& e = model->entries[id];
        if (model->walk != phase) model->Fault("called outside its walk: " + std::to_string(id));
        if (!e.live || !e.started || (e.idle & kBits[phase]))
            model->Fault("called while not live, not started or idle: " + std::to_string(id));
        if (model->lastMet != id || phase == kLate) model->Meet(id, "call"); // else met at its start just now
        ++model->calls;
        model->Act();
    }
};
struct AllPhases : Actor {
    explicit AllPhases(Model* m) : Actor(m, engine::WorkFixedUpdate | engine::WorkUpdate | engine::WorkLateUpdate) {}
    void FixedUpdate() override { Called(kFixed); }
    void Update() override { Called(kUpdate); }
    void LateUpdate() override { Called(kLate); }
};
struct UpdateAndLate : Actor {
    explicit UpdateAndLate(Model* m) : Actor(m, engine::WorkUpdate | engine::WorkLateUpdate) {}
    void Update() override { Called(kUpdate); }
    void LateUpdate() override { Called(kLate); }
};
struct UpdateOnly : Actor {
    explicit UpdateOnly(Model* m) : Actor(m, engine::WorkUpdate) {}
    void Update() override { Called(kUpdate); }
};
struct NoPhase : Actor {
    explicit NoPhase(Model* m) : Actor(m, 0) {}
};

// Ends each walk (there are no routines, no physics, no tweens between).
struct WalkEnds : engine::EngineSystem {
    Model* model = nullptr;
    void OnFrameStart() override { model->walk = -1; }
    void OnFixedStep() override { model->EndWalk(kFixed); }
    void OnAfterRoutines() override { model->EndWalk(kUpdate); }
    void OnDraw() override { model->EndWalk(kLate); }
};

void Model::Make(int parent) {
    std::uniform_int_distribution<int> kind(0, 3), count(1, 3);
    const bool active = dice() % 3 != 0;
    engine::GameObject* under = parent >= 0 ? objects[static_cast<std::size_t>(parent)].object : nullptr;
    auto* o = engine::GameObject::Create("O", under, active);
    objects.push_back({o, parent, false});
    for (int n = count(dice); n > 0; --n) {
        Actor* a = nullptr;
        switch (kind(dice)) {
        case 0: a = &o->AddComponent<AllPhases>(this); break;
        case 1: a = &o->AddComponent<UpdateAndLate>(this); break;
        case 2: a = &o->AddComponent<UpdateOnly>(this); break;
        default: a = &o->AddComponent<NoPhase>(this); break;
        }
        entries[static_cast<std::size_t>(a->id)].object = o;
    }
}

void Model::Act() {
    if (dice() % 5 != 0) return;
    std::uniform_int_distribution<std::size_t> pickEntry(1, entries.size() - 1), pickObject(1, objects.size() - 1);
    const int what = static_cast<int>(dice() % 20);
    if (what < 5) { // an object on or off
        Object& o = objects[pickObject(dice)];
        if (!o.gone) o.object->SetActive(!o.object->activeSelf());
    } else if (what < 8) { // a component on or off
        Entry& e = entries[pickEntry(dice)];
        if (!e.gone) e.actor->SetEnabled(!e.actor->enabled());
    } else if (what < 16) { // idle in some phases, or not
        Entry& e = entries[pickEntry(dice)];
        if (e.gone) return;
        const unsigned char phases = static_cast<unsigned char>(1 + dice() % 7);
        const bool idle = dice() % 2 == 0;
        e.actor->SetIdle(phases, idle);
        e.idle = idle ? e.idle | phases : e.idle & ~phases;
    } else if (what < 19) { // a new object, maybe under another
        const int parent = dice() % 2 ? static_cast<int>(pickObject(dice)) : -1;
        if (parent >= 0 && objects[static_cast<std::size_t>(parent)].gone) return;
        Make(parent);
    } else { // one destroyed, with what is under it
        const std::size_t which = pickObject(dice);
        if (objects[which].gone) return;
        engine::Destroy(objects[which].object);
        for (std::size_t k = which; k < objects.size(); ++k) {
            bool under = k == which;
            for (int p = objects[k].parent; p >= 0 && !under; p = objects[static_cast<std::size_t>(p)].parent)
                under = static_cast<std::size_t>(p) == which;
            if (!under) continue;
            objects[k].gone = true;
            for (Entry& e : entries)
                if (e.object == objects[k].object) e.gone = true;
        }
    }
}

TEST(EnginePhases, RandomLifeChangesInsideTheWalksKeepTheOrderOfAWalkOverEveryComponent) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Model model; // outlives the engine, which tells the components as it goes
        model.dice.seed(seed);
        engine::Engine engine;
        WalkEnds ends;
        ends.model = &model;
        engine.AddSystem(&ends);
        // The marker is made first: its calls open the walks.
        auto* markerObject = engine::GameObject::Create("Marker");
        model.objects.push_back({markerObject, -1, false});
        markerObject->AddComponent<AllPhases>(&model);
        model.entries[0].object = markerObject;
        for (int k = 0; k < 60; ++k) model.Make(k % 4 == 0 || k < 4 ? -1 : k / 2);
        engine::Time::fixedDeltaTime = 1.f / 60.f; // one fixed step a frame
        for (int frame = 0; frame < 80; ++frame) engine.StepFrames(1);
        std::ostringstream what;
        for (const auto& f : model.faults) what << f << "\n";
        EXPECT_TRUE(model.faults.empty()) << "seed " << seed << ":\n" << what.str();
        EXPECT_GT(model.calls, 2000) << "seed " << seed;
        engine.RemoveSystem(&ends);
    }
}

// A component woken during a walk is started at its place; what its Start brings back from further on
// must still be met, though the walk may have looked past that place for the next one listed.
// B has no Update, so it is not on the update list: the walk meets it as woken only.
struct Logged : engine::Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onStart, onUpdate;
    void Start() override {
        log->push_back(name + ".Start");
        if (onStart) onStart();
    }
};
struct LoggedUpdate : Logged {
    void Update() override {
        log->push_back(name + ".Update");
        if (onUpdate) onUpdate();
    }
};

TEST(EnginePhases, WhatAWokenComponentsStartBringsBackFurtherOnIsStillCalled) {
    struct Case {
        const char* what;
        bool hiddenByIdle; // H left the list a frame before (a new entry), else it leaves just now (its hole)
        std::vector<std::string> order; // by registration: B's object starts inactive; X1, X2 go off
    };
    const Case cases[] = {
        {"its own hole, passed", false, {"A", "B", "H", "C"}},
        {"a new entry in the first of two holes passed", true, {"A", "B", "H", "X1", "X2", "C"}},
    };
    for (const Case& k : cases) {
        engine::Engine engine;
        std::vector<std::string> log;
        std::map<std::string, Logged*> by;
        engine::GameObject* q = nullptr;
        for (const std::string& n : k.order) {
            auto* o = engine::GameObject::Create(n, nullptr, n != "B");
            if (n == "B") q = o;
            Logged& c = n == "B" ? o->AddComponent<Logged>() : o->AddComponent<LoggedUpdate>();
            c.log = &log;
            c.name = n;
            by[n] = &c;
        }
        engine.StepFrames(1);
        Logged* h = by["H"];
        if (k.hiddenByIdle) {
            h->SetIdle(engine::WorkUpdate, true);
            engine.StepFrames(1); // its place is squeezed out at the frame's end
        }
        bool done = false;
        by["A"]->onUpdate = [&] {
            if (done) return;
            done = true;
            if (k.hiddenByIdle) {
                by["X1"]->SetEnabled(false);
                by["X2"]->SetEnabled(false);
            } else {
                h->SetEnabled(false);
            }
            q->SetActive(true);
        };
        by["B"]->onStart = [&] {
            if (k.hiddenByIdle)
                h->SetIdle(engine::WorkUpdate, false);
            else
                h->SetEnabled(true);
        };
        log.clear();
        engine.StepFrames(1);
        const std::vector<std::string> want = {"A.Update", "B.Start", "H.Update", "C.Update"};
        EXPECT_EQ(log, want) << k.what;
    }
}

} // namespace

// A component made during a walk waits for the next frame, even when it comes onto the list during the
// walk's run over its own list (made idle, then not) and takes a hole that moves the walk's end.
TEST(EnginePhases, OneMadeIdleDuringAWalkAndBroughtBackTakingAHoleWaitsForTheNextFrame) {
    engine::Engine engine;
    std::vector<std::string> log;
    std::map<std::string, Logged*> by;
    for (const char* n : {"A", "B", "C"}) {
        Logged& c = engine::GameObject::Create(n)->AddComponent<LoggedUpdate>();
        c.log = &log;
        c.name = n;
        by[n] = &c;
    }
    engine.StepFrames(1);
    Logged* d = nullptr;
    by["A"]->onUpdate = [&] {
        if (d) return;
        by["C"]->SetEnabled(false); // a hole at the list's end
        d = &engine::GameObject::Create("D", nullptr, false)->AddComponent<LoggedUpdate>();
        d->log = &log;
        d->name = "D";
        d->SetIdle(engine::WorkUpdate, true);
        d->gameObject().SetActive(true);
    };
    by["B"]->onUpdate = [&] {
        if (d) d->SetIdle(engine::WorkUpdate, false);
    };
    log.clear();
    engine.StepFrames(2);
    const std::vector<std::string> want = {"A.Update", "B.Update", "D.Start", "A.Update", "B.Update", "D.Update"};
    EXPECT_EQ(log, want);
}
