#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BusBlockPool.h"

namespace {

TEST(BlockPool, AFreedBlockServesTheNextBlockOfItsSizeOnly) {
    BusBlockPool pool;
    void* keep = pool.Allocate(200);
    void* first = pool.Allocate(200);
    pool.Release(first, 200);
    EXPECT_NE(pool.Allocate(100), first); // another size class
    EXPECT_EQ(pool.Allocate(193), first); // the same class of 16 bytes
    EXPECT_EQ(pool.LiveBlocks(), 3u);
    void* large = pool.Allocate(BusBlockPool::kLargestPooled + 1); // the heap's, not counted
    EXPECT_EQ(pool.LiveBlocks(), 3u);
    pool.Release(large, BusBlockPool::kLargestPooled + 1);
    pool.Release(keep, 200);
}

// Blocks over several slabs, small ones and large ones, keep their contents apart and aligned; once all
// are free, the next round gets the same addresses in the order it asks, as memory laid out front to back.
TEST(BlockPool, AllFreedStartsAgainFromTheFirstSlab) {
    BusBlockPool pool;
    const std::size_t sizes[] = {224, 96, 40};
    const std::size_t count =
        (BusBlockPool::kSmallSlabs * BusBlockPool::kSlabSize + 2 * BusBlockPool::kLargeSlabSize) / 100;
    std::vector<char*> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = sizes[i % 3];
        auto* block = static_cast<char*>(pool.Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, static_cast<int>(i & 0xFF), size);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string expected(sizes[i % 3], static_cast<char>(i & 0xFF));
        ASSERT_EQ(std::string(blocks[i], sizes[i % 3]), expected) << "block " << i;
    }
    for (std::size_t i = 0; i < count; ++i)
        pool.Release(blocks[i], sizes[i % 3]);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(pool.Allocate(sizes[i % 3]), blocks[i]) << "block " << i;
    for (std::size_t i = 0; i < count; ++i)
        pool.Release(blocks[i], sizes[i % 3]);
}

} // namespace
