// A copyable call-back like std::function, but one that keeps callables of up to 48 bytes (a lambda with
// a handle, a few pointers and a position) inside itself, and larger ones in the engine's small blocks:
// listeners, tween call-backs and their copies allocate nothing in a steady frame.
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/SmallBlocks.h"

namespace engine {

// Wraps a callable behind a table of four functions, chosen at construction by the callable's
// type. `storage` holds either the callable itself or a pointer to its block, and `ops` knows
// which; a null `ops` means empty, and then `storage` must not be read. Calls, copies, moves and
// destruction go through `ops`, so the wrapper needs no virtual class. A copy owns a callable of
// its own, while a move hands it over and leaves the source empty.
template <class Signature> class Callback;

template <class R, class... Args> class Callback<R(Args...)> {
public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}

    // Callback itself is shut out, so copying a non-const Callback picks the copy constructor
    // instead of wrapping it in another.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
    Callback(F&& fn) {
        // An empty std::function or a null function pointer makes an empty call-back.
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(fn)) return;
        if constexpr (Fits<D>) {
            ::new (static_cast<void*>(storage)) D(std::forward<F>(fn));
            ops = &InlineOps<D>;
        } else {
            void* block = small_blocks::Allocate(sizeof(D), alignof(D));
            *reinterpret_cast<D**>(storage) = ::new (block) D(std::forward<F>(fn));
            ops = &OutOfLineOps<D>;
        }
    }

    Callback(const Callback& other) {
        if (other.ops) other.ops->copy(storage, other.storage);
        ops = other.ops;
    }
    Callback(Callback&& other) noexcept {
        if (other.ops) other.ops->move(storage, other.storage);
        ops = std::exchange(other.ops, nullptr);
    }
    Callback& operator=(const Callback& other) {
        if (this != &other) {
            // The copy is made first: if it throws, the old callable is still in place.
            Callback copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            // The old callable goes first, since the new one is built in the same bytes.
            Reset();
            if (other.ops) other.ops->move(storage, other.storage);
            ops = std::exchange(other.ops, nullptr);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~Callback() { Reset(); }

    explicit operator bool() const noexcept { return ops != nullptr; }

    R operator()(Args... args) const {
        if (!ops) throw std::bad_function_call();
        return ops->call(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
    }

private:
    static constexpr std::size_t kInline = 48;
    // Moving a call-back is noexcept, so a callable whose move may throw goes to a block whatever
    // its size; there only the pointer moves. A 40-byte lambda of ordinary alignment with a
    // nothrow move stays inline, a 56-byte one does not.
    template <class D>
    static constexpr bool Fits = sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
                                 std::is_nothrow_move_constructible_v<D>;

    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept; // leaves `from` destroyed
        void (*destroy)(void* self) noexcept;
    };

    template <class D> static D& InlineOf(void* s) { return *std::launder(static_cast<D*>(s)); }
    template <class D> static D*& PointerOf(void* s) { return *static_cast<D**>(s); }

    template <class D>
    static constexpr Ops InlineOps{
        [](void* s, Args&&... a) -> R { return static_cast<R>(InlineOf<D>(s)(std::forward<Args>(a)...)); },
        [](void* to, const void* from) { ::new (to) D(InlineOf<D>(const_cast<void*>(from))); },
        [](void* to, void* from) noexcept {
            ::new (to) D(std::move(InlineOf<D>(from)));
            InlineOf<D>(from).~D();
        },
        [](void* s) noexcept { InlineOf<D>(s).~D(); },
    };
    template <class D>
    static constexpr Ops OutOfLineOps{
        [](void* s, Args&&... a) -> R { return static_cast<R>((*PointerOf<D>(s))(std::forward<Args>(a)...)); },
        [](void* to, const void* from) {
            // Copies the callable, not the pointer, so that each call-back frees a block of its
            // own.
            void* block = small_blocks::Allocate(sizeof(D), alignof(D));
            try {
                PointerOf<D>(to) = ::new (block) D(*PointerOf<D>(const_cast<void*>(from)));
            } catch (...) {
                // The destination has no `ops` yet when D's copy constructor throws, so its
                // destructor would not free this block.
                small_blocks::Free(block);
                throw;
            }
        },
        [](void* to, void* from) noexcept { PointerOf<D>(to) = PointerOf<D>(from); },
        [](void* s) noexcept {
            D* p = PointerOf<D>(s);
            p->~D();
            small_blocks::Free(p);
        },
    };

    void Reset() noexcept {
        // `ops` is cleared before the destroy call, so a callable's destructor that reaches back
        // here finds an empty call-back and does not destroy it twice.
        if (ops) std::exchange(ops, nullptr)->destroy(storage);
    }

    alignas(std::max_align_t) unsigned char storage[kInline];
    const Ops* ops = nullptr;
};

} // namespace engine
