// Transposes and symmetry classes checked against an independent sparse library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include <omp.h>

#include "linear_algebra_package/lap_sparse_transpose.hpp"

#ifdef ZV_LAP_ORACLE
#include <cholmod.h>
#endif

using namespace zelv::LAP;

#ifdef ZV_LAP_ORACLE
namespace {

// Pairs the library's start and finish calls with the object's lifetime, so the workspace is
// released even when an ASSERT leaves the test early.
struct Oracle {
    cholmod_common cm;
    Oracle() { cholmod_l_start(&cm); }
    ~Oracle() { cholmod_l_finish(&cm); }
};

// Random m x n real matrix with about density*m*n entries, rows sorted; dense column-major copy
// in d.
lap_sparse<double>* random_matrix(lap_common<double>& c, std::mt19937_64& rng, long m, long n, double density,
                                  std::vector<double>& d)
{
    std::uniform_real_distribution<double> u(0, 1);
    d.assign(static_cast<std::size_t>(m * n), 0.0);
    std::size_t nnz = 0;
    // Entries are counted while they are drawn because the sparse arrays are sized before they are
    // filled.
    for (auto& v : d)
        if (u(rng) < density) {
            // Values run from -9.5 to 10.5 in steps of one and are never zero, so a zero in d can
            // mean no entry. Halves are exact in binary, which lets the tests compare results with
            // ==.
            v = std::round(u(rng) * 20 - 10) + 0.5;
            ++nnz;
        }
    auto* A = new lap_sparse<double>;
    lap_allocate_sparse(c, *A, m, n, nnz, 1, 1, 0, 1);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        A->p[j] = q;
        // Rows are visited in ascending order, as the sorted flag given at allocation promises.
        for (long i = 0; i < m; ++i)
            if (d[i + j * m] != 0) {
                A->i[q] = i;
                A->x[q++] = d[i + j * m];
            }
    }
    A->p[n] = q;
    return A;
}

cholmod_sparse* to_oracle(Oracle& o, const lap_sparse<double>& A)
{
    // Takes a packed real matrix: the first nnz slots are copied without looking at nz. At least
    // one slot is requested even for an empty matrix.
    const std::uint64_t nnz = lap_nnz(A);
    cholmod_sparse* S = cholmod_l_allocate_sparse(A.nrow, A.ncol, std::max<std::uint64_t>(nnz, 1), 1, 1, A.stype,
                                                  CHOLMOD_REAL, &o.cm);
    std::copy(A.p, A.p + A.ncol + 1, static_cast<SuiteSparse_long*>(S->p));
    std::copy(A.i, A.i + nnz, static_cast<SuiteSparse_long*>(S->i));
    std::copy(A.x, A.x + nnz, static_cast<double*>(S->x));
    return S;
}

// For matrices whose struct is on the heap, as random_matrix and lap_transpose return them: the
// arrays go back through c before the struct is deleted.
void drop(lap_common<double>& c, lap_sparse<double>* A)
{
    lap_free_sparse(c, *A);
    delete A;
}

}  // namespace

TEST(LapOracle, PermutedSubsetTransposes)
{
    std::mt19937_64 rng(123);
    Oracle o;
    lap_common<double> c;
    for (int trial = 0; trial < 40; ++trial) {
        const long m = 1 + static_cast<long>(rng() % 30), n = 1 + static_cast<long>(rng() % 30);
        std::vector<double> d;
        auto* A = random_matrix(c, rng, m, n, 0.2, d);
        std::vector<long> perm(static_cast<std::size_t>(m));
        std::iota(perm.begin(), perm.end(), 0L);
        std::shuffle(perm.begin(), perm.end(), rng);
        std::vector<long> fset;
        for (long j = 0; j < n; ++j)
            if (rng() % 3) fset.push_back(j);
        // Trials 0 to 3 run with neither, the permutation, the subset, and both; the 40 trials
        // repeat this ten times.
        const bool use_perm = trial % 2, use_fset = trial % 4 >= 2;
        const long* p = use_perm ? perm.data() : nullptr;
        const long* f = use_fset ? fset.data() : nullptr;
        auto* F = lap_transpose(c, A, 1, p, f, use_fset ? fset.size() : 0);
        cholmod_sparse* S = to_oracle(o, *A);
        cholmod_sparse* G = cholmod_l_ptranspose(S, 1, use_perm ? reinterpret_cast<SuiteSparse_long*>(perm.data()) : nullptr,
                                                 use_fset ? reinterpret_cast<SuiteSparse_long*>(fset.data()) : nullptr,
                                                 use_fset ? fset.size() : 0, &o.cm);
        ASSERT_NE(G, nullptr);
        // The shapes are asserted, not just expected, because the ranges read below rely on them.
        ASSERT_EQ(F->nrow, G->nrow);
        ASSERT_EQ(F->ncol, G->ncol);
        const auto* gp = static_cast<const SuiteSparse_long*>(G->p);
        const auto* gi = static_cast<const SuiteSparse_long*>(G->i);
        const auto* gx = static_cast<const double*>(G->x);
        const long nnz = gp[G->ncol];
        EXPECT_EQ(std::vector<long>(F->p, F->p + F->ncol + 1), std::vector<long>(gp, gp + G->ncol + 1)) << trial;
        EXPECT_EQ(std::vector<long>(F->i, F->i + nnz), std::vector<long>(gi, gi + nnz)) << trial;
        EXPECT_EQ(std::vector<double>(F->x, F->x + nnz), std::vector<double>(gx, gx + nnz)) << trial;
        // An ascending subset makes the rows within each result column ascending, so the flag must
        // be set; the large test shows the other case.
        EXPECT_EQ(F->sorted, 1);
        cholmod_l_free_sparse(&G, &o.cm);
        cholmod_l_free_sparse(&S, &o.cm);
        drop(c, F);
        drop(c, A);
    }
}

