// List operations shared by the game: the last element, a random element, an in-place shuffle. Random
// draws come from the game's one random source.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "core/debug/Debugger.h"
#include "core/services/RandomService.h"

struct ListsHelper {
    template <class T> static T Last(const std::vector<T>& list) { return list.empty() ? T{} : list.back(); }

    // An element at a uniformly drawn index; with `removeElement` its first occurrence leaves the list.
    // An empty list is a caller's error: logged, and the element type's default is returned.
    template <class T> static T RandomElement(std::vector<T>& list, bool removeElement = false) {
        if (list.empty()) {
            Debugger::LogError("ListsHelper -> RandomElement -> Empty list");
            return T{};
        }
        const int index = RandomService::Shared().Range(0, static_cast<int>(list.size()));
        T element = list[static_cast<std::size_t>(index)];
        if (removeElement) {
            auto it = std::find(list.begin(), list.end(), element);
            if (it != list.end()) list.erase(it);
        }
        return element;
    }

    template <class T> static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i + 1 < count; ++i) {
            const int j = RandomService::Shared().Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
};
