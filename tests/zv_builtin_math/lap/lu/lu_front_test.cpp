// The current front of the multifrontal LU: sizing, extension and the update, on small fronts
// whose results are worked out by hand.
#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include "linear_algebra_package/lap_lu_front.hpp"

using namespace zelv::LAP;

namespace {

// Builds by hand the state the front routines work on, without running an analysis: a unit pool in
// N, and in W the element table and the front's index arrays, which point into this object's
// vectors. A copied Front would still point into the vectors of the first one, so each test makes
// its own and works on it in place.
template <class T> struct Front {
    using R = typename lap_value_of<T>::real;
    lap_common<R> c;
    LuNumeric<T> N;
    LuWork<T> W;
    std::vector<long> row_deg, col_deg, tl, tc, elements, rows, cols, row_pos, col_pos, pattern;
    std::vector<T> outer, inner;

    // The row and column arrays have one entry more than there are rows or columns. Zero degrees
    // leave every row and column live, and -1 in row_pos or col_pos means that the index is not in
    // the front.
    Front(long units, long nrow, long ncol)
        : row_deg(nrow + 1, 0), col_deg(ncol + 1, 0), tl(ncol + 1, 0), tc(nrow + 1, 0), elements(4, 0),
          rows(nrow + 1, 0), cols(ncol + 1, 0), row_pos(nrow + 1, -1), col_pos(ncol + 1, -1), pattern(nrow + 1, 0),
          outer(nrow + 1), inner(nrow + 1)
    {
        N.mem_pool = LAP_LU_pool_alloc(c, units);
        N.pool_size = units;
        N.row_perm = row_deg.data();
        N.col_perm = col_deg.data();
        N.l_start = tl.data();
        // l_start and l_count share one zeroed array, as do u_start and u_count. A test that
        // builds tuple lists needs separate arrays, because writing a count would overwrite the
        // start.
        N.l_count = tl.data();
        N.u_start = tc.data();
        N.u_count = tc.data();
        W.nrow = nrow;
        W.ncol = ncol;
        W.element_start = elements.data();
        W.element_capacity = 4;
        W.front_rows = rows.data();
        W.front_cols = cols.data();
        W.row_pos = row_pos.data();
        W.col_pos = col_pos.data();
        W.pattern_work = pattern.data();
        W.outer_col_values = outer.data();
        W.inner_col_values = inner.data();
        LAP_LU_pool_init(N);
    }
    // The pool is the one allocation held by a raw pointer here; the other arrays belong to the
    // vectors.
    ~Front() { delete[] N.mem_pool; }
};

// Counts the calls it forwards; can claim that no size fits.
template <class T> struct CountingBlas {
    // The counters and the switch are static because the lambdas in table() capture nothing and
    // have no other way to reach them. Tests with the same T therefore share them.
    static inline int ger = 0, trsm = 0, gemm = 0;
    static inline bool refuse = false;
    static LuFrontBlas<T> table()
    {
        // The entries are matched by position: ger, trsm, gemm, then fits.
        return {[](int m, int n, const T* x, const T* y, T* a, int lda) {
                    ++ger;
                    lu_default_front_blas<T>().ger(m, n, x, y, a, lda);
                },
                [](int m, int n, const T* l, int ldl, T* b, int ldb) {
                    ++trsm;
                    lu_default_front_blas<T>().trsm(m, n, l, ldl, b, ldb);
                },
                [](int m, int n, int k, const T* a, int lda, const T* b, int ldb, T* cc, int ldc) {
                    ++gemm;
                    lu_default_front_blas<T>().gemm(m, n, k, a, lda, b, ldb, cc, ldc);
                },
                [](long n) { return !refuse && lu_fits_blas_int(n); }};
    }
    // Clears the counts only. A test that sets refuse has to set it back itself, or later updates
    // through this table fail too.
    static void reset() { ger = trsm = gemm = 0; }
};

}  // namespace

TEST(LuFront, SizingFromTheNeededAndWantedSizes)
{
    Front<double> f(4000, 10, 10);
    f.W.block_size = 32;
    f.W.next_front_rows = 4;
    f.W.next_front_cols = 4;
    f.W.front_row_limit = 100;
    f.W.front_col_limit = 100;
    // The larger of the needed 6 and the wanted 4 decides, in both directions. The row capacity
    // comes out as 7 and the column capacity stays 6, so with the 32 pivots the space is (32 + 7)
    // * (32 + 6) entries.
    ASSERT_TRUE(LAP_LU_grow_front(f.c, f.N, 6, 6, f.W, -1));
    EXPECT_EQ(f.W.front_space_entries, 39 * 38);
    EXPECT_EQ(f.W.front_row_capacity, 7);
    EXPECT_EQ(f.W.front_col_capacity, 6);
    // The contribution block comes last, after the 32 x 32 pivot block, the 7 x 32 L part and the
    // 32 x 6 U part: 1024 + 224 + 192 = 1440. Its own 7 * 6 = 42 entries complete the 1482 of the
    // whole space.
    EXPECT_EQ(f.W.contrib_block - f.W.lu_block, 32 * 32 + 7 * 32 + 32 * 6);
    // A minimum size that overflows: false before anything is released or allocated.
    const long used = f.N.tail_units_used, block = f.elements[0];
    // The product of two sizes of 2^40 is 2^80, more than a 64-bit long holds. The limits go up as
    // well, so that they do not cut the wanted size back to 100.
    f.W.next_front_rows = f.W.next_front_cols = 1L << 40;
    f.W.front_row_limit = f.W.front_col_limit = 1L << 40;
    EXPECT_FALSE(LAP_LU_grow_front(f.c, f.N, 6, 6, f.W, 0));
    EXPECT_EQ(f.N.tail_units_used, used);
    // Slot 0 of the element table holds the position of the front's own block, so an unchanged
    // value shows that the old front is still in place.
    EXPECT_EQ(f.elements[0], block);
    EXPECT_EQ(f.W.front_row_capacity, 7);
}

