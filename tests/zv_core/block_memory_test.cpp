// Array blocks: a zeroed request is zero even when a released dirty block of the same size is
// reused, arrays for overwrite are sized as any other, and the kept blocks stay bounded.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/memory_bound.hpp>
#include <zelvara/zv_core/za_obj.hpp>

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

// Texts and value handles of a block too long to sit behind it live in array block memory; a
// new block must construct every element even where it reuses the dirty memory of a released
// one (a kept large block or a freed heap chunk), and a block's last holder frees its elements.
TEST(BlockMemory, TextAndHandleBlocksAreBuiltOnReusedMemory) {
    for (long n : {100L, 5000L, 100000L}) {  // 3 KB, 160 KB and 3.2 MB of texts
        SCOPED_TRACE(n);
        for (int round = 0; round < 3; ++round) {
            {
                matrix<std::string> used(std::vector<long>{n, 1});
                for (long i = 0; i < n; ++i) used[i].assign(40, 'q');
                matrix<std::shared_ptr<zelv::za_obj>> cells(std::vector<long>{1, n});
                for (long i = 0; i < n; ++i) cells[i] = std::make_shared<zelv::za_obj>(static_cast<double>(i));
                matrix<std::shared_ptr<zelv::za_obj>> shared = cells;  // copies own their handles
                EXPECT_NE(shared[n - 1].get(), cells[n - 1].get());
            }
            matrix<std::string> fresh(std::vector<long>{n, 1});
            long written = 0;
            for (long i = 0; i < n; ++i) written += !fresh[i].empty();
            EXPECT_EQ(written, 0);
            fresh[n - 1] = "last";
            matrix<std::shared_ptr<zelv::za_obj>> unset = matrix<std::shared_ptr<zelv::za_obj>>::for_overwrite({1, n});
            long set = 0;
            for (long i = 0; i < n; ++i) set += unset[i] != nullptr;
            EXPECT_EQ(set, 0);
            matrix<std::shared_ptr<zelv::za_obj>> filled(std::vector<long>{n, 1});
            long not_empty_double = 0;
            for (long i = 0; i < n; ++i)
                not_empty_double += !filled[i] || filled[i]->type() != zelv::ZA_DOUBLE ||
                                    !filled[i]->payload<matrix<double>>().is_empty();
            EXPECT_EQ(not_empty_double, 0);
        }
    }
}

// The line that names the mapping holding address p and that mapping's flags line ("" for
// what is not found).
struct mapping_lines {
    std::string range;
    std::string flags;
};
mapping_lines mapping_of(const void* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    mapping_lines found;
    bool inside = false;
    while (std::getline(smaps, line)) {
        unsigned long lo = 0, hi = 0;
        // A mapping's line starts "lo-hi " in hex; its fields follow on lines of their own.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &lo, &hi) == 2) {
            inside = a >= lo && a < hi;
            if (inside) found.range = line;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) found.flags = line;
    }
    return found;
}

// Many small arrays grow the heap; what it grew by is advised for huge pages ("hg").
TEST(BlockMemory, GrownHeapIsAdvisedForHugePages) {
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "no huge pages here";
    std::vector<matrix<char>> texts;
    const long n = 400000;  // about 25 MB of blocks
    texts.reserve(n);
    for (long i = 0; i < n; ++i) texts.emplace_back(1, 20);
    for (long i : {n / 2, n - 2}) {
        const mapping_lines m = mapping_of(texts[i].data());
        ASSERT_FALSE(m.range.empty());
        // An allocator of its own (a sanitizer's) keeps small blocks apart from the heap.
        if (m.range.find("[heap]") == std::string::npos) GTEST_SKIP() << "small blocks are not on the heap";
        EXPECT_NE(m.flags.find(" hg"), std::string::npos) << i << ": " << m.flags;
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
