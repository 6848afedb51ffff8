// An ordered list of handles that holds each object once, for lists taken from at any place and read in
// order every frame (the run's attackers: an enemy leaves at its death, mostly near the front). Taking
// out an entry moves the shorter side of the list by one place: the entries before it move back into a
// free room kept at the front, or the ones after it move forward. Reads see one contiguous range.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Handle.h"

namespace detail {
inline std::uint64_t handleListShapes = 0; // shapes given out to the lists, ever
} // namespace detail

template <class T> class HandleList {
public:
    using value_type = engine::Handle<T>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // What the list went through, for a reader that follows it from frame to frame without a copy of it:
    // while `shapes` stands, entries were only appended at the end (`appends` of them, ever) or taken out
    // by Remove (`removals`), the others keeping their order. Every other edit, and a copy or a move, gives
    // the list a shape no list has had. The entries are read only (the reads are const), so nothing else
    // can change them.
    struct Changes {
        std::uint64_t shapes = 0, appends = 0, removals = 0;
    };
    const Changes& ChangesSoFar() const { return changes; }

    HandleList() = default;
    HandleList(const HandleList& o) : items(o.items), head(o.head) {}
    HandleList(HandleList&& o) noexcept : items(std::move(o.items)), head(std::exchange(o.head, 0)) {
        o.Reshaped();
    }
    HandleList& operator=(const HandleList& o) {
        items = o.items;
        head = o.head;
        Reshaped();
        return *this;
    }
    HandleList& operator=(HandleList&& o) noexcept {
        items = std::move(o.items);
        head = std::exchange(o.head, 0);
        o.items.clear();
        o.Reshaped();
        Reshaped();
        return *this;
    }

    const_iterator begin() const { return items.begin() + static_cast<std::ptrdiff_t>(head); }
    const_iterator end() const { return items.end(); }
    std::size_t size() const { return items.size() - head; }
    bool empty() const { return items.size() == head; }
    // Entries the storage holds, the front room included.
    std::size_t capacity() const { return items.capacity(); }
    const value_type* data() const { return items.data() + head; }
    const value_type& operator[](std::size_t i) const { return items[head + i]; }

    // Appends without a look for the object (callers that know it is not listed, tests).
    template <class... Args> const value_type& emplace_back(Args&&... args) {
        // The room at the front is given back before the storage would have to grow.
        if (head > 0 && items.size() == items.capacity()) Compact();
        ++changes.appends;
        return items.emplace_back(std::forward<Args>(args)...);
    }
    // Appends the object unless it is listed already; false when it was.
    bool AddOnce(T* object) {
        if (std::any_of(begin(), end(), [&](const value_type& h) { return h.Is(object); })) return false;
        emplace_back(object);
        return true;
    }
    // Takes out the object's entry, keeping the order of the others.
    void Remove(const T* object) {
        const iterator first = items.begin() + static_cast<std::ptrdiff_t>(head);
        const iterator at =
            std::find_if(first, items.end(), [&](const value_type& h) { return h.Is(object); });
        if (at == items.end()) return;
        ++changes.removals;
        if (at - first < items.end() - at - 1) {
            std::move_backward(first, at, at + 1);
            first->Reset();
            ++head;
        } else {
            items.erase(at);
        }
        if (empty()) {
            items.clear();
            head = 0;
        }
    }
    // Vector-like edits in place (tests that shape the list by hand): the entries after `at` move.
    iterator erase(const_iterator at) {
        Reshaped();
        return items.erase(at);
    }
    iterator insert(const_iterator at, value_type handle) {
        Reshaped();
        const auto offset = at - items.cbegin();
        if (head > 0 && items.size() == items.capacity()) {
            const std::size_t shift = head;
            Compact();
            return items.insert(items.begin() + (offset - static_cast<std::ptrdiff_t>(shift)),
                                std::move(handle));
        }
        return items.insert(items.begin() + offset, std::move(handle));
    }
    template <class Pred> std::size_t erase_if(Pred pred) {
        Reshaped();
        const auto gone =
            std::remove_if(items.begin() + static_cast<std::ptrdiff_t>(head), items.end(), pred);
        const auto count = static_cast<std::size_t>(end() - gone);
        items.erase(gone, items.end());
        if (empty()) clear();
        return count;
    }
    void clear() {
        Reshaped();
        items.clear();
        head = 0;
    }

private:
    void Reshaped() { changes = {++detail::handleListShapes, 0, 0}; }
    void Compact() {
        std::move(items.begin() + static_cast<std::ptrdiff_t>(head), items.end(), items.begin());
        items.erase(items.end() - static_cast<std::ptrdiff_t>(head), items.end());
        head = 0;
    }

    std::vector<value_type> items;
    std::size_t head = 0; // entries before it are free room
    Changes changes{++detail::handleListShapes, 0, 0};
};
