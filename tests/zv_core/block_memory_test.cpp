// Array blocks: a zeroed request is zero even when a released dirty block of the same size is
// reused, arrays for overwrite are sized as any other, and the kept blocks stay bounded.
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/memory_bound.hpp>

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

// A bound on the large blocks held at once: requests past it fail after the kept blocks are let
// go, released bytes count again, and element arrays past it give the out-of-memory message.
TEST(BlockMemory, BoundOnHeldBlocks) {
    struct unbound {
        ~unbound() { mem::bound_block_memory(0); }
    } restore;
    mem::release_kept_blocks();
    // Each block maps a page of room past its end: a unit takes four huge pages.
    const std::size_t unit = 4 * mem::large_block_bytes - 8192, bound = 12 * mem::large_block_bytes;
    mem::bound_block_memory(bound);
    void* a = mem::allocate_block(unit, false);
    void* b = mem::allocate_block(unit, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(mem::allocate_block(2 * unit, false), nullptr);
    EXPECT_EQ(mem::allocate_block(std::numeric_limits<std::size_t>::max() / 2, false), nullptr);
    EXPECT_EQ(mem::allocate_block(std::numeric_limits<std::size_t>::max(), false), nullptr);
    void* c = mem::allocate_block(unit, false);
    ASSERT_NE(c, nullptr);
    mem::release_block(c, unit);  // kept, still held
    void* d = mem::allocate_block(unit / 2, true);
    ASSERT_NE(d, nullptr);

    const std::vector<long> past{static_cast<long>(unit), 1};  // 8 units of doubles
    try {
        matrix<double> m(past);
        ADD_FAILURE() << "a double array past the bound was made";
    } catch (const mem::insufficient_memory& e) {
        EXPECT_NE(std::string(e.what()).find("MiB"), std::string::npos) << e.what();
    }
    EXPECT_THROW(matrix<std::string>(std::vector<long>{static_cast<long>(bound / sizeof(std::string)) + 1, 1}),
                 mem::insufficient_memory);
    EXPECT_TRUE(mem::beyond_physical_memory(bound + 1));
    EXPECT_FALSE(mem::beyond_physical_memory(bound));

    mem::release_block(a, unit);
    mem::release_block(b, unit);
    mem::release_block(d, unit / 2);
    void* whole = mem::allocate_block(3 * unit, false);
    EXPECT_NE(whole, nullptr);
    mem::release_block(whole, 3 * unit);
    mem::bound_block_memory(0);
    void* past_bound = mem::allocate_block(4 * unit, false);
    EXPECT_NE(past_bound, nullptr);
    mem::release_block(past_bound, 4 * unit);
    mem::release_kept_blocks();
}

}  // namespace
