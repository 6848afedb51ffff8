// A signal: a synchronous event bound in the context as a singleton. Listeners run in the order added
// unless given a priority (higher first); a listener added during a dispatch joins after it, one
// removed during it is not called again; dispatches may nest; a dispatch allocates nothing.
#pragma once
#include <functional>
#include <memory>

#include "engine/Event.h"
#include "engine/ListenerList.h"

namespace di {

template <class... Args>
class CommandFor;

class SignalBase {
public:
    virtual ~SignalBase() = default;
};

template <class... Args>
class Signal : public SignalBase {
public:
    using CommandType = CommandFor<Args...>;
    using Fn = typename engine::ListenerList<Args...>::Fn;

    Signal()
        : list(std::allocate_shared<engine::ListenerList<Args...>>(
              engine::small_blocks::Allocator<engine::ListenerList<Args...>>{})) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    engine::Connection AddListener(Fn fn, int priority = 0) { return Wrap(list->Add(std::move(fn), priority)); }
    engine::Connection AddOnce(Fn fn, int priority = 0) { return Wrap(list->Add(std::move(fn), priority, true)); }
    void RemoveAllListeners() { list->Clear(); }
    std::size_t ListenerCount() const { return list->Count(); }

    template <class... CallArgs>
    void Dispatch(CallArgs&&... args) {
        auto keep = list; // a listener may tear the context down
        keep->Dispatch(std::forward<CallArgs>(args)...);
    }

private:
    engine::Connection Wrap(std::uint64_t id) { return engine::Connection(list, id, &RemoveFrom); }
    static bool RemoveFrom(void* l, std::uint64_t id) {
        return static_cast<engine::ListenerList<Args...>*>(l)->Remove(id);
    }
    std::shared_ptr<engine::ListenerList<Args...>> list;
};

} // namespace di
