// The numeric unit store of the multifrontal LU: head and tail blocks, elements, growth,
// compaction with renumbering and the tuple lists.
#include <gtest/gtest.h>

#include <vector>

#include "linear_algebra_package/lap_lu_memory.hpp"

using namespace zelv::LAP;

namespace {

// A pool of the given size with nrow live rows and ncol live columns and room for elements.
struct Store {
    lap_common<double> c;
    LuNumeric<double> N;
    LuWork<double> W;
    std::vector<long> row_deg, col_deg, l_start, l_count, u_start, u_count, elements;

    Store(long units, long nrow, long ncol, long capacity = 8)
        : row_deg(nrow + 1, 0), col_deg(ncol + 1, 0), l_start(ncol + 1, 0), l_count(ncol + 1, 0),
          u_start(nrow + 1, 0), u_count(nrow + 1, 0), elements(capacity, 0)
    {
        N.mem_pool = LAP_LU_pool_alloc(c, units);
        N.pool_size = units;
        N.nrow = nrow;
        N.ncol = ncol;
        N.row_perm = row_deg.data();
        N.col_perm = col_deg.data();
        N.l_start = l_start.data();
        N.l_count = l_count.data();
        N.u_start = u_start.data();
        N.u_count = u_count.data();
        W.nrow = nrow;
        W.ncol = ncol;
        W.element_start = elements.data();
        W.element_capacity = capacity;
        W.block_size = 2;
        LAP_LU_pool_init(N);
    }
    ~Store()
    {
        delete[] N.mem_pool;
        N = LuNumeric<double>{};
    }
    long add_element(long rows, long cols, double first)
    {
        LuElementBlock<double> b = LAP_LU_element_alloc(N, rows, cols);
        if (!b.position) return 0;
        for (long k = 0; k < cols; ++k) b.cols[k] = k;
        for (long k = 0; k < rows; ++k) b.rows[k] = k;
        for (long k = 0; k < rows * cols; ++k) b.values[k] = first + static_cast<double>(k);
        elements[static_cast<std::size_t>(++W.element_count)] = b.position;
        return b.position;
    }
};

}  // namespace

TEST(LuStore, HeadAndTailLimits)
{
    {
        Store s(100, 1, 1);
        EXPECT_EQ(LAP_LU_head_alloc(s.N, 98), 0);
        EXPECT_EQ(LAP_LU_head_alloc(s.N, 97), 1);
        EXPECT_EQ(LAP_LU_tail_alloc(s.N, 1), 0);
    }
    {
        // A block below the tail needs its header: a gap of n fails, n + 1 succeeds.
        Store s(100, 1, 1);
        LAP_LU_head_alloc(s.N, 100 - 2 - 1 - 10);
        EXPECT_EQ(s.N.tail_top - s.N.head_top, 10);
        EXPECT_EQ(LAP_LU_tail_alloc(s.N, 10), 0);
        EXPECT_NE(LAP_LU_tail_alloc(s.N, 9), 0);
    }
}

TEST(LuStore, FreeBlocksMergeSplitAndReturnToTheGap)
{
    Store s(200, 1, 1);
    const long a = LAP_LU_tail_alloc(s.N, 10);  // highest
    const long b = LAP_LU_tail_alloc(s.N, 10);
    const long lowest = LAP_LU_tail_alloc(s.N, 3);
    const long top = s.N.tail_top;
    LAP_LU_tail_free(s.N, b);
    EXPECT_EQ(s.N.largest_free, b - 1);
    // A request of 5 splits the free block of 10 (a free block of 4 remains behind a header).
    const long used = s.N.tail_units_used;
    const long five = LAP_LU_tail_alloc(s.N, 5);
    EXPECT_EQ(five, b);
    EXPECT_EQ(s.N.mem_pool[five + 5].a, -4);
    EXPECT_EQ(s.N.tail_units_used, used + 6);
    LAP_LU_tail_free(s.N, five);
    // Merged again: 10 units; a request of 6 takes it whole.
    const long used2 = s.N.tail_units_used;
    EXPECT_EQ(LAP_LU_tail_alloc(s.N, 6), b);
    EXPECT_EQ(s.N.tail_units_used, used2 + 11);
    LAP_LU_tail_free(s.N, b);
    // Freeing the lowest block moves the tail past it and past the free block above.
    LAP_LU_tail_free(s.N, lowest);
    EXPECT_GT(s.N.tail_top, top);
    EXPECT_EQ(s.N.tail_top, a - 1);
    LAP_LU_tail_free(s.N, 0);
    LAP_LU_tail_free(s.N, -1);
    EXPECT_EQ(s.N.tail_top, a - 1);
}

TEST(LuStore, ElementLayout)
{
    Store s(100, 3, 2);
    const long before = s.N.tail_units_used;
    LuElementBlock<double> b = LAP_LU_element_alloc(s.N, 3, 2);
    ASSERT_NE(b.position, 0);
    EXPECT_EQ(b.size, 11);
    EXPECT_EQ(s.N.tail_units_used, before + 11);
    EXPECT_EQ(b.header->row_count, 3);
    EXPECT_EQ(b.header->cols_left, 2);
    EXPECT_EQ(b.header->next_son, -1);
    EXPECT_EQ(reinterpret_cast<LuUnit*>(b.values) - s.N.mem_pool, b.position + 4 + 3);
    // A size that cannot be represented is refused before any allocation.
    LuElementBlock<double> huge = LAP_LU_element_alloc(s.N, 1L << 40, 1L << 40);
    EXPECT_EQ(huge.position, 0);
    EXPECT_EQ(s.N.tail_units_used, before + 11);
}