TEST(LuFront, ExtensionByAColumnInsideTheFrontAddsNoRow)
{
    Front<double> f(4000, 6, 6);
    f.W.block_size = 2;
    f.W.next_front_rows = f.W.next_front_cols = 3;
    f.W.front_row_limit = f.W.front_col_limit = 6;
    ASSERT_TRUE(LAP_LU_grow_front(f.c, f.N, 3, 3, f.W, -1));
    // A front of rows 4, 1 and columns 2, 5; the pivot column (outside the front) has rows 1, 4.
    f.W.front_row_count = 2;
    f.rows[0] = 4;
    f.rows[1] = 1;
    f.row_pos[4] = 0;
    f.row_pos[1] = 1;
    f.W.front_col_count = 2;
    f.cols[0] = 2;
    f.cols[1] = 5;
    f.col_pos[2] = 0;
    // A column's position is stored as its offset in the contribution block, so the second column
    // gets 1 * front_row_capacity. Row positions are plain indices.
    f.col_pos[5] = f.W.front_row_capacity;
    f.W.front_pivot_count = 1;
    f.W.front_has_pivot_col = 0;
    f.W.front_has_pivot_row = 1;
    f.W.pivot_col_deg = 2;
    f.pattern[0] = 1;
    f.pattern[1] = 4;
    f.outer[0] = 7;
    f.outer[1] = 9;
    // The pivot row's pattern is the front's own column list, so the extension finds no new column
    // and the column count stays 2.
    f.W.pivot_row_cols = f.W.front_cols;
    f.W.pivot_row_deg = 2;
    ASSERT_TRUE(LAP_LU_extend_front(f.c, f.N, f.W));
    EXPECT_EQ(f.W.front_row_count, 2);
    EXPECT_EQ(f.W.front_col_count, 2);
    // One pivot is already pending, so the new column is the second one of L, one row capacity
    // further on. Its values follow the front's row order, not that of the pattern: row 4 is at
    // position 0 and gets 9, row 1 at position 1 gets 7.
    const double* L1 = f.W.l_block + f.W.front_row_capacity;
    EXPECT_EQ(L1[0], 9);
    EXPECT_EQ(L1[1], 7);
    // A pivot column with a row new to the front appends it.
    f.pattern[2] = 3;
    f.outer[2] = 5;
    f.W.pivot_col_deg = 3;
    // With no pivot pending, the extended column goes to the start of l_block. Row 3 takes the
    // next free position, 2, which is where its value 5 is expected.
    f.W.front_pivot_count = 0;
    ASSERT_TRUE(LAP_LU_extend_front(f.c, f.N, f.W));
    EXPECT_EQ(f.W.front_row_count, 3);
    EXPECT_EQ(f.rows[2], 3);
    EXPECT_EQ(f.W.l_block[2], 5);
}

