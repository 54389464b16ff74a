// The sparse LU solver object (construction, variant-0 factors, conversions) and the records of
// the multifrontal LU (counted releases, validity test of a numeric record).
#include <gtest/gtest.h>

#include <complex>
#include <memory>
#include <vector>

#include "linear_algebra_package/lap_lu_factors.hpp"

using namespace zelv;
using namespace zelv::LAP;
using cd = std::complex<double>;

namespace {

// Small fixtures are pushed through the solver object and the multifrontal records, and the
// outcome is compared with values known by hand. The solver tests go from a sparse_matrix to the
// solver's own matrix, factorize it, and flatten the converted factors with dense, which reads
// column j from jc[j] up to but excluding jce[j]. The record tests allocate arrays through a
// lap_common, which counts them, and require its counters to be back at zero after the release.
// Array lengths there must therefore match what the release functions derive from the record's
// dimensions.
template <class T> std::vector<T> dense(const sparse_matrix<T>& s)
{
    std::vector<T> d(static_cast<std::size_t>(s.rows() * s.cols()));
    for (long j = 0; j < s.cols(); ++j)
        for (long k = s.jc()[j]; k < s.jce()[j]; ++k) d[s.ir()[k] + j * s.rows()] += s.pr()[k];
    return d;
}

// The order is strict, so a repeated row within a column fails too; columns with fewer than two
// entries pass.
template <class T> bool ascending(const sparse_matrix<T>& s)
{
    for (long j = 0; j < s.cols(); ++j)
        for (long k = s.jc()[j] + 1; k < s.jce()[j]; ++k)
            if (s.ir()[k] <= s.ir()[k - 1]) return false;
    return true;
}

// A value with a free slot after every column: the stale entries there must not be read.
sparse_matrix<cd>* with_free_slots()
{
    // [1 2; 3+1i 4], column capacity 3 each.
    auto* s = new sparse_matrix<cd>(2, 2, 6);
    // Slots 2 and 5 are the free ones. They carry valid row numbers and the value 9+9i, so reading
    // them by mistake would change the result instead of going unnoticed.
    const long rows[] = {0, 1, 0, 0, 1, 1};
    const cd vals[] = {cd(1, 0), cd(3, 1), cd(9, 9), cd(2, 0), cd(4, 0), cd(9, 9)};
    for (int k = 0; k < 6; ++k) {
        s->ir()[k] = rows[k];
        s->pr()[k] = vals[k];
    }
    s->jc()[0] = 0;
    s->jce()[0] = 2;
    s->jc()[1] = 3;
    s->jce()[1] = 5;
    // The last jc entry is the total capacity of 6, not the number of entries, which is 4.
    s->jc()[2] = 6;
    return s;
}

}  // namespace

TEST(LapLuObject, ConstructionReadsTheCompactView)
{
    std::unique_ptr<sparse_matrix<cd>> s(with_free_slots());
    lu_solver<cd, 0> solver(*s);
    const auto& A = *solver.matrix;
    EXPECT_EQ(A.nzmax, 4u);
    EXPECT_EQ(A.xtype, 3);
    // Compaction closes the gaps: the second column starts at 2 here, while it starts at 3 in the
    // source.
    EXPECT_EQ(std::vector<long>(A.p, A.p + 3), (std::vector<long>{0, 2, 4}));
    EXPECT_EQ(std::vector<long>(A.i, A.i + 4), (std::vector<long>{0, 1, 0, 1}));
    // Imaginary parts are kept in an array of their own, so the entry 3+1i has its 1 in z[1].
    EXPECT_EQ(A.z[1], 1.0);
    // No stored entries, and 0 x 0: capacity 1, column pointers 0.
    sparse_matrix<double> none(3, 3, 0), empty(0, 0, 0);
    lu_solver<double, 0> a(none), b(empty);
    EXPECT_EQ(a.matrix->nzmax, 1u);
    EXPECT_EQ(std::vector<long>(a.matrix->p, a.matrix->p + 4), (std::vector<long>(4, 0)));
    EXPECT_EQ(b.matrix->ncol, 0u);
    EXPECT_EQ(b.matrix->p[0], 0);
    // A matrix the object does not own survives it.
    lap_sparse<double>* kept = nullptr;
    {
        lu_solver<double, 2> c(none);
        kept = c.matrix;
        // Clearing the flag before the scope ends keeps the destructor from releasing the matrix.
        // The test then has to free it in two steps, first the contents through lap_free_sparse
        // and then the struct itself.
        c.owns_matrix = false;
    }
    EXPECT_EQ(kept->p[3], 0);
    lap_common<double> c;
    lap_free_sparse(c, *kept);
    delete kept;
}

