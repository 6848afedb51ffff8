#include "engine/SmallBlocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace engine::small_blocks {

namespace {

constexpr std::size_t kHeader = 16; // keeps the block 16-byte aligned; holds the class or the raw pointer
constexpr std::size_t kGranule = 16;
constexpr std::size_t kSmallClasses = 65; // blocks up to 1 KiB, in steps of 16 bytes (class 0 unused)
// Larger blocks up to 4 MiB (lists and the physics library's arrays as they grow): four classes per
// doubling, so a block is at most a quarter larger than asked for. Larger ones come from the heap.
constexpr int kFirstLargeShift = 10; // the classes above 1 KiB
constexpr int kLargeShifts = 12;     // ... up to 4 MiB
constexpr std::size_t kMostKeptBytes = std::size_t{1} << (kFirstLargeShift + kLargeShifts);
constexpr std::size_t kClasses = kSmallClasses + 4 * kLargeShifts;
constexpr std::uint32_t kHeapBlock = 0xffffffffu;

struct Header {
    std::uint32_t sizeClass;
    std::uint32_t offset; // heap blocks: from the raw heap pointer to the block
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* heads[kClasses] = {};
    std::size_t carved[kClasses] = {}; // blocks of each class carved so far
    std::size_t carvedBytes = 0;       // all classes' chunks together
    unsigned char* room = nullptr;     // the unused end of the current room
    std::size_t roomLeft = 0;
};

[[maybe_unused]] Lists& ThreadLists() { // unused in the sanitizer build
    // Never destroyed: a block may be freed during static destruction, after this thread's lists would be.
    thread_local Lists* lists = new Lists;
    return *lists;
}

[[noreturn]] void OutOfMemory() {
    throw std::bad_alloc();
}

// The class of a block of `bytes` (at most kMostKeptBytes) and the bytes a block of a class holds.
[[maybe_unused]] std::uint32_t ClassOf(std::size_t bytes) {
    if (bytes <= (kSmallClasses - 1) * kGranule) { // 1 KiB
        const std::size_t granules = (bytes + kGranule - 1) / kGranule;
        return static_cast<std::uint32_t>(granules == 0 ? 1 : granules);
    }
    const int shift = std::bit_width(bytes - 1) - 1; // 2^shift < bytes <= 2^(shift + 1)
    const std::size_t quarter = std::size_t{1} << (shift - 2);
    const std::size_t quarters = (bytes - (std::size_t{1} << shift) + quarter - 1) / quarter; // 1..4
    return static_cast<std::uint32_t>(kSmallClasses + 4 * (shift - kFirstLargeShift) + quarters - 1);
}
[[maybe_unused]] std::size_t BlockBytes(std::uint32_t cls) {
    if (cls < kSmallClasses) return cls * kGranule;
    const std::uint32_t large = cls - kSmallClasses;
    const int shift = kFirstLargeShift + static_cast<int>(large / 4);
    return (std::size_t{1} << shift) + (large % 4 + 1) * (std::size_t{1} << (shift - 2));
}

// Blocks of a small class are carved in chunks that grow with the class's use (half of what it has so
// far, at least 8 blocks, at most 64 KiB a chunk); a large class carves one block at a time. The chunks
// of all classes are cut from rooms taken from the heap: a room is taken when the last one is used up,
// as large as all the chunks carved so far (at least 256 KiB), so the allocator as a whole doubles in a
// handful of heap allocations over a run instead of one per chunk. `Reserve` takes a room ahead, at
// set-up. A room's pages become resident only as its chunks are carved.
constexpr std::size_t kMinChunkBlocks = 8;
constexpr std::size_t kMaxChunkBytes = 64 * 1024;
constexpr std::size_t kMinRoomBytes = 256 * 1024;

[[maybe_unused]] void TakeRoom(Lists& lists, std::size_t bytes) {
    auto* raw = static_cast<unsigned char*>(std::malloc(bytes));
    if (!raw) OutOfMemory();
    lists.room = raw; // what was left of the last room stays unused
    lists.roomLeft = bytes;
}

[[maybe_unused]] FreeBlock* Carve(Lists& lists, std::uint32_t cls) {
    const std::size_t stride = kHeader + BlockBytes(cls);
    std::size_t count = 1;
    if (cls < kSmallClasses) {
        count = std::max(lists.carved[cls] / 2, kMinChunkBlocks);
        if (count * stride > kMaxChunkBytes) count = kMaxChunkBytes / stride;
    }
    const std::size_t bytes = count * stride;
    if (bytes > lists.roomLeft) TakeRoom(lists, std::max({bytes, lists.carvedBytes, kMinRoomBytes}));
    unsigned char* raw = lists.room;
    lists.room += bytes;
    lists.roomLeft -= bytes;
    lists.carved[cls] += count;
    lists.carvedBytes += bytes;
    FreeBlock* head = nullptr;
    for (std::size_t i = count; i-- > 0;) {
        unsigned char* at = raw + i * stride;
        *reinterpret_cast<Header*>(at) = Header{cls, 0};
        auto* b = reinterpret_cast<FreeBlock*>(at + kHeader);
        b->next = head;
        head = b;
    }
    return head;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
void Reserve(std::size_t) {}
std::size_t CarvedBytes() {
    return 0;
}
std::size_t BytesInUse() {
    return 0;
}

void* Allocate(std::size_t bytes, std::size_t alignment) {
    if (alignment < alignof(std::max_align_t)) alignment = alignof(std::max_align_t);
    void* p = nullptr;
    if (posix_memalign(&p, alignment, bytes ? bytes : 1) != 0) OutOfMemory();
    return p;
}
void Free(void* block) noexcept {
    std::free(block);
}
#else
void Reserve(std::size_t bytes) {
    Lists& lists = ThreadLists();
    if (lists.roomLeft < bytes) TakeRoom(lists, bytes);
}

std::size_t CarvedBytes() {
    return ThreadLists().carvedBytes;
}

std::size_t BytesInUse() {
    Lists& lists = ThreadLists();
    std::size_t idle = 0;
    for (std::uint32_t cls = 1; cls < kClasses; ++cls)
        for (FreeBlock* b = lists.heads[cls]; b; b = b->next) idle += kHeader + BlockBytes(cls);
    return lists.carvedBytes - idle;
}

void* Allocate(std::size_t bytes, std::size_t alignment) {
    if (alignment <= kHeader && bytes <= kMostKeptBytes) {
        const std::uint32_t cls = ClassOf(bytes);
        Lists& lists = ThreadLists();
        FreeBlock*& head = lists.heads[cls];
        if (!head) head = Carve(lists, cls);
        FreeBlock* b = head;
        head = b->next;
        return b;
    }
    // Very large or over-aligned: straight from the heap, the header in front of the block.
    if (alignment < kHeader) alignment = kHeader;
    auto* raw = static_cast<unsigned char*>(std::malloc(bytes + alignment + kHeader));
    if (!raw) OutOfMemory();
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + kHeader;
    const std::uintptr_t aligned = (start + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    auto* block = reinterpret_cast<unsigned char*>(aligned);
    *reinterpret_cast<Header*>(block - kHeader) = Header{kHeapBlock, static_cast<std::uint32_t>(block - raw)};
    return block;
}

void Free(void* block) noexcept {
    if (!block) return;
    auto* p = static_cast<unsigned char*>(block);
    const Header h = *reinterpret_cast<Header*>(p - kHeader);
    if (h.sizeClass == kHeapBlock) {
        std::free(p - h.offset);
        return;
    }
    FreeBlock*& head = ThreadLists().heads[h.sizeClass];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = head;
    head = b;
}
#endif

} // namespace engine::small_blocks