TEST(LapOracle, SymmetricTransposeWithPermutation)
{
    std::mt19937_64 rng(7);
    Oracle o;
    lap_common<double> c;
    for (int trial = 0; trial < 20; ++trial) {
        const long n = 1 + static_cast<long>(rng() % 25);
        std::vector<double> d;
        auto* A = random_matrix(c, rng, n, n, 0.3, d);
        // The random matrix fills both triangles, and this label makes just one of them count: 1
        // for the upper, -1 for the lower. to_oracle passes the same label on, so both libraries
        // read the same half.
        A->stype = trial % 2 ? 1 : -1;
        std::vector<long> perm(static_cast<std::size_t>(n));
        std::iota(perm.begin(), perm.end(), 0L);
        std::shuffle(perm.begin(), perm.end(), rng);
        auto* F = lap_transpose(c, A, 1, perm.data(), nullptr, 0);
        cholmod_sparse* S = to_oracle(o, *A);
        cholmod_sparse* G = cholmod_l_ptranspose(S, 1, reinterpret_cast<SuiteSparse_long*>(perm.data()), nullptr, 0, &o.cm);
        ASSERT_NE(G, nullptr);
        EXPECT_EQ(F->stype, G->stype);
        // Compare as dense matrices: the oracle may order rows within a column differently.
        auto dense = [n](const long* p, const long* i, const double* x) {
            // Summing with += lets a repeated entry show up as a doubled value, where an
            // assignment would hide it.
            std::vector<double> out(static_cast<std::size_t>(n * n), 0.0);
            for (long j = 0; j < n; ++j)
                for (long q = p[j]; q < p[j + 1]; ++q) out[i[q] + j * n] += x[q];
            return out;
        };
        EXPECT_EQ(dense(F->p, F->i, F->x), dense(static_cast<const long*>(G->p), static_cast<const long*>(G->i),
                                                 static_cast<const double*>(G->x)))
            << trial;
        cholmod_l_free_sparse(&G, &o.cm);
        cholmod_l_free_sparse(&S, &o.cm);
        drop(c, F);
        drop(c, A);
    }
}

