/*
 * Exercises signals, the injector, commands and mediation, each layer building on the one before:
 * signals are dispatched bare, then bound in an injector, then made to run commands and to feed
 * mediators attached to views. Results are gathered outside the objects under test, because many
 * of those are created and freed by the library: listeners and destructors write to the shared
 * `log`, and static members of commands and mediators count instances and calls. Tests that read
 * `log` clear it first. Where an engine and a context are both used, the engine is declared first,
 * so the context is destroyed while the engine still exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "di/Command.h"
#include "di/Context.h"
#include "di/Signal.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace {

std::vector<std::string> log;

struct PingSignal : di::Signal<int> {};
struct OtherSignal : di::Signal<> {};

TEST(Signals, NestedDispatchAndChangesDuringDispatch) {
    PingSignal ping;
    OtherSignal other;
    // Both connections are declared ahead of the first listener, whose lambda captures them by
    // reference and uses them only once the dispatch below has begun.
    engine::Connection late;
    engine::Connection second;
    auto first = ping.AddListener([&](int v) {
        log.push_back("first " + std::to_string(v));
        // Only the value 1 makes changes, so the nested dispatch of 2 just logs and the recursion
        // ends there.
        if (v == 1) {
            late = ping.AddListener([](int v2) { log.push_back("late " + std::to_string(v2)); });
            second.Disconnect();
            other.Dispatch();
            ping.Dispatch(2);
        }
    });
    second = ping.AddListener([](int v) { log.push_back("second " + std::to_string(v)); });
    auto o = other.AddListener([] { log.push_back("other"); });
    log.clear();
    ping.Dispatch(1);
    // Within the dispatch of 1, "late" is added but not yet called, and "second" is cut off before
    // its turn, in the nested dispatch as well as in the outer one.
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "other", "first 2"}));
    log.clear();
    ping.Dispatch(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first 3", "late 3"})) << "added during dispatch: next time";
}

// Added and removed again while the same dispatch runs (also inside a nested one): the listener never
// runs and leaves no slot behind, in a signal or in a view's event.
TEST(Signals, ListenerAddedAndRemovedWithinOneDispatchNeverRuns) {
    PingSignal ping;
    engine::Event<int> event;
    int ran = 0;
    auto addAndRemove = [&](int v) {
        if (v != 1) return;
        ping.AddListener([&](int) { ++ran; }).Disconnect();
        event.Connect([&](int) { ++ran; }).Disconnect();
        ping.Dispatch(2); // nested: the pending listener must not join here either
    };
    auto a = ping.AddListener(addAndRemove);
    auto b = event.Connect(addAndRemove);
    // Dispatching the signal changes the event while it is idle, and the Invoke below does the
    // reverse, so both are tried idle and in mid-dispatch. The two calls with 3 would then reach
    // any listener left behind.
    ping.Dispatch(1);
    event.Invoke(1);
    ping.Dispatch(3);
    event.Invoke(3);
    EXPECT_EQ(ran, 0);
    // The one listener left is addAndRemove itself.
    EXPECT_EQ(ping.ListenerCount(), 1u);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Signals, PriorityOrderAndOnce) {
    di::Signal<> s;
    log.clear();
    auto a = s.AddListener([] { log.push_back("normal"); });
    // Added second but called first: priority 10 goes ahead of the default, and listeners of equal
    // priority keep the order they were added in.
    auto b = s.AddListener([] { log.push_back("early"); }, 10);
    auto c = s.AddOnce([] { log.push_back("once"); });
    s.Dispatch();
    s.Dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "normal", "once", "early", "normal"}));
}

// Cyclic singletons, as the data, regions and wallet managers are.
struct IModel {
    virtual ~IModel() = default;
    virtual int Value() const = 0;
};
struct Model : IModel {
    int Value() const override { return 7; }
    ~Model() override { log.push_back("~Model"); }
};
struct B;
struct A {
    B* b = nullptr;
    IModel* model = nullptr;
    bool hooked = false;
    void Inject(di::Injector& in);
    void OnInjected();
    ~A() { log.push_back("~A"); }
};
struct B {
    A* a = nullptr;
    // A is still being injected when it asks for B, so this request must yield that same
    // unfinished A; making a new one would never end.
    void Inject(di::Injector& in) { a = &in.Get<A>(); }
    ~B() { log.push_back("~B"); }
};
void A::Inject(di::Injector& in) {
    b = &in.Get<B>();
    model = &in.Get<IModel>();
}
// Holds only if B already has its pointer back to A, so running this hook straight after A's own
// Inject would not be enough to rely on.
void A::OnInjected() { hooked = b && b->a == this; }

TEST(Injector, CyclicSingletonsAndReverseTeardown) {
    log.clear();
    di::Injector in;
    in.BindSingleton<IModel, Model>();
    in.BindSingleton<A>();
    in.BindSingleton<B>();
    in.BindSignal<PingSignal>();
    A& a = in.Get<A>();
    EXPECT_EQ(a.b->a, &a);
    EXPECT_EQ(a.model->Value(), 7);
    EXPECT_TRUE(a.hooked) << "the hook runs once the whole cycle is injected";
    EXPECT_EQ(&in.Get<A>(), &a);
    EXPECT_EQ(in.TryGet<OtherSignal>(), nullptr);
    in.Teardown();
    // A was requested first and pulled in B and then the model, so teardown in reverse starts with
    // the model. Each destructor appears once, although A and B point at each other.
    EXPECT_EQ(log, (std::vector<std::string>{"~Model", "~B", "~A"}));
}

struct Counter {
    int runs = 0;
};

// Each type remembers where it found its binding last: a binding added later, another injector, and a
// new injector where an old one was all answer what they hold.
TEST(Injector, LookupsFollowNewBindingsAndOtherInjectors) {
    Counter first, second;
    di::Injector a;
    EXPECT_EQ(a.TryGet<Counter>(), nullptr);
    // The injector hands back the address of the caller's own object, not a copy, which is why the
    // tests compare pointers.
    a.BindValue(first);
    EXPECT_EQ(a.TryGet<Counter>(), &first) << "a type found missing is found once bound";
    {
        di::Injector b;
        EXPECT_EQ(b.TryGet<Counter>(), nullptr) << "not the other injector's binding";
        b.BindValue(second);
        EXPECT_EQ(b.TryGet<Counter>(), &second);
        // The lookups alternate between the two injectors, so a place remembered for one would
        // show up as a wrong answer from the other.
        EXPECT_EQ(a.TryGet<Counter>(), &first);
        EXPECT_EQ(b.TryGet<Counter>(), &second);
        a.BindValue(second); // bound anew to another value
        EXPECT_EQ(a.TryGet<Counter>(), &second);
    }
    for (int i = 0; i < 3; ++i) {
        auto fresh = std::make_unique<di::Injector>(); // may stand where the last one stood
        EXPECT_EQ(fresh->TryGet<Counter>(), nullptr);
        Counter own;
        fresh->BindValue(own);
        EXPECT_EQ(&fresh->Get<Counter>(), &own);
    }
    a.Teardown();
    // The place remembered from the last successful lookup must not outlive the bindings.
    EXPECT_EQ(a.TryGet<Counter>(), nullptr);
}

// Adds the dispatched value rather than 1: one run with 5 gives 5, and a second run would give 10.
struct CountCommand : di::Command<PingSignal> {
    Counter* counter = nullptr;
    void Inject(di::Injector& in) override { counter = &in.Get<Counter>(); }
    void Execute(int v) override { counter->runs += v; }
};

// Retains itself in Execute, so it outlives the dispatch that ran it. The binder creates the
// instance, so `last` is the test's way to reach it for Release, and `alive` follows construction
// and destruction.
struct WaitCommand : di::Command<OtherSignal> {
    static inline WaitCommand* last = nullptr;
    static inline int alive = 0;
    WaitCommand() { ++alive; }
    ~WaitCommand() override { --alive; }
    void Execute() override {
        Retain();
        last = this;
    }
};

TEST(Commands, OnceEveryTimeAndRetainRelease) {
    engine::Engine engine;
    di::Context context;
    auto& in = context.injectionBinder();
    in.BindSingleton<Counter>();
    context.commandBinder().Bind<PingSignal, CountCommand>(di::Once::Yes);
    context.commandBinder().Bind<OtherSignal, WaitCommand>();
    int heard = 0;
    // Neither signal is bound with BindSignal here; after the command bindings above, the injector
    // can supply them.
    auto c = in.Get<PingSignal>().AddListener([&](int) { ++heard; });
    in.Get<PingSignal>().Dispatch(5);
    in.Get<PingSignal>().Dispatch(5);
    EXPECT_EQ(in.Get<Counter>().runs, 5) << "a once binding runs on the first dispatch only";
    EXPECT_EQ(heard, 2) << "other listeners go on";

    in.Get<OtherSignal>().Dispatch();
    engine.StepFrames(2);
    EXPECT_EQ(WaitCommand::alive, 1) << "a retained command stays alive";
    WaitCommand::last->Release();
    EXPECT_EQ(WaitCommand::alive, 1) << "freed safely at the end of the frame";
    engine.StepFrames(1);
    EXPECT_EQ(WaitCommand::alive, 0);
}

struct Probe {
    int value = 3;
};

struct ThingView : di::View {
    Probe* probe = nullptr;
    void Inject(di::Injector& in) override { probe = &in.Get<Probe>(); }
};
struct PlainView : di::View {
    bool injected = false;
    void Inject(di::Injector&) override { injected = true; }
};
struct ThingMediator : di::Mediator {
    static inline int registered = 0, removed = 0, updates = 0;
    PingSignal* ping = nullptr;
    // OnRemove does no disconnecting: the scoped connection drops the listener, which captures
    // `this`, when the mediator is destroyed.
    engine::ScopedConnection connection;
    int heard = 0;
    void Inject(di::Injector& in) override { ping = &in.Get<PingSignal>(); }
    void OnRegister() override {
        ++registered;
        connection = ping->AddListener([this](int) { ++heard; });
    }
    void OnRemove() override { ++removed; }
    void Update() override { ++updates; }
};

// `order` must be set before Start(), because Launch writes through it without a check.
struct TestContext : di::Context {
    using di::Context::Context;
    std::vector<std::string>* order = nullptr;
    void MapBindings() override {
        injectionBinder().BindSingleton<Probe>();
        injectionBinder().BindSignal<PingSignal>();
        mediationBinder().Bind<ThingView, ThingMediator>();
    }
    void Launch() override { order->push_back("launch"); }
};

TEST(Mediation, ViewsWaitForLaunchThenGetMediatorsThatGoWithThem) {
    engine::Engine engine;
    ThingMediator::registered = ThingMediator::removed = ThingMediator::updates = 0;
    // No context exists yet, so this view has nobody to register with and must be picked up when
    // one starts.
    auto* early = engine::GameObject::Create("early");
    auto& earlyView = early->AddComponent<ThingView>();
    std::vector<std::string> order;
    {
        TestContext context;
        context.order = &order;
        context.Start();
        EXPECT_EQ(order, std::vector<std::string>{"launch"});
        EXPECT_EQ(ThingMediator::registered, 1) << "the early view registers after launch";
        EXPECT_EQ(earlyView.probe->value, 3);
        auto* plain = engine::GameObject::Create("plain");
        EXPECT_TRUE(plain->AddComponent<PlainView>().injected) << "views without a mediator are injected";
        EXPECT_EQ(plain->GetComponent<di::Mediator>(), nullptr);
        engine.StepFrames(2);
        EXPECT_EQ(ThingMediator::updates, 2);
        auto* mediator = early->GetComponent<ThingMediator>();
        ASSERT_NE(mediator, nullptr);
        context.injectionBinder().Get<PingSignal>().Dispatch(1);
        EXPECT_EQ(mediator->heard, 1);
        // Destruction is deferred to the end of the frame, so OnRemove is seen only after the step
        // below.
        engine::Destroy(early);
        engine.StepFrames(1);
        EXPECT_EQ(ThingMediator::removed, 1);
    }
    // A rebuilt context has new singletons and no listener left from the old one.
    auto* again = engine::GameObject::Create("again");
    TestContext second;
    second.order = &order;
    second.Start();
    // The context is already running, so the view gets its probe and mediator within AddComponent;
    // no frame is stepped before the checks.
    auto& view = again->AddComponent<ThingView>();
    EXPECT_EQ(second.injectionBinder().Get<PingSignal>().ListenerCount(), 1u);
    EXPECT_NE(view.probe, nullptr);
    EXPECT_EQ(ThingMediator::registered, 2);
}

struct NamedView : di::View {};
struct NamedMediator : di::Mediator {
    static inline std::vector<std::string> removedOrder;
    void OnRemove() override { removedOrder.push_back(gameObject().name()); }
};
struct NamedContext : di::Context {
    void MapBindings() override { mediationBinder().Bind<NamedView, NamedMediator>(); }
};

// Views removed in any order leave the others with their mediators, counted, and torn down last
// registered first: a removal leaves a hole, and the holes go once they are half the list.
TEST(Mediation, RemovedViewsLeaveTheOthersInTheirOrder) {
    engine::Engine engine;
    NamedMediator::removedOrder.clear();
    std::vector<std::string> expectedTeardown;
    {
        NamedContext context;
        context.Start();
        std::vector<NamedView*> views;
        for (int i = 0; i < 12; ++i)
            views.push_back(&engine::GameObject::Create(std::to_string(i))->AddComponent<NamedView>());
        auto& binder = context.mediationBinder();
        std::vector<bool> gone(views.size(), false);
        for (int i : {3, 11, 0, 7, 8, 5, 9, 1}) { // the seventh removal finds more holes than entries
            engine::Destroy(&views[static_cast<std::size_t>(i)]->gameObject());
            engine.StepFrames(1);
            gone[static_cast<std::size_t>(i)] = true;
            std::size_t left = 0;
            for (std::size_t v = 0; v < views.size(); ++v) {
                // Pointers to destroyed views stay in `views`, so this check has to come before
                // the view is dereferenced.
                if (gone[v]) continue;
                ++left;
                di::Mediator* m = binder.MediatorOf(*views[v]);
                ASSERT_NE(m, nullptr) << "view " << v;
                EXPECT_EQ(m->gameObject().name(), std::to_string(v));
            }
            EXPECT_EQ(binder.RegisteredCount(), left);
        }
        // Views 2, 4, 6 and 10 survive, so the expected teardown is 10, 6, 4, 2. The decrement
        // inside the condition lets the unsigned index reach 0 without wrapping.
        for (std::size_t v = views.size(); v-- > 0;)
            if (!gone[v]) expectedTeardown.push_back(std::to_string(v));
        // Drops the eight names recorded by the removals, so that only the context's teardown at
        // the end of this block is compared.
        NamedMediator::removedOrder.clear();
    }
    EXPECT_EQ(NamedMediator::removedOrder, expectedTeardown);
}

} // namespace
