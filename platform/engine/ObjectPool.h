// A generic object pool: idle objects wait on a stack; create, take, return and destroy call-backs let
// the owner decide what an object is and how it is woken, put to sleep and disposed of. The maximum
// size bounds the idle objects only; objects in use are not counted against it. A pool with a designed
// bound (up to kRoomForWholeBound) takes the idle stack's room for all of it at once, so returning objects
// never grows the stack in the middle of play.
#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

template <class T> class ObjectPool {
public:
    using Create = std::function<T()>;
    using Action = std::function<void(T&)>;

    ObjectPool(Create create, Action onTake = {}, Action onReturn = {}, Action onDestroy = {},
               bool collectionCheck = true, std::size_t initialCapacity = 10, std::size_t maxSize = 10000)
        : create(std::move(create)), onTake(std::move(onTake)), onReturn(std::move(onReturn)),
          onDestroy(std::move(onDestroy)), collectionCheck(collectionCheck), maxSize(maxSize) {
        idle.reserve(maxSize <= kRoomForWholeBound ? maxSize : std::min(initialCapacity, maxSize));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&&) = default;
    ObjectPool& operator=(ObjectPool&&) = default;

    // The most recently returned idle object, or a new one when none is idle.
    T Take() {
        T object;
        if (idle.empty()) {
            object = create ? create() : T{};
            ++created;
        } else {
            object = std::move(idle.back());
            idle.pop_back();
        }
        if (onTake) onTake(object);
        return object;
    }

    // Puts the object to sleep and keeps it, or destroys it when the idle stack is full. Returning an
    // object that is already idle is refused (logged), so it can never be handed out twice.
    bool Return(T object) {
        if (collectionCheck && std::find(idle.begin(), idle.end(), object) != idle.end()) {
            Log::Error("ObjectPool -> Return -> The object is already in the pool");
            return false;
        }
        if (onReturn) onReturn(object);
        if (idle.size() < maxSize) {
            idle.push_back(std::move(object));
        } else {
            DestroyOne(object);
        }
        return true;
    }

    // Destroys every idle object.
    void Clear() {
        auto all = std::move(idle);
        idle.clear();
        for (auto& object : all)
            DestroyOne(object);
        all.clear();
        if (idle.empty()) idle.swap(all); // the stack keeps its room
    }

    std::size_t CountIdle() const { return idle.size(); }
    std::size_t CountAll() const { return created - destroyed; }
    std::size_t CountActive() const { return CountAll() - CountIdle(); }
    std::size_t MaxSize() const { return maxSize; }

    static constexpr std::size_t kRoomForWholeBound = 1024;

private:
    void DestroyOne(T& object) {
        if (onDestroy) onDestroy(object);
        if (destroyed < created) ++destroyed;
    }

    Create create;
    Action onTake, onReturn, onDestroy;
    bool collectionCheck;
    std::size_t maxSize;
    std::vector<T> idle;
    std::size_t created = 0;
    std::size_t destroyed = 0;
};

} // namespace engine
