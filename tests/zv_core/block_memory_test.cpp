// Array blocks: a zeroed request is zero even when a released dirty block of the same size is
// reused, arrays for overwrite are sized as any other, and the kept blocks stay bounded.
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace {

using zelv::matrix;
namespace mem = zelv::internal;

bool all_zero(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

TEST(BlockMemory, ZeroedRequestsAreZeroOnEveryRoad) {
    // Below the large size, at it, and above it by a part of a huge page.
    for (std::size_t bytes : {std::size_t(1000), mem::large_block_bytes, 3 * mem::large_block_bytes + 4096}) {
        SCOPED_TRACE(bytes);
        for (int round = 0; round < 3; ++round) {
            auto* dirty = static_cast<unsigned char*>(mem::allocate_block(bytes, false));
            ASSERT_NE(dirty, nullptr);
            std::memset(dirty, 0xA5, bytes);
            mem::release_block(dirty, bytes);
            auto* clean = static_cast<unsigned char*>(mem::allocate_block(bytes, true));
            ASSERT_NE(clean, nullptr);
            EXPECT_TRUE(all_zero(clean, bytes));
            mem::release_block(clean, bytes);
        }
    }
}

TEST(BlockMemory, NewArraysStartAtZeroAfterALargeArrayIsFreed) {
    const std::vector<long> dims{600, 1000};  // 4.8 MB of doubles
    for (int round = 0; round < 3; ++round) {
        {
            matrix<double> used(dims);
            for (long i = 0; i < used.size(); ++i) used[i] = -1.5;
        }
        matrix<double> fresh(dims);
        long nonzero = 0;
        for (long i = 0; i < fresh.size(); ++i) nonzero += fresh[i] != 0.0;
        EXPECT_EQ(nonzero, 0);
        matrix<double> grown(std::vector<long>{2, 2});
        grown.resize(dims);
        for (long i = 0; i < grown.size(); ++i) nonzero += grown[i] != 0.0;
        EXPECT_EQ(nonzero, 0);
    }
}

// Arrays sized for overwrite have their shape and take every element; afterwards new arrays are
// zero again, also on the same thread and with the same block size.
TEST(BlockMemory, ArraysForOverwriteAndZeroAfterwards) {
    const std::vector<long> shapes[] = {{3, 4}, {700, 800}, {0, 5}, {2, 3, 2}};
    for (const auto& dims : shapes) {
        {
            const mem::blocks_for_overwrite unwritten;
            matrix<int> m(dims);
            EXPECT_EQ(m.dim_vec(), matrix<int>(dims).dim_vec());
            for (long i = 0; i < m.size(); ++i) m[i] = -7;
            matrix<std::string> t(dims);
            for (long i = 0; i < t.size(); ++i) EXPECT_TRUE(t[i].empty());
        }
        matrix<int> after(dims);
        long nonzero = 0;
        for (long i = 0; i < after.size(); ++i) nonzero += after[i] != 0;
        EXPECT_EQ(nonzero, 0);
    }
}

// Virtual size of the process in bytes.
std::size_t mapped_bytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (f) {
        if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(BlockMemory, ReleasedLargeBlocksAreKeptWithinABound) {
    const std::size_t bytes = 100 * mem::large_block_bytes;  // 200 MB each, never touched
    const std::size_t before = mapped_bytes();
    ASSERT_GT(before, 0u);
    std::vector<void*> blocks;
    for (int i = 0; i < 6; ++i) {
        void* p = mem::allocate_block(bytes, false);
        ASSERT_NE(p, nullptr);
        blocks.push_back(p);
    }
    EXPECT_GE(mapped_bytes(), before + 6 * bytes);
    for (void* p : blocks) mem::release_block(p, bytes);
    EXPECT_LE(mapped_bytes(), before + (std::size_t(256) << 20));
    mem::release_kept_blocks();
    EXPECT_LE(mapped_bytes(), before + mem::large_block_bytes);
}

}  // namespace
