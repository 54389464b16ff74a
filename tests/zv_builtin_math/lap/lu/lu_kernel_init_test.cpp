// Kernel initialisation of the multifrontal LU on small matrices analysed first: the pattern
// check, the row scale factors, the singleton factors with dropping, and the initial elements.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "linear_algebra_package/lap_lu_kernel_init.hpp"

using namespace zelv::LAP;

namespace {

struct Csc {
    long m, n;
    std::vector<long> p, i;
    std::vector<double> x;
};

// Analyses A, then initialises a numeric factorization of B (A by default).
struct Init {
    lap_common<double> c;
    LuSymbolic<double>* S = nullptr;
    LuNumeric<double>* N = nullptr;
    LuWork<double> W;
    ~Init()
    {
        lu_free_work(c, &W);
        lu_free_numeric(c, &N);
        lu_free_symbolic(c, &S);
    }
    bool run(const Csc& A, const Csc* B = nullptr, long scale_mode = 0, double drop = 0)
    {
        double stats[lu_stat_count];
        EXPECT_EQ(LAP_LU_symbolic<double>(c, A.m, A.n, A.p.data(), A.i.data(), A.x.data(), nullptr, nullptr,
                                          nullptr, nullptr, &S, nullptr, stats),
                  0);
        EXPECT_TRUE(LAP_LU_numeric_alloc(c, &N, *S, scale_mode != 0, 2.0));
        N->scale_mode = scale_mode;
        N->drop_tolerance = drop;
        EXPECT_TRUE(LAP_LU_work_alloc(c, W, *S));
        const Csc& M = B ? *B : A;
        return LAP_LU_kernel_init<double>(M.p.data(), M.i.data(), M.x.data(), nullptr, *N, W, *S);
    }
};

// 4 x 4: a 2 x 2 block of rows and columns 0, 1 and an upper-triangular rest.
Csc block_matrix()
{
    return {4, 4, {0, 2, 4, 6, 8}, {0, 1, 0, 1, 1, 2, 2, 3}, {4, 1, 2, 5, 1, 3, 1, 2}};
}

}  // namespace

TEST(LuKernelInit, PatternMustBeTheAnalysedOne)
{
    {
        Init k;
        EXPECT_TRUE(k.run(block_matrix()));
        EXPECT_EQ(k.N->initial_usage, k.N->peak_usage);
        EXPECT_EQ(k.W.pivot_count, k.S->singleton_count);
    }
    Csc more = block_matrix();
    more.i.insert(more.i.begin() + 6, 0);
    more.x.insert(more.x.begin() + 6, 9.0);
    more.p[3] += 1;
    more.p[4] += 1;
    Csc fewer = block_matrix();
    fewer.i.erase(fewer.i.begin() + 1);
    fewer.x.erase(fewer.x.begin() + 1);
    for (long j = 1; j <= 4; ++j) fewer.p[static_cast<std::size_t>(j)] -= 1;
    // The same count in another place: the column's element gets a row it does not expect.
    Csc moved = block_matrix();
    moved.i[5] = 3;
    for (const Csc* B : {&more, &fewer, &moved}) {
        Init k;
        EXPECT_FALSE(k.run(block_matrix(), B));
    }
}

TEST(LuKernelInit, RowScaleFactors)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Row 1 holds only an explicit zero, row 2 a NaN: both get factor 1.
    const Csc A{3, 3, {0, 2, 4, 5}, {0, 1, 0, 2, 2}, {2, 0, 4, nan, 1}};
    {
        Init k;
        ASSERT_TRUE(k.run(A, nullptr, 1));
        EXPECT_EQ(k.N->scale_is_reciprocal, 1);
        EXPECT_DOUBLE_EQ(k.N->row_scale[0], 1.0 / 6.0);
        EXPECT_EQ(k.N->row_scale[1], 1.0);
        EXPECT_EQ(k.N->row_scale[2], 1.0);
        EXPECT_EQ(k.N->row_scale_min, 1.0);
        EXPECT_EQ(k.N->row_scale_max, 6.0);
    }
    {
        // Largest magnitude per row; a row factor below 1e-12 keeps the factors as divisors.
        const Csc B{2, 2, {0, 2, 3}, {0, 1, 1}, {3, 1e-13, 5e-14}};
        Init k;
        ASSERT_TRUE(k.run(B, nullptr, 2));
        EXPECT_EQ(k.N->scale_is_reciprocal, 0);
        EXPECT_EQ(k.N->row_scale[0], 3.0);
        EXPECT_EQ(k.N->row_scale[1], 1e-13);
        EXPECT_EQ(k.N->row_scale_min, 1e-13);
    }
}

TEST(LuKernelInit, DroppedSingletonEntriesStayInTheAllCounts)
{
    // Upper triangular: every pivot a singleton; U holds 0.25 (dropped at 0.5) and 2 (kept).
    const Csc A{3, 3, {0, 1, 3, 5}, {0, 0, 1, 1, 2}, {1, 0.25, 1, 2, 1}};
    for (double drop : {0.0, 0.5}) {
        Init k;
        ASSERT_TRUE(k.run(A, nullptr, 0, drop));
        EXPECT_EQ(k.S->singleton_count, 3);
        EXPECT_EQ(k.N->u_entries_all, 2);
        EXPECT_EQ(k.N->u_entries, drop > 0 ? 1 : 2) << drop;
        EXPECT_EQ(k.N->pivot_values[2], 1.0);
    }
}

TEST(LuKernelInit, ColumnsBecomeElementsWithTupleLists)
{
    Init k;
    ASSERT_TRUE(k.run(block_matrix()));
    const long ns = k.S->singleton_count;
    // Every non-singleton column is a one-column element listed by its column and its rows.
    EXPECT_EQ(k.W.element_count, 4 - ns);
    for (long e = 1; e <= k.W.element_count; ++e) {
        const LuElementBlock<double> b = lu_element_at(*k.N, k.W.element_start[e]);
        EXPECT_EQ(b.header->col_count, 1);
        EXPECT_EQ(k.N->l_count[b.cols[0]], 1);
        for (long f = 0; f < b.header->row_count; ++f) {
            EXPECT_GE(b.rows[f], ns);
            EXPECT_GE(k.N->u_count[b.rows[f]], 1);
        }
    }
}
