// Generation-counted references: a Handle reads empty once its object is destroyed or returned to a
// pool, so nothing that holds an object across frames can dangle.
#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/SmallBlocks.h"

namespace engine {

// A component's record repeats its game object's state (alive only while both are, and the object's
// generation), kept so by the object as it changes: a handle then reads one record rather than two, which
// lie apart in memory (two cache misses per read once the records outgrow the caches).
struct Lifetime {
    bool alive = true;
    std::uint32_t generation = 0;
    std::shared_ptr<Lifetime> owner; // a component's game object, when there is one
    // Counts every change of any record (a death, a return to a pool, a new owner): a handle seen live
    // while the count stood where it stands now is live still.
    static inline std::uint64_t changes = 0;
};

// Base of everything a Handle can point at. Game objects and components come and go every frame (coin
// piles, effects past their pools' bounds), so they and their lifetime records live in the engine's free
// lists of small blocks rather than on the heap.
class Trackable {
public:
    Trackable() : life(std::allocate_shared<Lifetime>(small_blocks::Allocator<Lifetime>{})) {}
    virtual ~Trackable() {
        life->alive = false;
        ++Lifetime::changes;
    }
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    static void* operator new(std::size_t bytes) { return small_blocks::Allocate(bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t alignment) {
        return small_blocks::Allocate(bytes, static_cast<std::size_t>(alignment));
    }
    static void operator delete(void* block) noexcept { small_blocks::Free(block); }
    static void operator delete(void* block, std::align_val_t) noexcept { small_blocks::Free(block); }

    const std::shared_ptr<Lifetime>& GetLifetime() const { return life; }
    // Turns every handle taken so far into an empty one (object returned to a pool, or reused). A
    // component's handles follow its game object's generation, not its own.
    virtual void InvalidateHandles() {
        if (!life->owner) ++life->generation;
        ++Lifetime::changes;
    }

protected:
    void MarkDead() {
        life->alive = false;
        ++Lifetime::changes;
    }
    void SetOwnerLifetime(std::shared_ptr<Lifetime> owner) {
        life->alive = life->alive && owner->alive;
        life->generation = owner->generation;
        life->owner = std::move(owner);
        ++Lifetime::changes;
    }
    // Repeats this (owning) record's state in a component's record.
    void CopyStateTo(Lifetime& owned) const {
        owned.alive = owned.alive && life->alive;
        owned.generation = life->generation;
    }

private:
    std::shared_ptr<Lifetime> life;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) { Reset(object); }

    void Reset(T* object = nullptr) {
        ptr = object;
        life.reset();
        generation = 0;
        if (!object) return;
        const Trackable* trackable;
        if constexpr (std::is_convertible_v<const T*, const Trackable*>)
            trackable = object;
        else
            trackable = dynamic_cast<const Trackable*>(object);
        if (!trackable) {
            ptr = nullptr;
            return;
        }
        life = trackable->GetLifetime();
        generation = life->generation;
    }

    T* Get() const {
        if (!ptr || !life || !life->alive || life->generation != generation) return nullptr;
        return ptr;
    }
    // The object for as long as it exists, even once its handles were invalidated: for owners that
    // follow an object through its pool (the mediation binder keeps a pooled view's mediator).
    T* GetIgnoringGeneration() const {
        if (!ptr || !life || !life->alive) return nullptr;
        return ptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Same object and same generation (an empty handle equals only an empty handle).
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    // The stored pointer is compared first: a handle to another object is told apart without reaching
    // into its lifetime record (lists of handles are searched for one object).
    bool Is(const T* object) const { return object && ptr == object && Get() == object; }
    // Taken of the same object in the same generation, whether or not it still lives: the two read alike
    // from now on. A handle holds its lifetime record, so a new object at the old one's address is told
    // apart.
    bool SameTaking(const Handle& o) const {
        return ptr == o.ptr && life == o.life && generation == o.generation;
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<Lifetime> life;
    std::uint32_t generation = 0;
};

} // namespace engine
