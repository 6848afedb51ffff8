// An ordered list of handles that holds each object once, for lists taken from at any place and read in
// order every frame (the run's attackers: an enemy leaves at its death, mostly near the front). Taking
// out an entry moves the shorter side of the list by one place: the entries before it move back into a
// free room kept at the front, or the ones after it move forward. Reads see one contiguous range.
#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Handle.h"

template <class T> class HandleList {
public:
    using value_type = engine::Handle<T>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return items.begin() + static_cast<std::ptrdiff_t>(head); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin() + static_cast<std::ptrdiff_t>(head); }
    const_iterator end() const { return items.end(); }
    std::size_t size() const { return items.size() - head; }
    bool empty() const { return items.size() == head; }
    // Entries the storage holds, the front room included.
    std::size_t capacity() const { return items.capacity(); }
    const value_type* data() const { return items.data() + head; }
    value_type& operator[](std::size_t i) { return items[head + i]; }
    const value_type& operator[](std::size_t i) const { return items[head + i]; }

    // Appends without a look for the object (callers that know it is not listed, tests).
    template <class... Args> value_type& emplace_back(Args&&... args) {
        // The room at the front is given back before the storage would have to grow.
        if (head > 0 && items.size() == items.capacity()) Compact();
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
        const iterator first = begin();
        const iterator at = std::find_if(first, end(), [&](const value_type& h) { return h.Is(object); });
        if (at == end()) return;
        if (at - first < end() - at - 1) {
            std::move_backward(first, at, at + 1);
            first->Reset();
            ++head;
        } else {
            items.erase(at);
        }
        if (empty()) clear();
    }
    // Vector-like edits in place (tests that shape the list by hand): the entries after `at` move.
    iterator erase(const_iterator at) { return items.erase(at); }
    iterator insert(const_iterator at, value_type handle) {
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
        const auto gone = std::remove_if(begin(), end(), pred);
        const auto count = static_cast<std::size_t>(end() - gone);
        items.erase(gone, items.end());
        if (empty()) clear();
        return count;
    }
    void clear() {
        items.clear();
        head = 0;
    }

private:
    void Compact() {
        std::move(begin(), items.end(), items.begin());
        items.erase(items.end() - static_cast<std::ptrdiff_t>(head), items.end());
        head = 0;
    }

    std::vector<value_type> items;
    std::size_t head = 0; // entries before it are free room
};
