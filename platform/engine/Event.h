// Events raised by objects: Connect returns a Connection; a
// listener that can outlive the event's owner keeps a ScopedConnection, which disconnects when dropped.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/ListenerList.h"

namespace engine {

// Holds the listener list weakly and as void, so a handle neither keeps the event alive nor
// depends on its argument types. Copies refer to the same listener, and dropping one leaves the
// listener connected.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<void> list, std::uint64_t id, bool (*remove)(void*, std::uint64_t))
        : list(std::move(list)), id(id), remove(remove) {}

    // The lock keeps the list alive during the removal. A default-made handle, or one already
    // disconnected, locks nothing, so the null remove pointer is not called.
    void Disconnect() {
        if (auto l = list.lock()) remove(l.get(), id);
        list.reset();
    }
    // Tells whether the list lives and this handle was not disconnected; it does not look for the
    // listener in the list.
    bool Connected() const { return !list.expired(); }

private:
    std::weak_ptr<void> list;
    std::uint64_t id = 0;
    bool (*remove)(void*, std::uint64_t) = nullptr;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection(std::move(c)) {}
    // The exchange empties the source, so its destructor does not disconnect the listener that
    // moved here.
    ScopedConnection(ScopedConnection&& o) noexcept : connection(std::exchange(o.connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        // Without this check a self-move would disconnect its own listener.
        if (this != &o) {
            connection.Disconnect();
            connection = std::exchange(o.connection, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection.Disconnect(); }

    void Disconnect() { connection.Disconnect(); }
    bool Connected() const { return connection.Connected(); }

private:
    Connection connection;
};

template <class... Args>
class Event {
public:
    using List = ListenerList<Args...>;

    Event() : list(std::allocate_shared<List>(small_blocks::Allocator<List>{})) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Connect(typename List::Fn fn, int priority = 0) {
        auto id = list->Add(std::move(fn), priority);
        return Connection(list, id, &RemoveFrom);
    }

    template <class... CallArgs>
    void Invoke(CallArgs&&... args) {
        auto keep = list; // the owner may be destroyed by a listener
        keep->Dispatch(std::forward<CallArgs>(args)...);
    }
    template <class... CallArgs>
    void operator()(CallArgs&&... args) {
        Invoke(std::forward<CallArgs>(args)...);
    }

    void Clear() { list->Clear(); }
    std::size_t ListenerCount() const { return list->Count(); }

private:
    // The cast is valid because Connect pairs this function with a list of the same List type.
    static bool RemoveFrom(void* l, std::uint64_t id) { return static_cast<List*>(l)->Remove(id); }
    std::shared_ptr<List> list;
};

} // namespace engine
