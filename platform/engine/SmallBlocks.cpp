#include "engine/SmallBlocks.h"

#include <cstdint>
#include <cstdlib>

namespace engine::small_blocks {

namespace {

constexpr std::size_t kHeader = 16; // keeps the block 16-byte aligned; holds the class or the raw pointer
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64; // blocks up to 1 KiB are kept; larger ones come from the heap
constexpr std::uint32_t kLarge = 0xffffffffu;

struct Header {
    std::uint32_t sizeClass;
    std::uint32_t offset; // large blocks: from the raw heap pointer to the block
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* heads[kClasses] = {};
    std::size_t carved[kClasses] = {}; // blocks of each class taken from the heap so far
};

[[maybe_unused]] Lists& ThreadLists() { // unused in the sanitizer build
    // Never destroyed: a block may be freed during static destruction, after this thread's lists would be.
    thread_local Lists* lists = new Lists;
    return *lists;
}

[[noreturn]] void OutOfMemory() {
    throw std::bad_alloc();
}

// Blocks of one class come from the heap in chunks that grow with the class's use (half of what it has
// so far, at least 8 blocks, at most 64 KiB a chunk), so a list that is still growing towards the
// battle's peak reaches it in a few heap allocations instead of one per block.
constexpr std::size_t kMinChunkBlocks = 8;
constexpr std::size_t kMaxChunkBytes = 64 * 1024;

[[maybe_unused]] FreeBlock* Carve(Lists& lists, std::uint32_t cls) {
    const std::size_t stride = kHeader + cls * kGranule;
    std::size_t count = lists.carved[cls] / 2;
    if (count < kMinChunkBlocks) count = kMinChunkBlocks;
    if (count * stride > kMaxChunkBytes) count = kMaxChunkBytes / stride > 0 ? kMaxChunkBytes / stride : 1;
    auto* raw = static_cast<unsigned char*>(std::malloc(count * stride));
    if (!raw) OutOfMemory();
    lists.carved[cls] += count;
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
void* Allocate(std::size_t bytes, std::size_t alignment) {
    const std::size_t granules = (bytes + kGranule - 1) / kGranule;
    if (alignment <= kHeader && granules < kClasses) {
        const auto cls = static_cast<std::uint32_t>(granules == 0 ? 1 : granules);
        Lists& lists = ThreadLists();
        FreeBlock*& head = lists.heads[cls];
        if (!head) head = Carve(lists, cls);
        FreeBlock* b = head;
        head = b->next;
        return b;
    }
    // Large or over-aligned: straight from the heap, the header in front of the block.
    if (alignment < kHeader) alignment = kHeader;
    auto* raw = static_cast<unsigned char*>(std::malloc(bytes + alignment + kHeader));
    if (!raw) OutOfMemory();
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + kHeader;
    const std::uintptr_t aligned = (start + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    auto* block = reinterpret_cast<unsigned char*>(aligned);
    *reinterpret_cast<Header*>(block - kHeader) = Header{kLarge, static_cast<std::uint32_t>(block - raw)};
    return block;
}

void Free(void* block) noexcept {
    if (!block) return;
    auto* p = static_cast<unsigned char*>(block);
    const Header h = *reinterpret_cast<Header*>(p - kHeader);
    if (h.sizeClass == kLarge) {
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