TEST(LapLuObject, VariantZeroFactors)
{
    std::unique_ptr<sparse_matrix<cd>> s(with_free_slots());
    lu_solver<cd, 0> solver(*s);
    EXPECT_EQ(solver.u_to_sparse(), nullptr);  // nothing factorized yet
    solver.factorize();
    std::unique_ptr<sparse_matrix<cd>> L(solver.l_to_sparse()), U(solver.u_to_sparse());
    // L's first column is built pivot row first (row 1, then row 0); it is handed back sorted.
    EXPECT_EQ(L->jce()[0] - L->jc()[0], 2);
    EXPECT_TRUE(ascending(*L) && ascending(*U));
    // The product is compared with the matrix in its original row order, so the row exchange is
    // already contained in L. That fits the absence of a row permutation checked below. The
    // exchange happens because |3+1i|, about 3.16, exceeds 1.
    const std::vector<cd> l = dense(*L), u = dense(*U), a = {1, cd(3, 1), 2, 4};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            cd v = 0;
            for (int k = 0; k < 2; ++k) v += l[i + 2 * k] * u[k + 2 * j];
            EXPECT_LT(std::abs(v - a[i + 2 * j]), 1e-15);
        }
    EXPECT_EQ(solver.symbolic, nullptr);
    EXPECT_EQ(solver.row_perm, nullptr);
    EXPECT_EQ(solver.p_to_sparse(), nullptr);
    // The permuted variants factor a matrix without entries into zero pivots.
    lu_solver<double, 1> zero(sparse_matrix<double>(2, 2, 0));
    zero.factorize();
    std::unique_ptr<sparse_matrix<double>> Z(zero.u_to_sparse());
    // The zero pivots are not stored, so U has no entries at all, yet factorize completes and a
    // column permutation exists.
    EXPECT_EQ(Z->jc()[2], 0);
    EXPECT_NE(zero.col_perm, nullptr);
    // A rectangular matrix is refused before any factorization.
    lu_solver<double, 0> wide(sparse_matrix<double>(2, 3, 0));
    // Construction accepts the 2 x 3 matrix; the shape is rejected only by factorize.
    EXPECT_THROW(wide.factorize(), std::invalid_argument);
}