TEST(LuFront, UpdateCallsAndValues)
{
    using T = double;
    Front<T> f(4000, 4, 4);
    f.W.block_size = 2;
    f.W.next_front_rows = f.W.next_front_cols = 2;
    f.W.front_row_limit = f.W.front_col_limit = 4;
    ASSERT_TRUE(LAP_LU_grow_front(f.c, f.N, 2, 2, f.W, -1));
    const LuFrontBlas<T> shim = CountingBlas<T>::table();
    f.W.blas = &shim;
    // Columns of the contribution block and of L are R entries apart, while U is stored by rows
    // that are S apart. Both strides are capacities, not the current counts.
    const long R = f.W.front_row_capacity, S = f.W.front_col_capacity;
    f.W.front_row_count = 2;
    f.W.front_col_count = 2;
    // No pending pivot: no call.
    CountingBlas<T>::reset();
    f.W.front_pivot_count = 0;
    EXPECT_TRUE(LAP_LU_schur_update(f.c, f.W));
    EXPECT_EQ(CountingBlas<T>::ger + CountingBlas<T>::trsm + CountingBlas<T>::gemm, 0);
    // One pivot: C = [1 2; 3 4] - [1; 2] * [5 6].
    f.W.contrib_block[0] = 1;
    f.W.contrib_block[1] = 3;
    f.W.contrib_block[R] = 2;
    f.W.contrib_block[R + 1] = 4;
    f.W.l_block[0] = 1;
    f.W.l_block[1] = 2;
    f.W.u_block[0] = 5;
    f.W.u_block[1] = 6;
    f.W.front_pivot_count = 1;
    EXPECT_TRUE(LAP_LU_schur_update(f.c, f.W));
    EXPECT_EQ(CountingBlas<T>::ger, 1);
    EXPECT_EQ(CountingBlas<T>::trsm + CountingBlas<T>::gemm, 0);
    EXPECT_EQ(f.W.contrib_block[0], 1 - 5);
    EXPECT_EQ(f.W.contrib_block[1], 3 - 10);
    EXPECT_EQ(f.W.contrib_block[R], 2 - 6);
    EXPECT_EQ(f.W.contrib_block[R + 1], 4 - 12);
    // Two pivots: one solve and one product. Unit lower pivot block [1 0; 2 1], pending U rows
    // [1 1] and [2 3], L = I.
    CountingBlas<T>::reset();
    std::fill(f.W.contrib_block, f.W.contrib_block + 2 * R, 0.0);
    // The solve takes the diagonal of the pivot block as one, so only the entry below it has to be
    // set.
    f.W.lu_block[1] = 2;  // (1, 0) of the pivot block
    f.W.u_block[0] = 1;
    f.W.u_block[1] = 1;
    f.W.u_block[S] = 2;
    f.W.u_block[S + 1] = 3;
    f.W.l_block[0] = 1;
    f.W.l_block[1] = 0;
    f.W.l_block[R] = 0;
    f.W.l_block[R + 1] = 1;
    f.W.front_pivot_count = 2;
    EXPECT_TRUE(LAP_LU_schur_update(f.c, f.W));
    EXPECT_EQ(CountingBlas<T>::trsm, 1);
    EXPECT_EQ(CountingBlas<T>::gemm, 1);
    EXPECT_EQ(CountingBlas<T>::ger, 0);
    // Solved U row 1 = [2 3] - 2 [1 1] = [0 1]; C = -L U = -[1 1; 0 1].
    EXPECT_EQ(f.W.u_block[S], 0);
    EXPECT_EQ(f.W.u_block[S + 1], 1);
    EXPECT_EQ(f.W.contrib_block[0], -1);
    EXPECT_EQ(f.W.contrib_block[R], -1);
    EXPECT_EQ(f.W.contrib_block[1], 0);
    EXPECT_EQ(f.W.contrib_block[R + 1], -1);
    // A size that is no BLAS integer fails the update and clears the flag: nothing is skipped.
    CountingBlas<T>::reset();
    // From here fits() turns down every size, even the 2 x 2 front at hand.
    CountingBlas<T>::refuse = true;
    EXPECT_FALSE(LAP_LU_schur_update(f.c, f.W));
    CountingBlas<T>::refuse = false;
    EXPECT_EQ(f.c.dims_fit_int, 0);
    EXPECT_EQ(CountingBlas<T>::ger + CountingBlas<T>::trsm + CountingBlas<T>::gemm, 0);
    // The table accepts sizes again, yet the update still fails: dims_fit_int stays 0 once
    // cleared, so a later call cannot hide an earlier failure.
    EXPECT_FALSE(LAP_LU_schur_update(f.c, f.W));
}

TEST(LuFront, ComplexUpdateIsNotConjugated)
{
    using T = std::complex<double>;
    Front<T> f(4000, 4, 4);
    f.W.block_size = 2;
    f.W.next_front_rows = f.W.next_front_cols = 2;
    f.W.front_row_limit = f.W.front_col_limit = 4;
    ASSERT_TRUE(LAP_LU_grow_front(f.c, f.N, 2, 2, f.W, -1));
    const long R = f.W.front_row_capacity, S = f.W.front_col_capacity;
    f.W.front_row_count = 1;
    f.W.front_col_count = 1;
    const T l0(1, 2), l1(0, 1), lu10(2, -1), u0(3, 1), u1(1, 1), c0(5, 5);
    // One pivot goes through the rank-one update, two go through the solve and the product. All
    // inputs are written anew in each pass because the update overwrites the contribution block
    // and the solved U rows.
    for (long p : {1L, 2L}) {
        f.W.contrib_block[0] = c0;
        f.W.l_block[0] = l0;
        f.W.l_block[R] = l1;
        f.W.lu_block[1] = lu10;
        f.W.u_block[0] = u0;
        f.W.u_block[S] = u1;
        f.W.front_pivot_count = p;
        ASSERT_TRUE(LAP_LU_schur_update(f.c, f.W));
        // For p = 1 this is (5+5i) - (1+2i)(3+i) = 4-2i; with u0 conjugated it would be 0. For p =
        // 2 the solved u1 is (1+i) - (2-i)(3+i) = -6+2i, and the result is 6+4i.
        const T expected = p == 1 ? c0 - l0 * u0 : c0 - l0 * u0 - l1 * (u1 - lu10 * u0);
        EXPECT_NEAR(std::abs(f.W.contrib_block[0] - expected), 0, 1e-12) << p;
    }
}
