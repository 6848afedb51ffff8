// The canvas controls' events (a click, a new value): listeners are added and all removed at once.
#pragma once
#include <functional>
#include <utility>

#include "engine/Event.h"

namespace engine::ui {

template <class... Args> class UiEvent {
public:
    Connection AddListener(std::function<void(Args...)> fn) { return event.Connect(std::move(fn)); }
    void RemoveAllListeners() { event.Clear(); }
    template <class... CallArgs> void Invoke(CallArgs&&... args) {
        event.Invoke(std::forward<CallArgs>(args)...);
    }
    std::size_t ListenerCount() const { return event.ListenerCount(); }

private:
    Event<Args...> event;
};

} // namespace engine::ui
