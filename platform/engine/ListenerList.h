// An ordered list of callbacks that stays safe while it is being dispatched: listeners added during a
// dispatch join after it, listeners removed during it are skipped at once, nested dispatches are allowed,
// and a dispatch allocates nothing.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/SmallBlocks.h"

namespace engine {

// Keeps callbacks sorted by priority and calls them by index. While any dispatch runs, the slot
// list neither grows nor shrinks: Add parks new listeners in a pending list, and Remove and Clear
// only mark slots dead. When the outermost dispatch ends, dead slots are erased first and the
// pending ones are then sorted in.
template <class... Args>
class ListenerList {
public:
    using Fn = Callback<void(Args...)>;

    // Higher priority is called first; equal priorities in the order added.
    std::uint64_t Add(Fn fn, int priority = 0, bool once = false) {
        Slot slot{nextId++, priority, once, true, std::move(fn)};
        auto id = slot.id;
        // Inserting now could shift or reallocate the slots while one of their callbacks is
        // running.
        if (depth > 0)
            pending.push_back(std::move(slot));
        else
            Insert(std::move(slot));
        return id;
    }

    bool Remove(std::uint64_t id) {
        for (auto& s : slots)
            if (s.id == id && s.alive) {
                s.alive = false;
                dirty = true;
                if (depth == 0) Compact();
                return true;
            }
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->id == id) {
                pending.erase(it);
                return true;
            }
        return false;
    }

    bool Contains(std::uint64_t id) const {
        for (auto& s : slots)
            if (s.id == id && s.alive) return true;
        for (auto& s : pending)
            if (s.id == id) return true;
        return false;
    }

    void Clear() {
        for (auto& s : slots) s.alive = false;
        pending.clear();
        dirty = true;
        if (depth == 0) Compact();
    }

    std::size_t Count() const {
        // Pending listeners count at once, though no dispatch has reached them yet.
        std::size_t n = pending.size();
        for (auto& s : slots) n += s.alive ? 1 : 0;
        return n;
    }

    template <class... CallArgs>
    void Dispatch(CallArgs&&... args) {
        ++depth;
        const std::size_t n = slots.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!slots[i].alive) continue;
            if (slots[i].once) {
                // Marked dead before the call, so a nested dispatch from inside the callback does
                // not run it a second time.
                slots[i].alive = false;
                dirty = true;
            }
            // Passed on without forwarding: a listener that moved from an argument would leave it
            // empty for the next.
            slots[i].fn(args...);
        }
        if (--depth == 0) {
            if (dirty) Compact();
            if (!pending.empty()) {
                auto added = std::move(pending);
                pending.clear();
                for (auto& s : added) Insert(std::move(s));
            }
        }
    }

private:
    struct Slot {
        std::uint64_t id;
        int priority;
        bool once;
        bool alive;
        Fn fn;
    };

    void Insert(Slot slot) {
        // Finds the first slot of lower priority. With 5, 0, 0 in the list, a new 3 goes right
        // after the 5 and a new 0 goes last, which keeps equal priorities in the order added.
        auto it = std::upper_bound(slots.begin(), slots.end(), slot.priority,
                                   [](int p, const Slot& s) { return p > s.priority; });
        slots.insert(it, std::move(slot));
    }

    void Compact() {
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.alive; }),
                    slots.end());
        dirty = false;
    }

    std::vector<Slot, small_blocks::Allocator<Slot>> slots;
    std::vector<Slot, small_blocks::Allocator<Slot>> pending;
    // Ids start at 1, so 0 never names a listener.
    std::uint64_t nextId = 1;
    int depth = 0;
    bool dirty = false;
};

} // namespace engine