TEST(LapOracle, SymmetryClasses)
{
    std::mt19937_64 rng(99);
    Oracle o;
    lap_common<double> c;
    for (int trial = 0; trial < 200; ++trial) {
        const long n = 1 + static_cast<long>(rng() % 8);
        std::vector<double> d;
        // This draw is wanted for d alone. Its sparse form is dropped since d is reshaped below
        // and compressed again.
        auto* R = random_matrix(c, rng, n, n, 0.4, d);
        drop(c, R);
        // Shape the values: symmetric, skew, or left random; diagonal positive, zero or mixed.
        const int shape = trial % 3, diag = (trial / 3) % 3;
        // The two cycles give nine combinations every nine trials; trial 5, for example, has shape
        // 2 and diag 1. The lower triangle is copied up, with its sign turned for the skew shape.
        for (long j = 0; j < n; ++j)
            for (long i = j + 1; i < n; ++i) {
                if (shape == 0) d[j + i * n] = d[i + j * n];
                if (shape == 1) d[j + i * n] = -d[i + j * n];
            }
        for (long j = 0; j < n; ++j) {
            if (diag == 0) d[j + j * n] = 1 + j;
            // A skew matrix needs a zero diagonal, so the mixed signs are used for the other
            // shapes only: -1 for even j, 2 for odd.
            if (diag == 1) d[j + j * n] = shape == 1 ? 0 : (j % 2 ? 2.0 : -1.0);
        }
        auto* A = new lap_sparse<double>;
        std::size_t nnz = 0;
        // The count made while drawing no longer holds after reshaping, so it is taken again.
        for (double v : d) nnz += v != 0;
        lap_allocate_sparse(c, *A, n, n, nnz, 1, 1, 0, 1);
        long q = 0;
        for (long j = 0; j < n; ++j) {
            A->p[j] = q;
            for (long i = 0; i < n; ++i)
                if (d[i + j * n] != 0) {
                    A->i[q] = i;
                    A->x[q++] = d[i + j * n];
                }
        }
        A->p[n] = q;
        cholmod_sparse* S = to_oracle(o, *A);
        // For options 0 and 1 just the return code is held to the oracle; the four counts are
        // compared at option 2.
        for (int option : {0, 1, 2}) {
            long a[4] = {};
            const int ours = lap_symmetry(c, A, option, &a[0], &a[1], &a[2], &a[3]);
            SuiteSparse_long s[4] = {};
            const int theirs = cholmod_l_symmetry(S, option, &s[0], &s[1], &s[2], &s[3], &o.cm);
            EXPECT_EQ(ours, theirs) << "trial " << trial << " option " << option;
            if (option == 2) {
                for (int k = 0; k < 4; ++k) EXPECT_EQ(a[k], s[k]) << "trial " << trial << " statistic " << k;
            }
        }
        cholmod_l_free_sparse(&S, &o.cm);
        drop(c, A);
    }
}
// Inputs large enough to be split over a team: the result equals the oracle's and the one-thread
// result, with empty columns, an unordered column subset, a row permutation, complex conjugated
// values and columns with free slots.
TEST(LapOracle, LargeTransposesMatchOracleAndOneThread)
{
    std::mt19937_64 rng(31);
    Oracle o;
    lap_common<double> c;
    // The product n * per_column, 1.2 million, is an upper bound on the entries: empty columns and
    // repeated rows leave q below it.
    const long m = 300000, n = 200000, per_column = 6;
    lap_sparse<double> A;
    lap_allocate_sparse(c, A, m, n, n * per_column, 1, 1, 0, 2);
    long q = 0;
    std::vector<long> rows;
    for (long j = 0; j < n; ++j) {
        A.p[j] = q;
        rows.clear();
        if (j % 7 != 3)
            for (long k = 0; k < per_column; ++k) rows.push_back(static_cast<long>(rng() % m));
        // unique drops equal neighbours only, so the drawn rows are sorted first; the matrix was
        // also allocated as sorted.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (long r : rows) {
            A.i[q] = r;
            // The real part depends on the slot and the imaginary part on the row alone, so
            // conjugation can later be checked from the result without looking up the source
            // entry.
            A.x[2 * q] = static_cast<double>(q % 11) + 0.5;
            A.x[2 * q + 1] = static_cast<double>(r % 5) - 2.0;
            ++q;
        }
    }
    A.p[n] = q;
    std::vector<long> perm(static_cast<std::size_t>(m)), fset;
    std::iota(perm.begin(), perm.end(), 0L);
    std::shuffle(perm.begin(), perm.end(), rng);
    for (long j = 0; j < n; ++j)
        if (rng() % 3) fset.push_back(j);
    // The first half stays ascending and the second is shuffled, which makes the subset unordered.
    std::shuffle(fset.begin() + fset.size() / 2, fset.end(), rng);
    // The same values as a real matrix for the oracle (the real parts).
    cholmod_sparse* S = cholmod_l_allocate_sparse(m, n, q, 1, 1, 0, CHOLMOD_REAL, &o.cm);
    std::copy(A.p, A.p + n + 1, static_cast<SuiteSparse_long*>(S->p));
    std::copy(A.i, A.i + q, static_cast<SuiteSparse_long*>(S->i));
    for (long t = 0; t < q; ++t) static_cast<double*>(S->x)[t] = A.x[2 * t];
    auto run = [&](const lap_sparse<double>& M, int values, const long* p, const long* f, std::size_t fsize,
                   int threads) {
        // The thread count outlives the call, so the old limit is put back for whatever runs next.
        const int before = omp_get_max_threads();
        omp_set_num_threads(threads);
        lap_sparse<double>* F = lap_transpose(c, &M, values, p, f, fsize);
        omp_set_num_threads(before);
        return F;
    };
    // Bit 0 turns the permutation on and bit 1 the subset.
    for (int mode = 0; mode < 4; ++mode) {
        const long* p = mode & 1 ? perm.data() : nullptr;
        const long* f = mode & 2 ? fset.data() : nullptr;
        const std::size_t fsize = f ? fset.size() : 0;
        // values = 2 asks for the conjugate transpose; the oracle below holds real numbers and is
        // called with 1.
        lap_sparse<double>* F = run(A, 2, p, f, fsize, 4);
        lap_sparse<double>* F1 = run(A, 2, p, f, fsize, 1);
        const long nnz = F->p[F->ncol];
        EXPECT_EQ(std::vector<long>(F->p, F->p + m + 1), std::vector<long>(F1->p, F1->p + m + 1)) << mode;
        EXPECT_EQ(std::vector<long>(F->i, F->i + nnz), std::vector<long>(F1->i, F1->i + nnz)) << mode;
        EXPECT_EQ(std::vector<double>(F->x, F->x + 2 * nnz), std::vector<double>(F1->x, F1->x + 2 * nnz)) << mode;
        EXPECT_EQ(F->sorted, f ? 0 : 1);
        cholmod_sparse* G = cholmod_l_ptranspose(S, 1, reinterpret_cast<SuiteSparse_long*>(const_cast<long*>(p)),
                                                 reinterpret_cast<SuiteSparse_long*>(const_cast<long*>(f)), fsize,
                                                 &o.cm);
        ASSERT_NE(G, nullptr);
        const auto* gp = static_cast<const SuiteSparse_long*>(G->p);
        const auto* gi = static_cast<const SuiteSparse_long*>(G->i);
        const auto* gx = static_cast<const double*>(G->x);
        // nnz comes from F and is used to read the oracle's arrays, so the totals must agree
        // before going on.
        ASSERT_EQ(gp[m], nnz) << mode;
        EXPECT_EQ(std::vector<long>(F->p, F->p + m + 1), std::vector<long>(gp, gp + m + 1)) << mode;
        EXPECT_EQ(std::vector<long>(F->i, F->i + nnz), std::vector<long>(gi, gi + nnz)) << mode;
        std::vector<double> re(static_cast<std::size_t>(nnz));
        bool conjugated = true;
        for (long t = 0; t < nnz; ++t) re[t] = F->x[2 * t];
        // Column k of the result comes from row p[k], or k without a permutation. Row 5 stored 0 -
        // 2 = -2, so 2 is expected; row 7 stored 0, and the expected -0.0 compares equal to it.
        for (long k = 0; k < m && conjugated; ++k)
            for (long t = F->p[k]; t < F->p[k + 1]; ++t)
                conjugated = conjugated && F->x[2 * t + 1] == -(static_cast<double>((p ? p[k] : k) % 5) - 2.0);
        EXPECT_EQ(re, std::vector<double>(gx, gx + nnz)) << mode;
        EXPECT_TRUE(conjugated) << mode;
        cholmod_l_free_sparse(&G, &o.cm);
        drop(c, F);
        drop(c, F1);
    }
    // Free slots between columns: the unpacked copy gives the packed input's transpose.
    lap_sparse<double> U;
    // The spare slots add up to 199,999 and the input has about a million entries, so 2 * q slots
    // are enough. The packed flag is 0, which makes nz[j] give the length of column j.
    lap_allocate_sparse(c, U, m, n, 2 * q, 1, 0, 0, 2);
    long u = 0;
    for (long j = 0; j < n; ++j) {
        U.p[j] = u;
        U.nz[j] = A.p[j + 1] - A.p[j];
        for (long t = A.p[j]; t < A.p[j + 1]; ++t, ++u) {
            U.i[u] = A.i[t];
            U.x[2 * u] = A.x[2 * t];
            U.x[2 * u + 1] = A.x[2 * t + 1];
        }
        // Spare slots hold a valid row and the value 99, so that reading past nz[j] changes counts
        // and values instead of going unnoticed.
        for (long t = 0; t < j % 3; ++t, ++u) {
            U.i[u] = 0;
            U.x[2 * u] = U.x[2 * u + 1] = 99.0;
        }
    }
    U.p[n] = u;
    lap_sparse<double>* F = run(A, 2, perm.data(), fset.data(), fset.size(), 4);
    lap_sparse<double>* FU = run(U, 2, perm.data(), fset.data(), fset.size(), 4);
    const long nnz = F->p[m];
    EXPECT_EQ(std::vector<long>(F->p, F->p + m + 1), std::vector<long>(FU->p, FU->p + m + 1));
    EXPECT_EQ(std::vector<long>(F->i, F->i + nnz), std::vector<long>(FU->i, FU->i + nnz));
    EXPECT_EQ(std::vector<double>(F->x, F->x + 2 * nnz), std::vector<double>(FU->x, FU->x + 2 * nnz));
    drop(c, F);
    drop(c, FU);
    lap_free_sparse(c, U);
    cholmod_l_free_sparse(&S, &o.cm);
    lap_free_sparse(c, A);
}
#else
// Reported as skipped, so that a build without the oracle does not look like a pass.
TEST(LapOracle, Unavailable) { GTEST_SKIP() << "the oracle library is not installed"; }
#endif