TEST(LapLuObject, PermutationMatrices)
{
    sparse_matrix<double> none(3, 3, 0);
    lu_solver<double, 2> solver(none);
    // The permutations are set by hand, without factorizing, so the conversions are tested alone.
    // The test does not delete these arrays.
    solver.row_perm = new long[3]{1, 2, 0};
    solver.col_perm = new long[3]{1, 2, 0};
    std::unique_ptr<sparse_matrix<double>> P(solver.p_to_sparse()), Q(solver.q_to_sparse());
    // P has its ones at (k, row_perm[k]) and Q at (col_perm[k], k), so equal permutations give
    // matrices that are transposes of each other. Being column-major, P(0,1) lands at index 3.
    const std::vector<double> p = dense(*P), q = dense(*Q);
    // P ones at (0,1), (1,2), (2,0); Q ones at (1,0), (2,1), (0,2).
    EXPECT_EQ(p, (std::vector<double>{0, 0, 1, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(q, (std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}));
}

TEST(LapLuRecords, ValidityOfANumericRecord)
{
    lap_common<double> c;
    LuNumeric<double>* N = lu_new_numeric<double>(c);
    N->nrow = N->ncol = 2;
    N->pool_size = 4;
    N->mem_pool = new LuUnit[4];
    // The pool comes from plain new, which counts nothing, so its bytes are added by hand. Without
    // this the release would not bring the byte counter back to zero.
    lap_count<char>(c, 4 * sizeof(LuUnit));
    long** arrays[] = {&N->row_perm, &N->col_perm, &N->row_l_pos, &N->col_u_pos,
                       &N->l_count,  &N->u_count,  &N->l_start,   &N->u_start};
    // Each array has one element more than the dimension, 3 for a 2 x 2 record.
    for (long** a : arrays) *a = lap_calloc<long>(c, 3);
    N->pivot_values = lap_calloc<double>(c, 3);
    N->valid_tag = lu_numeric_tag;
    EXPECT_TRUE(lu_numeric_is_valid(N));
    EXPECT_FALSE(lu_numeric_is_valid<double>(nullptr));
    // Each case alters one field of the valid record and then restores it, so a result depends on
    // that field alone. The plain function pointers work because the lambdas capture nothing.
    struct change {
        const char* what;
        void (*apply)(LuNumeric<double>&);
        void (*undo)(LuNumeric<double>&);
        bool valid;
    };
    // A nonzero u_last_count calls for a pattern that this record does not have, which makes it
    // invalid. The row scale is optional, so a null one keeps the record valid.
    const change changes[] = {
        {"tag", [](LuNumeric<double>& n) { n.valid_tag = lu_symbolic_tag; },
         [](LuNumeric<double>& n) { n.valid_tag = lu_numeric_tag; }, false},
        {"ncol 0", [](LuNumeric<double>& n) { n.ncol = 0; }, [](LuNumeric<double>& n) { n.ncol = 2; }, false},
        {"nrow 0", [](LuNumeric<double>& n) { n.nrow = 0; }, [](LuNumeric<double>& n) { n.nrow = 2; }, false},
        {"last U pattern missing", [](LuNumeric<double>& n) { n.u_last_count = 1; },
         [](LuNumeric<double>& n) { n.u_last_count = 0; }, false},
        {"row scale absent", [](LuNumeric<double>& n) { n.row_scale = nullptr; }, [](LuNumeric<double>&) {}, true},
    };
    for (const auto& ch : changes) {
        ch.apply(*N);
        EXPECT_EQ(lu_numeric_is_valid(N), ch.valid) << ch.what;
        ch.undo(*N);
    }
    // Every one of these eight arrays is required. The pointer is put back after each check, since
    // the later release must find it to balance the counters.
    for (long** a : arrays) {
        long* saved = *a;
        *a = nullptr;
        EXPECT_FALSE(lu_numeric_is_valid(N));
        *a = saved;
    }
    lu_free_numeric(c, &N);
    EXPECT_EQ(N, nullptr);
    EXPECT_EQ(c.index_memory.in_use, 0u);
    EXPECT_EQ(c.memory_in_use, 0u);
    EXPECT_EQ(c.byte_memory.in_use, 0u);
    lu_free_numeric<double>(c, &N);  // nothing to do
    // A null address is accepted as well as the address of a null pointer.
    lu_free_numeric<double>(c, nullptr);
}

TEST(LapLuRecords, ReleasesBalanceTheCounters)
{
    lap_common<float> c;
    LuSymbolic<float>* S = lu_new_symbolic(c);
    S->nrow = 4;
    S->ncol = 3;
    S->front_count = 2;
    S->chain_count = 1;
    S->element_rows_count = 5;
    // The lengths follow from the counts set above: ncol + 1 = 4, nrow + 1 = 5, front_count + 1 =
    // 3 and chain_count + 1 = 2, while element_rows has exactly 5. A different length would leave
    // index_memory off zero.
    S->col_order = lap_calloc<long>(c, 4);
    S->row_order = lap_calloc<long>(c, 5);
    S->front_pivots = lap_calloc<long>(c, 3);
    S->parent_front = lap_calloc<long>(c, 3);
    S->chain_first_front = lap_calloc<long>(c, 2);
    S->chain_col_bound = lap_calloc<long>(c, 2);
    S->element_rows = lap_calloc<long>(c, 5);
    lu_free_symbolic(c, &S);
    EXPECT_EQ(S, nullptr);
    EXPECT_EQ(c.index_memory.in_use, 0u);
    EXPECT_EQ(c.byte_memory.in_use, 0u);

    LuWork<std::complex<float>> W;
    W.nrow = 5;
    W.ncol = 3;
    W.max_rows = 4;
    W.max_cols = 2;
    W.front_count = 2;
    W.element_capacity = 7;
    W.outer_col_values = lap_calloc<std::complex<float>>(c, 5);
    W.col_mark = lap_calloc<long>(c, 5);
    W.offset_work = lap_calloc<long>(c, 5);
    W.element_start = lap_calloc<long>(c, 7);
    W.front_next_row = lap_calloc<long>(c, 3);
    W.row_preferred_col = lap_calloc<long>(c, 5);
    // This is a second pointer to col_mark. Releasing both would free the array twice, so the
    // release only sets this one to null.
    W.scan_rows = W.col_mark;  // borrowed, not released
    lu_free_work(c, &W);
    EXPECT_EQ(W.col_mark, nullptr);
    EXPECT_EQ(W.scan_rows, nullptr);
    EXPECT_EQ(c.index_memory.in_use, 0u);
    // The values are complex, so they are counted in complex_memory, apart from the index arrays.
    EXPECT_EQ(c.complex_memory.in_use, 0u);
    lu_free_work<std::complex<float>>(c, nullptr);
}
