// The injection binder: types bound to values, singletons (created on first request) or interface ->
// implementation. Creation is two-phase (construct, register, inject), so singletons that need each
// other work; `OnInjected` hooks run once the outermost request is complete.
#pragma once
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "di/TypeName.h"

namespace di {

class Injector;

template <class T>
concept HasInject = requires(T& t, Injector& in) { t.Inject(in); };
template <class T>
concept HasOnInjected = requires(T& t) { t.OnInjected(); };

enum class BindingKind { Value, Singleton, Signal };

struct BindingInfo {
    std::string name;
    std::string implementation;
    BindingKind kind;
};

class Injector {
public:
    Injector() : stamp(NextStamp()) {}
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;
    ~Injector() { Teardown(); }

    template <class T>
    void BindValue(T& value) {
        auto& b = Add<T>(BindingKind::Value, TypeName<T>());
        b.instance = &value;
    }

    template <class T>
    void BindSingleton() {
        BindSingleton<T, T>();
    }

    template <class Interface, class Impl>
    void BindSingleton() {
        static_assert(std::derived_from<Impl, Interface>);
        auto& b = Add<Interface>(BindingKind::Singleton, TypeName<Impl>());
        b.factory = [](Injector& in, Binding& self) { in.Create<Interface, Impl>(self); };
    }

    template <class T>
    void BindSignal() {
        auto& b = Add<T>(BindingKind::Signal, TypeName<T>());
        b.factory = [](Injector& in, Binding& self) { in.Create<T, T>(self); };
    }

    template <class T>
    bool HasBinding() const {
        return bindings.count(std::type_index(typeid(T))) > 0;
    }

    template <class T>
    T* TryGet() {
        Binding* found = Find<T>();
        if (!found || tornDown) return nullptr;
        Binding& b = *found;
        if (!b.instance && b.factory) {
            ++depth;
            b.factory(*this, b);
            if (--depth == 0) RunHooks();
        }
        return static_cast<T*>(b.instance);
    }

    template <class T>
    T& Get() {
        if (T* t = TryGet<T>()) return *t;
        MissingBinding(TypeName<T>());
    }

    // Injects an object the binder did not create (a command, a mediator, a view).
    template <class T>
    void InjectInto(T& object) {
        ++depth;
        if constexpr (HasInject<T>) object.Inject(*this);
        if constexpr (HasOnInjected<T>) hooks.push_back([&object] { object.OnInjected(); });
        if (--depth == 0) RunHooks();
    }

    std::vector<BindingInfo> Bindings() const; // in binding order
    std::size_t CreatedCount() const { return created.size(); }
    // Frees singletons in the reverse order of their creation, then the signals.
    void Teardown();

private:
    struct Binding {
        BindingKind kind;
        std::string name;
        std::string implementation;
        void* instance = nullptr;
        std::function<void(Injector&, Binding&)> factory;
        std::function<void()> deleter;
    };

    // The binding of T, or null. Commands and mediators are injected by the hundred a frame in battle, and
    // a type's hash is worked out from its name: each type remembers the binding it found last, in which
    // injector (by stamp: a stamp names one injector with one set of keys, never reused). Bindings are
    // never erased, and the map's nodes stay where they are when it grows.
    template <class T>
    Binding* Find() {
        struct Cache {
            std::uint64_t stamp = 0;
            Binding* binding = nullptr;
        };
        thread_local Cache cache;
        if (cache.stamp != stamp) {
            auto it = bindings.find(std::type_index(typeid(T)));
            cache.binding = it == bindings.end() ? nullptr : &it->second;
            cache.stamp = stamp;
        }
        return cache.binding;
    }
    static std::uint64_t NextStamp();

    template <class Key>
    Binding& Add(BindingKind kind, std::string implementation) {
        auto key = std::type_index(typeid(Key));
        auto [it, inserted] = bindings.try_emplace(key);
        if (inserted) {
            order.push_back(key);
            stamp = NextStamp(); // a type found missing before may be found now
        }
        Binding& b = it->second;
        if (b.deleter) {
            Forget(&b);
            b.deleter();
        }
        b = Binding{kind, TypeName<Key>(), std::move(implementation), nullptr, {}, {}};
        return b;
    }

    template <class Key, class Impl>
    void Create(Binding& b) {
        Impl* impl = new Impl();
        b.instance = static_cast<Key*>(impl);
        b.deleter = [impl] { delete impl; };
        (b.kind == BindingKind::Signal ? createdSignals : created).push_back(&b);
        InjectInto(*impl);
    }

    [[noreturn]] static void MissingBinding(const std::string& name);
    void Forget(Binding* b);
    void RunHooks();

    std::unordered_map<std::type_index, Binding> bindings;
    std::vector<std::type_index> order;
    std::vector<Binding*> created;
    std::vector<Binding*> createdSignals;
    std::vector<std::function<void()>> hooks;
    std::uint64_t stamp;
    int depth = 0;
    bool tornDown = false;
};

using InjectionBinder = Injector;

} // namespace di
