#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/SmallBlocks.h"

namespace sb = engine::small_blocks;

// Blocks of every size, small and large, keep their alignment and their contents while others come and
// go; a freed small block is the next one handed out for its size class.
TEST(SmallBlocks, BlocksStayAlignedAndApartAndFreedOnesAreReused) {
    struct Case {
        std::size_t bytes, alignment;
    };
    const Case cases[] = {{0, 16},    {1, 16},    {16, 16}, {17, 8},   {1008, 16},
                          {1024, 16}, {5000, 16}, {48, 64}, {300, 128}};
    std::vector<void*> blocks;
    for (const Case& c : cases) {
        void* p = sb::Allocate(c.bytes, c.alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignment, 0u) << c.bytes << " bytes";
        std::memset(p, static_cast<int>(blocks.size() + 1), c.bytes);
        blocks.push_back(p);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t k = 0; k < cases[i].bytes; ++k)
            ASSERT_EQ(static_cast<unsigned char*>(blocks[i])[k], i + 1)
                << "block " << i << " was overwritten";
    // Many blocks of one class (they come from the heap a chunk at a time) stay apart too.
    for (int i = 0; i < 300; ++i) {
        void* p = sb::Allocate(200);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        std::memset(p, i % 250 + 1, 200);
        blocks.push_back(p);
    }
    for (std::size_t i = std::size(cases); i < blocks.size(); ++i)
        for (std::size_t k = 0; k < 200; ++k)
            ASSERT_EQ(static_cast<unsigned char*>(blocks[i])[k], (i - std::size(cases)) % 250 + 1)
                << "block " << i << " was overwritten";
    for (void* p : blocks)
        sb::Free(p);
    sb::Free(nullptr);

#if !defined(__SANITIZE_ADDRESS__)
    void* a = sb::Allocate(40);
    sb::Free(a);
    EXPECT_EQ(sb::Allocate(33), a) << "a block of the same size class is reused";
    sb::Free(a);
#endif
}

#if !defined(__SANITIZE_ADDRESS__)
// A list that grows past 1 KiB keeps its freed blocks too: a block of a large class comes back for any
// size of that class, and the classes are at most a quarter apart, so neighbouring sizes stay apart.
TEST(SmallBlocks, LargeBlocksAreKeptByClass) {
    void* a = sb::Allocate(3000);
    std::memset(a, 1, 3000);
    sb::Free(a);
    EXPECT_EQ(sb::Allocate(2900), a) << "3000 and 2900 bytes share a class";
    void* b = sb::Allocate(3000);
    EXPECT_NE(b, a);
    sb::Free(b);
    sb::Free(a);
    void* c = sb::Allocate(4000); // a class of its own
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    std::memset(c, 2, 4000);
    sb::Free(c);
    void* huge = sb::Allocate(5u << 20); // past the kept sizes: a heap block of its own
    std::memset(huge, 3, 5u << 20);
    sb::Free(huge);
}

// Room reserved ahead is where the next blocks are cut from, of any class, small or large; what is in
// use follows the blocks handed out and given back. (On a thread of its own: its lists start empty.)
TEST(SmallBlocks, ReservedRoomHoldsTheNextBlocks) {
    std::thread([] {
        constexpr std::size_t kRoom = 16u << 20;
        EXPECT_EQ(sb::CarvedBytes(), 0u);
        sb::Reserve(kRoom);
        std::vector<unsigned char*> blocks;
        std::size_t asked = 0;
        for (std::size_t bytes : {24u, 200u, 1000u, 1500u, 60000u, 24u, 700u, 300000u})
            for (int i = 0; i < 20; ++i) {
                blocks.push_back(static_cast<unsigned char*>(sb::Allocate(bytes)));
                asked += bytes;
            }
        ASSERT_LE(sb::CarvedBytes(), kRoom) << "the test must fit the room";
        EXPECT_GE(sb::BytesInUse(), asked);
        const auto [low, high] = std::minmax_element(blocks.begin(), blocks.end());
        EXPECT_LT(static_cast<std::size_t>(*high - *low), kRoom) << "every block was cut from the room";
        for (unsigned char* p : blocks) sb::Free(p);
        EXPECT_EQ(sb::BytesInUse(), 0u);
    }).join();
}
#endif