TEST(LuStore, GrowthByTheFactor)
{
    // 10 live rows, no live column: the tuple lists need 10 x 5 units.
    Store s(1000, 10, 1);
    s.col_deg[0] = -1;
    ASSERT_TRUE(LAP_LU_grow_pool(s.c, s.N, s.W, 100, 0, 0, false));
    EXPECT_EQ(s.N.pool_size, 1382);
    EXPECT_EQ(s.N.pool_reallocations, 1);
    EXPECT_EQ(s.N.mem_pool[1380].a, 1);
    EXPECT_EQ(s.N.tail_top, s.N.pool_size - s.N.tail_units_used);
    for (long r = 0; r < 10; ++r) EXPECT_NE(s.u_start[static_cast<std::size_t>(r)], 0) << r;
    EXPECT_EQ(s.c.byte_memory.in_use, 1382u * sizeof(LuUnit));
}

TEST(LuStore, CompactionRenumbersElements)
{
    Store s(400, 4, 4);
    for (long k = 0; k < 4; ++k) s.row_deg[static_cast<std::size_t>(k)] = s.col_deg[static_cast<std::size_t>(k)] = 1;
    const long e1 = s.add_element(2, 2, 10);
    const long e2 = s.add_element(2, 2, 20);
    const long e3 = s.add_element(2, 2, 30);
    const long e4 = s.add_element(2, 2, 40);
    ASSERT_TRUE(e1 && e2 && e3 && e4);
    s.W.previous_element = 3;
    LAP_LU_tail_free(s.N, e2);
    LAP_LU_tail_free(s.N, e4);
    s.elements[2] = s.elements[4] = 0;
    // Element 3 loses its first row as assembled.
    LuElementBlock<double> b3 = lu_element_at(s.N, e3);
    b3.rows[0] = -1;
    b3.header->rows_left = 1;
    LAP_LU_compact_pool(s.N, s.W, 0, 0, false);
    EXPECT_EQ(s.W.element_count, 2);
    EXPECT_EQ(s.W.previous_element, 2);
    EXPECT_EQ(s.N.pool_compactions, 1);
    const LuElementBlock<double> n1 = lu_element_at(s.N, s.elements[1]);
    const LuElementBlock<double> n2 = lu_element_at(s.N, s.elements[2]);
    EXPECT_EQ(n1.values[3], 13);
    EXPECT_EQ(n2.header->row_count, 1);
    EXPECT_EQ(n2.rows[0], 1);
    // Column-major 2 x 2 of 30 .. 33 without its first row: 31 and 33.
    EXPECT_EQ(n2.values[0], 31);
    EXPECT_EQ(n2.values[1], 33);
    EXPECT_EQ(s.N.tail_units_used, s.N.pool_size - s.N.tail_top);
    EXPECT_EQ(s.elements[3], 0);
    // The tuple lists built afterwards list every unassembled row and column of the elements.
    ASSERT_TRUE(LAP_LU_build_tuples(s.N, s.W));
    EXPECT_EQ(s.u_count[1], 2);
    EXPECT_EQ(s.u_count[0], 1);
    EXPECT_EQ(s.l_count[0], 2);
}

TEST(LuStore, TupleListsStopWhenTheTailIsFull)
{
    // Room for the first row's list only: the build fails and keeps that list.
    Store s(12, 2, 1);
    s.col_deg[0] = -1;
    EXPECT_FALSE(LAP_LU_build_tuples(s.N, s.W));
    EXPECT_NE(s.u_start[0], 0);
    EXPECT_EQ(s.u_start[1], 0);
}

TEST(LuStore, NumericRecordAndWorkFromTheAnalysis)
{
    lap_common<double> c;
    LuSymbolic<double> S;
    S.nrow = 6;
    S.ncol = 5;
    S.singleton_count = 1;
    S.block_size = 4;
    S.largest_chain_rows = 3;
    S.largest_chain_cols = 2;
    S.front_count = 2;
    S.numeric_init_units = 50;
    S.numeric_peak_estimate = 200;
    struct Case {
        double ratio;
        long expected;
    };
    for (const Case k : {Case{0.7, 141}, Case{-80, 80}, Case{-10, 50}, Case{0, 50}}) {
        LuNumeric<double>* N = nullptr;
        ASSERT_TRUE(LAP_LU_numeric_alloc(c, &N, S, k.ratio != 0, k.ratio));
        EXPECT_EQ(N->pool_size, k.expected) << k.ratio;
        EXPECT_EQ(N->row_scale != nullptr, k.ratio != 0);
        EXPECT_EQ(N->valid_tag, 0u);
        lu_free_numeric(c, &N);
    }
    LuWork<double> W;
    ASSERT_TRUE(LAP_LU_work_alloc(c, W, S));
    EXPECT_EQ(W.max_rows, 6);
    EXPECT_EQ(W.max_cols, 5);
    EXPECT_EQ(W.element_capacity, 4 + 5 + 4 + 1);
    EXPECT_EQ(W.col_preferred_row, nullptr);
    lu_free_work(c, &W);
    // Everything made was released again.
    EXPECT_EQ(c.index_memory.in_use, 0u);
    EXPECT_EQ(c.byte_memory.in_use, 0u);
}
