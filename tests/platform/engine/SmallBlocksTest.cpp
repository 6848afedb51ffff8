#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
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
