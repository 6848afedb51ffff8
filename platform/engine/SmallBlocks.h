// Free lists for the blocks that come and go every frame (tweens and their time lines, the physics
// library's pair records, lists as they grow): a freed block waits for the next one of its size class
// instead of going back to the heap, so steady play stops allocating once the busiest moment has been
// seen. Blocks up to 1 KiB come in steps of 16 bytes, larger ones up to 4 MiB in four classes per
// doubling; still larger or over-aligned blocks are plain heap blocks. All are cut from rooms taken from
// the heap and never given back: a list holds what was alive at once. Under AddressSanitizer every block
// is a plain heap block, so use-after-free stays visible.
#pragma once
#include <cstddef>
#include <new>
#include <string>
#include <vector>

namespace engine::small_blocks {

// 16-byte aligned (or `alignment`, when larger); never null.
void* Allocate(std::size_t bytes, std::size_t alignment = 16);
// Takes a block of Allocate (or null).
void Free(void* block) noexcept;

// Takes room for chunks worth `bytes` at once, so that the blocks carved from it later need no heap
// allocation of their own (until it is used up). Lasts for the rest of the thread's life.
void Reserve(std::size_t bytes);
// Bytes of all the small blocks carved so far on this thread (their headers included), in use or idle.
std::size_t CarvedBytes();
// The part of them in use now (walks the idle lists).
std::size_t BytesInUse();

// A standard allocator over the lists, for std::allocate_shared and containers.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t) noexcept { Free(p); }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

// A vector for short lists that come and go with their owners.
template <class T> using Vector = std::vector<T, Allocator<T>>;
// The same for texts.
using String = std::basic_string<char, std::char_traits<char>, Allocator<char>>;

} // namespace engine::small_blocks
