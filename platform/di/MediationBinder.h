// Pairs view classes with mediator classes. A view of a bound class gets its mediator created, injected
// and OnRegister'ed when it registers, and OnRemove'd and freed when it goes; other views are injected.
#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "di/Injector.h"
#include "di/TypeName.h"
#include "di/View.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace di {

struct MediationBindingInfo {
    std::string view;
    std::string mediator;
};

class MediationBinder {
public:
    explicit MediationBinder(Injector& injector) : injector(injector) {}
    ~MediationBinder();
    MediationBinder(const MediationBinder&) = delete;
    MediationBinder& operator=(const MediationBinder&) = delete;

    template <class ViewT, class MediatorT>
    void Bind() {
        static_assert(std::is_base_of_v<View, ViewT> && std::is_base_of_v<Mediator, MediatorT>);
        auto key = std::type_index(typeid(ViewT));
        if (!factories.count(key)) order.push_back(key);
        factories[key] = {TypeName<ViewT>(), TypeName<MediatorT>(),
                          [](engine::GameObject& go) -> Mediator* { return &go.AddComponent<MediatorT>(); }};
    }

    void Register(View& view);
    void Remove(View& view);
    Mediator* MediatorOf(const View& view) const;
    std::vector<MediationBindingInfo> Bindings() const;
    std::size_t RegisteredCount() const { return live.size() - holes; }
    // Removes every mediator (last registered first).
    void Teardown();

private:
    struct Factory {
        std::string view;
        std::string mediator;
        std::function<Mediator*(engine::GameObject&)> create;
    };
    struct Live {
        engine::Handle<View> view;
        const View* key = nullptr; // none for a hole
        engine::Handle<Mediator> mediator;
    };
    Injector& injector;
    std::unordered_map<std::type_index, Factory> factories;
    std::vector<std::type_index> order;
    // In the order of registration. A removed view leaves a hole (an entry without a key) rather than
    // moving every later entry down; the holes go once they are half the list.
    std::vector<Live> live;
    std::size_t holes = 0;
};

} // namespace di
