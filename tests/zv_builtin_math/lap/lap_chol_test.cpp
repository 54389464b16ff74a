// Sparse Cholesky: the row factorization's edge cases, the analysis' method selection, and
// factors of random SPD, grid and arrow matrices checked by residual and by fill against the
// oracle.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_chol.hpp"

#ifdef ZV_LAP_ORACLE
#include <cholmod.h>
#endif

using namespace zelv::LAP;

namespace {

// Real package matrix from a dense column-major n x n array, keeping the triangle of stype
// (0: everything).
struct real_matrix {
    // Kept as a reference because the destructor releases the arrays through it, so the common
    // must be declared before the matrix and outlive it.
    lap_common<double>& c;
    lap_sparse<double> A;
    real_matrix(lap_common<double>& cm, long n, const std::vector<double>& d, int stype) : c(cm)
    {
        // First of two passes: the entries are counted here and stored below under the same
        // condition. The two conditions must stay identical, or the second pass would write past
        // the allocation or leave part of it unused.
        std::size_t nnz = 0;
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < n; ++i)
                if (d[i + j * n] != 0 && (stype == 0 || (stype > 0 ? i <= j : i >= j))) ++nnz;
        lap_allocate_sparse(c, A, n, n, nnz, 1, 1, stype, 1);
        long q = 0;
        for (long j = 0; j < n; ++j) {
            // Recorded before the column's entries are appended, so an empty column gets equal
            // start and end pointers. The inner loop runs upwards, which leaves the row indices of
            // each column ascending.
            A.p[j] = q;
            for (long i = 0; i < n; ++i)
                if (d[i + j * n] != 0 && (stype == 0 || (stype > 0 ? i <= j : i >= j))) {
                    A.i[q] = i;
                    A.x[q++] = d[i + j * n];
                }
        }
        A.p[n] = q;
    }
    ~real_matrix() { lap_free_sparse(c, A); }
};

// Owns a factor returned as a raw pointer. The destructor first releases the arrays through the
// common and then deletes the object itself, so a holder must be declared after its common. A null
// factor is accepted and ignored.
struct factor_holder {
    lap_common<double>& c;
    SparseFactor<double>* L;
    ~factor_holder()
    {
        if (L) {
            lap_free_factor(c, *L);
            delete L;
        }
    }
};

// Dense L (column-major) of a simplicial numeric real factor.
std::vector<double> dense_factor(const SparseFactor<double>& L)
{
    const long n = L.dim;
    std::vector<double> d(static_cast<std::size_t>(n * n), 0.0);
    // The end of a column comes from its length, not from the next column's start, so factors with
    // gaps between columns are read correctly as well. Positions that are not stored stay 0. For L
    // D L' the diagonal of the result holds D, since the unit diagonal of L is not stored.
    for (long j = 0; j < n; ++j)
        for (long q = L.col_start[j]; q < L.col_start[j] + L.col_len[j]; ++q) d[L.row_idx[q] + j * n] = L.vals[q];
    return d;
}

// Leaves the analysis a single method that keeps the matrix's own column order, so factor columns
// can be compared with matrix columns by index. It overwrites the postorder setting, so a test
// that wants postordering must switch it on afterwards.
void natural_order(lap_common<double>& c)
{
    c.method_count = 1;
    c.methods[0].ordering = 0;
    c.postorder = 0;
}

}  // namespace

// Runs the row factorization on matrices small enough to work out by hand. Each row of the table
// gives the form of the factor, a diagonal shift, and either the expected dense factor or the
// column where the factorization must stop.
TEST(RowFactorization, EdgeCases)
{
    struct row {
        const char* name;
        long n;
        std::vector<double> a;
        int ll;
        double shift;
        bool fails;
        // On success this equals n, one past the last column; on failure it is the index of the
        // column whose pivot was rejected.
        long fail_column;
        std::vector<double> L;  // dense, column-major, diagonal D for L D L'
    };
    // The matrix {1, 2, 2, 1} separates the two forms. L21 is 2 and the second pivot is 1 - 2*2 =
    // -3: L D L' stores -3 as D, while L L' needs its square root and stops at column 1. In the
    // last row the zero diagonal is not even stored, yet the pivot becomes 0 - 0.5*0.5*4 = -1. The
    // shift is added to the diagonal, so 3 + 1 gives L = 2, and 2 - 2 gives a zero pivot that L D
    // L' refuses too.
    const std::vector<row> rows = {
        {"1x1 LL'", 1, {4}, 1, 0, false, 1, {2}},
        {"1x1 LL' shifted", 1, {3}, 1, 1, false, 1, {2}},
        {"1x1 LL' not positive", 1, {1}, 1, -1, true, 0, {}},
        {"1x1 LDL' negative", 1, {-3}, 0, 0, false, 1, {-3}},
        {"1x1 LDL' zero", 1, {2}, 0, -2, true, 0, {}},
        {"LDL' indefinite", 2, {1, 2, 2, 1}, 0, 0, false, 2, {1, 2, 0, -3}},
        {"LL' indefinite", 2, {1, 2, 2, 1}, 1, 0, true, 1, {}},
        {"missing diagonal", 2, {4, 2, 2, 0}, 0, 0, false, 2, {4, 0.5, 0, -1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        lap_common<double> c;
        real_matrix M(c, r.n, r.a, 1);
        factor_holder F{c, lap_new_factor(c, r.n)};
        // The form is chosen on the fresh factor before any row is computed; the row factorization
        // reads it from there.
        F.L->is_cholesky = r.ll;
        const double shift[2] = {r.shift, 0};
        if (r.fails) {
            try {
                lap_rowfac(c, &M.A, nullptr, shift, 0, r.n, F.L);
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                // A failure has to show up in three places: the exception text, the status in the
                // common and the column in the factor. The text is searched as a substring, so a
                // prefix or suffix in the message does not matter.
                EXPECT_NE(std::string(e.what()).find("非正定。"), std::string::npos);
                EXPECT_EQ(c.status, LAP_NOT_POSDEF);
                EXPECT_EQ(F.L->fail_column, r.fail_column);
            }
            continue;
        }
        ASSERT_TRUE(lap_rowfac(c, &M.A, nullptr, shift, 0, r.n, F.L));
        EXPECT_EQ(F.L->fail_column, r.fail_column);
        // Exact comparison works here because the expected values, such as 0.5 and -3, are
        // represented exactly in binary and the few operations leading to them do not round.
        EXPECT_EQ(dense_factor(*F.L), r.L);
    }
}

// Checks that the factorization can be done in ranges of rows, a later call continuing from the
// rows an earlier one left in the factor, and that unusable arguments are refused with their own
// messages.
TEST(RowFactorization, TwoCallsEqualOneAndRefusals)
{
    lap_common<double> c;
    const long n = 5;
    std::vector<double> d(n * n, 0.0);
    for (long i = 0; i < n; ++i) {
        d[i + i * n] = 4;
        if (i + 1 < n) d[i + 1 + i * n] = d[i + (i + 1) * n] = -1;
    }
    // This corner entry makes row 4 of L depend on the early columns: it fills L(4,1) and L(4,2)
    // on its way through the chain 0-1-2-3. The second of the split calls therefore cannot succeed
    // without columns 0 and 1 from the first.
    d[4 * n] = d[4] = 1;  // A(0,4)
    real_matrix M(c, n, d, 1);
    factor_holder one{c, lap_new_factor(c, n)}, two{c, lap_new_factor(c, n)};
    one.L->is_cholesky = two.L->is_cholesky = 1;
    ASSERT_TRUE(lap_rowfac(c, &M.A, nullptr, nullptr, 0, n, one.L));
    // The ranges are half open: [0, 2) followed by [2, n) covers each row once. The results are
    // compared bit for bit, so splitting may not change the order of the arithmetic.
    ASSERT_TRUE(lap_rowfac(c, &M.A, nullptr, nullptr, 0, 2, two.L));
    ASSERT_TRUE(lap_rowfac(c, &M.A, nullptr, nullptr, 2, n, two.L));
    EXPECT_EQ(dense_factor(*one.L), dense_factor(*two.L));
    real_matrix lower(c, n, d, -1);
    factor_holder f{c, lap_new_factor(c, n)};
    // Runs a call that must throw and looks for the given text in the message. The text is also
    // printed when nothing is thrown, which tells the refusals apart in the log.
    auto refused = [&](auto&& call, const char* text) {
        try {
            call();
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    };
    refused([&] { lap_rowfac(c, &lower.A, nullptr, nullptr, 0, n, f.L); }, "不支持下三角对称矩阵。");
    refused([&] { lap_rowfac(c, &M.A, nullptr, nullptr, 0, n + 1, f.L); }, "输入不合法。");
    refused([&] { lap_rowfac(c, &M.A, nullptr, nullptr, 0, -1, f.L); }, "输入不合法。");
    // With stype 0 the second argument is required, so the null that the symmetric calls pass is
    // refused here.
    real_matrix unsym(c, n, d, 0);
    refused([&] { lap_rowfac(c, &unsym.A, nullptr, nullptr, 0, n, f.L); }, "空指针。");
    // Start equals end, so there is no row to compute. The call succeeds even though rows 0 to 2
    // of this factor were never factorized.
    EXPECT_TRUE(lap_rowfac(c, &M.A, nullptr, nullptr, 3, 3, f.L));  // an empty range
}

// Looks at which ordering the analysis picks and what it records about the choice: the default
// strategy, the natural order with postordering, and a strategy whose only method cannot run.
TEST(CholAnalysis, MethodSelection)
{
    // A 6x6 grid Laplacian: AMD beats the natural order.
    const long g = 6, n = g * g;
    std::vector<double> d(n * n, 0.0);
    for (long x = 0; x < g; ++x)
        for (long y = 0; y < g; ++y) {
            // Grid point (x, y) becomes unknown x + y*6, so its neighbours are k + 1 and k + 6.
            // The tests on x + 1 and y + 1 keep points on the border from being linked to the next
            // grid line or past the end.
            const long k = x + y * g;
            d[k + k * n] = 4;
            if (x + 1 < g) d[k + 1 + k * n] = d[k + (k + 1) * n] = -1;
            if (y + 1 < g) d[k + g + k * n] = d[k + (k + g) * n] = -1;
        }
    {
        lap_common<double> c;
        real_matrix M(c, n, d, 1);
        factor_holder F{c, lap_chol_analyze(c, &M.A)};
        // Two different numberings are checked: 2 is the code of the ordering (AMD), while
        // selected_method is the index into the list of methods, where AMD comes second.
        EXPECT_EQ(F.L->ordering_used, 2u);
        EXPECT_EQ(c.selected_method, 1);
        EXPECT_EQ(c.methods[0].lnz, -1);  // the given-permutation method is skipped
        // The postordered factor's counts sum to the predicted entries.
        long sum = 0;
        for (long j = 0; j < n; ++j) sum += F.L->col_counts[j];
        EXPECT_EQ(static_cast<double>(sum), c.lnz);
    }
    {
        lap_common<double> c;
        natural_order(c);
        // Must follow natural_order, which clears it. The natural order followed by a postorder is
        // recorded under its own code, 6, not under 0.
        c.postorder = 1;
        real_matrix M(c, n, d, -1);
        factor_holder F{c, lap_chol_analyze(c, &M.A)};
        EXPECT_EQ(F.L->ordering_used, 6u);
    }
    {
        lap_common<double> c;
        c.method_count = 1;
        // Ordering 1 uses the caller's permutation, and none is passed below. As it is the only
        // method allowed, nothing is left to select and the analysis must report that every method
        // failed.
        c.methods[0].ordering = 1;
        real_matrix M(c, n, d, 1);
        try {
            lap_chol_analyze(c, &M.A);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("所有方法均失败。"), std::string::npos);
            EXPECT_EQ(c.status, LAP_INVALID);
        }
    }
}

#ifdef ZV_LAP_ORACLE
namespace {

// Ties the oracle's common to a scope. Oracle matrices and factors are freed through the same
// common, which has to happen before this object is destroyed.
struct Oracle {
    cholmod_common cm;
    Oracle() { cholmod_l_start(&cm); }
    ~Oracle() { cholmod_l_finish(&cm); }
};

// Random SPD matrix: a random symmetric pattern with a dominant diagonal.
std::vector<double> random_spd(std::mt19937_64& rng, long n, double density)
{
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> d(static_cast<std::size_t>(n * n), 0.0);
    for (long j = 0; j < n; ++j)
        for (long i = j + 1; i < n; ++i)
            if (u(rng) < density) d[i + j * n] = d[j + i * n] = u(rng) - 0.5;
    // The diagonal is still 0 while its column is summed, so it ends up larger by 1 than the
    // absolute sum of the other entries. By Gershgorin's theorem the eigenvalues are then at least
    // about 1, which makes the matrix positive definite whatever the random pattern is.
    for (long j = 0; j < n; ++j) {
        double s = 1;
        for (long i = 0; i < n; ++i) s += std::abs(d[i + j * n]);
        d[j + j * n] = s;
    }
    return d;
}

// max |P'AP - L L'| over the entries, with L from the factor's packed columns.
double residual(const std::vector<double>& a, const SparseFactor<double>& L)
{
    const long n = L.dim;
    const std::vector<double> l = dense_factor(L);
    double worst = 0;
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < n; ++i) {
            double s = 0;
            // L is lower triangular, so terms beyond min(i, j) are zero. The sum uses the diagonal
            // of L as it is stored, hence the factor must be in L L' form; with L D L' the
            // diagonal would be D and the product wrong.
            for (long k = 0; k <= std::min(i, j); ++k) s += l[i + k * n] * l[j + k * n];
            // fill_perm maps a position in the factor to the original index, so entry (i, j) of
            // the product is compared with A(fill_perm[i], fill_perm[j]).
            worst = std::max(worst, std::abs(s - a[L.fill_perm[i] + L.fill_perm[j] * n]));
        }
    return worst;
}

}  // namespace

// Measures accuracy by residual and ordering quality by fill. The permutation may differ from the
// oracle's, so only entry counts are compared, not the factors themselves.
TEST(CholOracle, FactorsAndFill)
{
    // The fixed seed gives the same matrices on every run, so a trial number in a failure message
    // identifies its matrix.
    std::mt19937_64 rng(31);
    Oracle o;
    double ours = 0, theirs = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const long n = 2 + static_cast<long>(rng() % 60);
        const std::vector<double> d = random_spd(rng, n, 0.03 + 0.1 * (trial % 4));
        for (int stype : {1, -1}) {
            lap_common<double> c;
            // Asks for the result to be converted to L L', the form that residual multiplies out.
            c.final_as_is = 0;
            c.final_ll = 1;
            real_matrix M(c, n, d, stype);
            factor_holder F{c, lap_chol_analyze(c, &M.A)};
            const double shift[2] = {0, 0};
            ASSERT_TRUE(lap_chol_factorize(c, &M.A, shift, F.L));
            EXPECT_LT(residual(d, *F.L), 1e-12) << trial;
            // Counts the entries really stored in the factor, so padding left by the factorization
            // would count against the fill bound as well.
            long nnz = 0;
            for (long j = 0; j < n; ++j) nnz += F.L->col_len[j];
            cholmod_sparse* S = cholmod_l_allocate_sparse(n, n, std::max<std::size_t>(M.A.p[n], 1), 1, 1, stype,
                                                          CHOLMOD_REAL, &o.cm);
            // The oracle receives the same triangle, with identical pointers, indices and values.
            // Copying is enough because both sides store compressed columns.
            std::copy(M.A.p, M.A.p + n + 1, static_cast<SuiteSparse_long*>(S->p));
            std::copy(M.A.i, M.A.i + M.A.p[n], static_cast<SuiteSparse_long*>(S->i));
            std::copy(M.A.x, M.A.x + M.A.p[n], static_cast<double*>(S->x));
            cholmod_factor* R = cholmod_l_analyze(S, &o.cm);
            ours += static_cast<double>(nnz);
            theirs += o.cm.lnz;
            // The bound for one matrix is loose, since two orderings can differ noticeably on
            // small problems: an oracle count of 100 allows 140. The total over all trials is held
            // to the tighter 10 percent at the end.
            EXPECT_LE(static_cast<double>(nnz), 1.3 * o.cm.lnz + 10) << trial;
            cholmod_l_free_factor(&R, &o.cm);
            cholmod_l_free_sparse(&S, &o.cm);
        }
    }
    EXPECT_LE(ours, 1.1 * theirs);
}
#endif

namespace {

// m x n package matrix from a dense complex array: xtype 1 keeps real parts, 2 interleaves, 3
// splits; stype keeps a triangle.
lap_sparse<double>* build(lap_common<double>& c, long m, long n, const std::vector<std::complex<double>>& d,
                          int stype, int xtype)
{
    // Shared by the counting and the filling pass, so both agree on the entries. Indexing uses m,
    // the number of rows, because the matrix may be rectangular.
    auto keep = [&](long i, long j) { return d[i + j * m] != 0.0 && (stype == 0 || (stype > 0 ? i <= j : i >= j)); };
    std::size_t nnz = 0;
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < m; ++i) nnz += keep(i, j);
    // The caller gets two things to release: the arrays through lap_free_sparse and the object
    // itself, which the tests leave to a unique_ptr.
    auto* A = new lap_sparse<double>;
    lap_allocate_sparse(c, *A, m, n, nnz, 1, 1, stype, xtype);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        A->p[j] = q;
        for (long i = 0; i < m; ++i)
            if (keep(i, j)) {
                A->i[q] = i;
                const std::complex<double> v = d[i + j * m];
                if (xtype == 1) A->x[q] = v.real();
                if (xtype == 2) {
                    // An interleaved entry q takes two slots, so q = 3 occupies x[6] and x[7]; the
                    // split form uses the same index q in x and z.
                    A->x[2 * q] = v.real();
                    A->x[2 * q + 1] = v.imag();
                }
                if (xtype == 3) {
                    A->x[q] = v.real();
                    A->z[q] = v.imag();
                }
                ++q;
            }
    }
    A->p[n] = q;
    return A;
}

// Dense L (n x n) of a simplicial numeric factor of any kind.
std::vector<std::complex<double>> dense_of(const SparseFactor<double>& L)
{
    const long n = L.dim;
    std::vector<std::complex<double>> d(static_cast<std::size_t>(n * n));
    for (long j = 0; j < n; ++j)
        for (long q = L.col_start[j]; q < L.col_start[j] + L.col_len[j]; ++q) {
            // Decodes the same three storage kinds that build writes: interleaved pairs, separate
            // real and imaginary arrays, or real values alone.
            std::complex<double> v = L.xtype == 2   ? std::complex<double>(L.vals[2 * q], L.vals[2 * q + 1])
                                     : L.xtype == 3 ? std::complex<double>(L.vals[q], L.imag_vals[q])
                                                    : std::complex<double>(L.vals[q], 0);
            d[L.row_idx[q] + j * n] = v;
        }
    return d;
}

}  // namespace

// The supernodal and the simplicial path give the same factor on random SPD matrices (real,
// interleaved and split complex, either triangle) and on A*A' + I of random rectangular A.
TEST(CholPaths, SupernodalMatchesSimplicial)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(0, 1);
    for (int trial = 0; trial < 120; ++trial) {
        const long n = 1 + static_cast<long>(rng() % 70);
        // xtype repeats every 3 trials and stype every 4, so 12 consecutive trials combine each
        // xtype with each stype. The upper triangle falls on trial % 4 == 1, the lower on 0 and 2,
        // the rectangular case on 3.
        const int xtype = 1 + trial % 3;
        const int stype = trial % 4 == 3 ? 0 : (trial % 2 ? 1 : -1);
        const long m = stype == 0 ? n + static_cast<long>(rng() % 20) : n;  // columns of A
        const double density = 0.02 + 0.15 * u(rng);
        std::vector<std::complex<double>> d(static_cast<std::size_t>(n * m));
        auto value = [&]() {
            return std::complex<double>(u(rng) - 0.5, xtype == 1 ? 0.0 : u(rng) - 0.5);
        };
        if (stype == 0) {
            for (auto& v : d)
                if (u(rng) < density) v = value();
        } else {
            for (long j = 0; j < n; ++j) {
                for (long i = j + 1; i < n; ++i)
                    if (u(rng) < density) {
                        d[i + j * n] = value();
                        // The mirrored entry is the conjugate, which makes the matrix Hermitian;
                        // either triangle then describes the same matrix.
                        d[j + i * n] = std::conj(d[i + j * n]);
                    }
            }
            for (long j = 0; j < n; ++j) {
                double s = 1;
                for (long i = 0; i < n; ++i) s += std::abs(d[i + j * n]);
                // The absolute sum plus 1 is real and dominates the column, so the Hermitian
                // matrix is positive definite.
                d[j + j * n] = s;
            }
        }
        std::vector<std::complex<double>> factors[2];
        std::vector<long> perms[2];
        // Mode 0 forces the simplicial path and mode 2 the supernodal one; mode / 2 turns them
        // into the array indices 0 and 1.
        for (int mode : {0, 2}) {
            lap_common<double> c;
            c.final_as_is = 0;
            c.final_ll = 1;
            // Has the supernodal result converted too, because dense_of reads only the column
            // layout of simplicial factors.
            c.final_supernodal = 0;
            c.supernodal_mode = mode;
            std::unique_ptr<lap_sparse<double>> A(build(c, n, m, d, stype, xtype));
            factor_holder F{c, lap_chol_analyze(c, A.get())};
            ASSERT_EQ(F.L->is_supernodal != 0, mode == 2) << trial;
            // A rectangular A is factorized as A*A' plus the shift. Adding 1 to the diagonal keeps
            // that positive definite even where a sparse random A has an empty row.
            const double shift[2] = {stype == 0 ? 1.0 : 0.0, 0};
            ASSERT_TRUE(lap_chol_factorize(c, A.get(), shift, F.L)) << trial;
            EXPECT_FALSE(F.L->is_supernodal);
            factors[mode / 2] = dense_of(*F.L);
            perms[mode / 2].assign(F.L->fill_perm, F.L->fill_perm + n);
            lap_free_sparse(c, *A);
        }
        // Entries can be compared position by position only if both paths ordered the matrix
        // alike, so a differing permutation ends the test here.
        ASSERT_EQ(perms[0], perms[1]) << trial;
        double worst = 0, scale = 1;
        // The error is measured against the largest entry of the simplicial factor, but never
        // against less than 1.
        for (std::size_t k = 0; k < factors[0].size(); ++k) {
            worst = std::max(worst, std::abs(factors[0][k] - factors[1][k]));
            scale = std::max(scale, std::abs(factors[0][k]));
        }
        EXPECT_LT(worst, 1e-12 * scale) << trial << " n " << n << " xtype " << xtype << " stype " << stype;
    }
}

TEST(CholPaths, SupernodeLayoutAndFailure)
{
    // Tridiagonal: one chain, one fundamental supernode; relaxed or not, one supernode.
    lap_common<double> c;
    c.supernodal_mode = 2;
    const long n = 7;
    std::vector<std::complex<double>> d(n * n);
    for (long i = 0; i < n; ++i) {
        d[i + i * n] = 4;
        if (i + 1 < n) d[i + 1 + i * n] = d[i + (i + 1) * n] = -1;
    }
    // With the natural order and no postorder, factor column 4 is matrix column 4, which the
    // failure check below relies on.
    natural_order(c);
    std::unique_ptr<lap_sparse<double>> A(build(c, n, n, d, 1, 1));
    factor_holder F{c, lap_chol_analyze(c, A.get())};
    ASSERT_TRUE(F.L->is_supernodal);
    EXPECT_EQ(F.L->super_count, 1);
    // The supernode is kept as one dense block of 7 columns by 7 rows, 49 values, although the
    // factor of a tridiagonal matrix has only 13 nonzeros.
    EXPECT_EQ(F.L->sn_value_size, n * n);
    // Not positive definite at column 4: the first failing column is recorded, status 1.
    d[4 + 4 * n] = -10;
    // Only a value differs from A, not the pattern, so the analysis made for A serves B as well.
    // The pivots of columns 0 to 3 stay positive (4, 3.75, about 3.73 twice); column 4 then gets
    // about -10 - 0.27.
    std::unique_ptr<lap_sparse<double>> B(build(c, n, n, d, 1, 1));
    const double shift[2] = {0, 0};
    try {
        lap_chol_factorize(c, B.get(), shift, F.L);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("输入矩阵非正定。"), std::string::npos);
        EXPECT_EQ(c.status, LAP_NOT_POSDEF);
        EXPECT_EQ(F.L->fail_column, 4);
    }
    // The same factor object refactorizes the good matrix afterwards.
    c.final_as_is = 0;
    c.final_ll = 1;
    c.final_supernodal = 0;
    ASSERT_TRUE(lap_chol_factorize(c, A.get(), shift, F.L));
    const auto L = dense_of(*F.L);
    // The first column follows directly from the matrix: L(0,0) = sqrt(4) = 2 and L(1,0) = -1 / 2
    // = -0.5.
    EXPECT_NEAR(L[0].real(), 2.0, 1e-15);
    EXPECT_NEAR(L[1].real(), -0.5, 1e-15);
    lap_free_sparse(c, *A);
    lap_free_sparse(c, *B);
}

// The column ordering method on A*A' and its stand-in (AMD, recorded as the same code) on a
// symmetric matrix; both factors reproduce their matrix.
TEST(CholAnalysis, ColumnOrderingMethod)
{
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> u(0, 1);
    const long n = 30, m = 45;
    std::vector<std::complex<double>> d(n * m);
    for (auto& v : d)
        if (u(rng) < 0.08) v = u(rng) - 0.5;
    for (int stype : {0, 1}) {
        lap_common<double> c;
        c.method_count = 1;
        c.methods[0].ordering = 5;
        c.final_as_is = 0;
        c.final_ll = 1;
        c.final_supernodal = 0;
        std::vector<std::complex<double>> a = d;
        long cols = m;
        if (stype) {
            // A*A' + I as a symmetric matrix.
            cols = n;
            a.assign(n * n, 0.0);
            for (long i = 0; i < n; ++i)
                for (long j = 0; j < n; ++j) {
                    for (long k = 0; k < m; ++k) a[i + j * n] += d[i + k * n] * d[j + k * n];
                    if (i == j) a[i + j * n] += 1.0;
                }
        }
        std::unique_ptr<lap_sparse<double>> A(build(c, n, cols, a, stype, 1));
        factor_holder F{c, lap_chol_analyze(c, A.get())};
        EXPECT_EQ(F.L->ordering_used, 5u);
        const double shift[2] = {stype ? 0.0 : 1.0, 0};
        ASSERT_TRUE(lap_chol_factorize(c, A.get(), shift, F.L));
        const auto L = dense_of(*F.L);
        double worst = 0;
        for (long i = 0; i < n; ++i)
            for (long j = 0; j <= i; ++j) {
                // Starts from the identity, which accounts for the shift of the rectangular case.
                // In the symmetric case it is overwritten, because a already contains the added 1.
                // Testing i == j instead of pi == pj is enough, since a permutation never maps two
                // positions to one index.
                std::complex<double> s = 0, want = i == j ? 1.0 : 0.0;
                for (long k = 0; k <= j; ++k) s += L[i + k * n] * std::conj(L[j + k * n]);
                const long pi = F.L->fill_perm[i], pj = F.L->fill_perm[j];
                if (stype) {
                    want = a[pi + pj * n];
                } else {
                    for (long k = 0; k < m; ++k) want += d[pi + k * n] * d[pj + k * n];
                }
                worst = std::max(worst, std::abs(s - want));
            }
        EXPECT_LT(worst, 1e-12) << stype;
        lap_free_sparse(c, *A);
    }
}

// With the refresh asked for, the simplicial result of a supernodal factorization loses the
// explicit zeros of its relaxed supernodes and keeps its values.
TEST(CholPaths, RefreshDropsPaddingEntries)
{
    const long g = 8, n = g * g;
    std::vector<std::complex<double>> d(n * n);
    for (long x = 0; x < g; ++x)
        for (long y = 0; y < g; ++y) {
            const long k = x + y * g;
            d[k + k * n] = 4;
            if (x + 1 < g) d[k + 1 + k * n] = d[k + (k + 1) * n] = -1;
            if (y + 1 < g) d[k + g + k * n] = d[k + (k + g) * n] = -1;
        }
    std::vector<std::complex<double>> factor[2];
    long entries[2] = {0, 0};
    for (int refresh : {0, 1}) {
        lap_common<double> c;
        c.supernodal_mode = 2;
        c.final_as_is = 0;
        c.final_ll = 1;
        c.final_supernodal = 0;
        // The only setting that differs between the two runs, so the ordering stays the same and
        // the factors can be compared entry by entry below.
        c.final_resymbolic = refresh;
        std::unique_ptr<lap_sparse<double>> A(build(c, n, n, d, -1, 1));
        factor_holder F{c, lap_chol_analyze(c, A.get())};
        const double shift[2] = {0, 0};
        ASSERT_TRUE(lap_chol_factorize(c, A.get(), shift, F.L));
        for (long j = 0; j < n; ++j) entries[refresh] += F.L->col_len[j];
        factor[refresh] = dense_of(*F.L);
        // Without the refresh more entries must be stored than the analysis predicted, which shows
        // that padding was really there; with it the count may not exceed the prediction.
        EXPECT_EQ(static_cast<double>(entries[refresh]) > c.lnz, refresh == 0);
        lap_free_sparse(c, *A);
    }
    EXPECT_LT(entries[1], entries[0]);
    // Dropped entries read as 0 in the dense form, so this also confirms that what the refresh
    // removed was zero up to rounding.
    for (std::size_t k = 0; k < factor[0].size(); ++k) EXPECT_NEAR(std::abs(factor[0][k] - factor[1][k]), 0, 1e-14);
}

// A caller's permutation takes part in the selection as the given method; on a tie with AMD (no
// fill either way) the given one, tried first, stays.
TEST(CholAnalysis, GivenPermutationAndRefusals)
{
    const long n = 12;
    std::vector<double> d(n * n, 0.0);
    for (long i = 0; i < n; ++i) {
        d[i + i * n] = 4;
        if (i + 1 < n) d[i + 1 + i * n] = d[i + (i + 1) * n] = -1;
    }
    std::vector<long> identity(n), reversed(n);
    std::iota(identity.begin(), identity.end(), 0L);
    // Filling through reverse iterators puts 0 in the last place and 11 in the first, which gives
    // the reversed order.
    std::iota(reversed.rbegin(), reversed.rend(), 0L);
    struct row {
        const char* name;
        const std::vector<long>* perm;
        int selected;
        unsigned ordering;
    };
    for (const row& r : {row{"no permutation", nullptr, 1, 2u}, row{"identity", &identity, 0, 1u},
                         row{"reversed", &reversed, 0, 1u}}) {
        SCOPED_TRACE(r.name);
        lap_common<double> c;
        real_matrix M(c, n, d, 1);
        factor_holder F{c, lap_chol_analyze(c, &M.A, r.perm ? r.perm->data() : nullptr)};
        EXPECT_EQ(c.selected_method, r.selected);
        EXPECT_EQ(F.L->ordering_used, r.ordering);
        // A chain eliminated from one end creates no fill: 12 diagonal and 11 off-diagonal
        // entries, 23 in all. Equal counts are what makes the selection a tie.
        EXPECT_EQ(c.lnz, 2.0 * n - 1);
    }
    // Bad permutations and column subsets are refused before anything is read through them.
    std::vector<double> u(n * (n + 2), 0.0);
    // Each column gets a single 1, and the last two wrap around to rows 0 and 1, so no row of the
    // 12 x 14 matrix is empty.
    for (long j = 0; j < n + 2; ++j) u[j % n + j * n] = 1;
    lap_common<double> c;
    std::unique_ptr<lap_sparse<double>> B(build(c, n, n + 2, std::vector<std::complex<double>>(u.begin(), u.end()), 0, 1));
    std::vector<long> twice = identity, outside = identity;
    // Row 4 now appears twice and row 3 not at all, while each value is still in range; only a
    // check for duplicates can notice it. The other bad values lie just outside: row 12 of 12,
    // column 14 of 14, and column -1.
    twice[3] = 4;
    outside[5] = n;
    const std::vector<long> f_twice = {0, 2, 2}, f_outside = {1, n + 2}, f_negative = {-1};
    struct bad {
        const char* name;
        const std::vector<long>* perm;
        const std::vector<long>* fset;
        const char* text;
    };
    for (const bad& b : {bad{"repeated row", &twice, nullptr, "置换无效。"}, bad{"row out of range", &outside, nullptr, "置换无效。"},
                         bad{"repeated column", nullptr, &f_twice, "fset 无效。"},
                         bad{"column out of range", nullptr, &f_outside, "fset 无效。"},
                         bad{"negative column", nullptr, &f_negative, "fset 无效。"}}) {
        SCOPED_TRACE(b.name);
        for (int stype : {0, 1}) {
            if (b.fset && stype) continue;  // a symmetric matrix ignores the subset
            // All refusals share one common, so an exception must leave it fit for the next
            // analysis.
            c.method_count = 1;
            c.methods[0].ordering = 1;
            real_matrix M(c, n, d, 1);
            const lap_sparse<double>* A = stype ? &M.A : B.get();
            try {
                // Cases about the subset pass the valid identity permutation, so the message can
                // only come from the subset.
                factor_holder F{c, lap_chol_analyze(c, A, b.perm ? b.perm->data() : identity.data(),
                                                    b.fset ? b.fset->data() : nullptr, b.fset ? b.fset->size() : 0)};
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(b.text), std::string::npos) << e.what();
            }
        }
    }
    lap_free_sparse(c, *B);
}

#ifdef ZV_LAP_ORACLE
// A caller's permutation and a column subset: the fill of the given ordering matches the oracle's
// exactly, the default strategy's stays within its, and the factors of A(p,p) or of
// A(p,f)*A(p,f)' + I reproduce their matrix on both layouts.
TEST(CholOracle, GivenPermutationAndColumnSubset)
{
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> u(0, 1);
    Oracle o;
    double ours = 0, theirs = 0;
    for (int trial = 0; trial < 48; ++trial) {
        const long n = 2 + static_cast<long>(rng() % 50);
        const bool sym = trial % 2 == 0;
        const long m = sym ? n : n + static_cast<long>(rng() % 30);
        std::vector<double> d;
        if (sym) {
            d = random_spd(rng, n, 0.03 + 0.1 * (trial % 3));
        } else {
            d.assign(static_cast<std::size_t>(n * m), 0.0);
            for (auto& v : d)
                if (u(rng) < 0.06) v = u(rng) - 0.5;
        }
        std::vector<long> perm(n), fset;
        std::iota(perm.begin(), perm.end(), 0L);
        std::shuffle(perm.begin(), perm.end(), rng);
        if (!sym) {
            for (long j = 0; j < m; ++j)
                if (u(rng) < 0.7) fset.push_back(j);
            // The subset is shuffled because its order must not matter: A(:,f)*A(:,f)' is the same
            // sum of column products in any order.
            std::shuffle(fset.begin(), fset.end(), rng);
        }
        const long* f = sym ? nullptr : fset.data();
        const std::size_t fs = fset.size();
        const int stype = sym ? (trial % 4 == 0 ? 1 : -1) : 0;
        // Wanted entry (i, j) of the factorized matrix, in the original numbering.
        auto want = [&](long i, long j) {
            if (sym) return d[i + j * n];
            double s = i == j ? 1.0 : 0.0;
            for (long k : fset) s += d[i + k * n] * d[j + k * n];
            return s;
        };
        // Room for all n*m entries is reserved, which avoids a counting pass; the actual number is
        // set by the last column pointer.
        cholmod_sparse* S = cholmod_l_allocate_sparse(n, m, std::max<std::size_t>(d.size(), 1), 1, 1, stype,
                                                      CHOLMOD_REAL, &o.cm);
        {
            auto* Sp = static_cast<SuiteSparse_long*>(S->p);
            auto* Si = static_cast<SuiteSparse_long*>(S->i);
            auto* Sx = static_cast<double*>(S->x);
            long q = 0;
            for (long j = 0; j < m; ++j) {
                Sp[j] = q;
                for (long i = 0; i < n; ++i)
                    if (d[i + j * n] != 0 && (stype == 0 || (stype > 0 ? i <= j : i >= j))) {
                        Si[q] = i;
                        Sx[q++] = d[i + j * n];
                    }
            }
            Sp[m] = q;
        }
        // The oracle's interface takes its own integer type, so the permutation and the subset are
        // copied instead of being passed by cast pointers.
        std::vector<SuiteSparse_long> of(fset.begin(), fset.end()), op(perm.begin(), perm.end());
        for (int given : {1, 0}) {
            // The oracle's common lives through all trials, so each setting is written on both
            // passes. One method with CHOLMOD_GIVEN evaluates exactly the caller's order, while
            // nmethods 0 asks for CHOLMOD's default strategy.
            o.cm.nmethods = given ? 1 : 0;
            o.cm.method[0].ordering = given ? CHOLMOD_GIVEN : CHOLMOD_AMD;
            o.cm.postorder = given ? 0 : 1;
            cholmod_factor* R = cholmod_l_analyze_p(S, op.data(), sym ? nullptr : of.data(), fs, &o.cm);
            ASSERT_NE(R, nullptr);
            // Saved at once, since the next analysis overwrites the count in the common.
            const double oracle_lnz = o.cm.lnz;
            cholmod_l_free_factor(&R, &o.cm);
            for (int mode : {0, 2}) {
                SCOPED_TRACE(::testing::Message() << "trial " << trial << " given " << given << " mode " << mode);
                lap_common<double> c;
                c.final_as_is = 0;
                c.final_ll = 1;
                c.final_supernodal = 0;
                c.supernodal_mode = mode;
                if (given) {
                    c.method_count = 1;
                    c.methods[0].ordering = 1;
                    // Postordering would renumber the columns, and the factor's permutation could
                    // then no longer be equal to the caller's.
                    c.postorder = 0;
                }
                std::vector<std::complex<double>> dc(d.begin(), d.end());
                std::unique_ptr<lap_sparse<double>> A(build(c, n, m, dc, stype, 1));
                factor_holder F{c, lap_chol_analyze(c, A.get(), perm.data(), f, fs)};
                if (given) {
                    EXPECT_EQ(F.L->ordering_used, 1u);
                    EXPECT_TRUE(std::equal(perm.begin(), perm.end(), F.L->fill_perm));
                    // Both counts are whole numbers held in doubles and belong to the same
                    // ordering, so they must be equal without any tolerance.
                    EXPECT_EQ(c.lnz, oracle_lnz);
                } else if (mode == 0) {
                    ours += c.lnz;
                    theirs += oracle_lnz;
                }
                const double shift[2] = {sym ? 0.0 : 1.0, 0};
                // The subset has to be the one given to the analysis, because the pattern of the
                // factor was predicted from those columns alone.
                ASSERT_TRUE(lap_chol_factorize(c, A.get(), shift, f, fs, F.L));
                const std::vector<double> l = dense_factor(*F.L);
                double worst = 0;
                for (long j = 0; j < n; ++j)
                    for (long i = j; i < n; ++i) {
                        double s = 0;
                        for (long k = 0; k <= j; ++k) s += l[i + k * n] * l[j + k * n];
                        worst = std::max(worst, std::abs(s - want(F.L->fill_perm[i], F.L->fill_perm[j])));
                    }
                EXPECT_LT(worst, 1e-12);
                lap_free_sparse(c, *A);
            }
        }
        cholmod_l_free_sparse(&S, &o.cm);
    }
    EXPECT_LE(ours, 1.1 * theirs);
}
#endif

// Small supernodes run their BLAS calls on one thread; the caller's thread count is back after
// the factorization, also when it fails in a small supernode after a large one.
TEST(CholPaths, BlasThreadCountRestored)
{
    const long big = 140, n = big + 20;
    std::vector<std::complex<double>> d(n * n);
    // The leading 140 unknowns are fully coupled, with 141 on the diagonal and 1 elsewhere, and
    // have no link to the tridiagonal tail of 20. This yields one large dense block and small
    // supernodes behind it.
    for (long j = 0; j < big; ++j)
        for (long i = 0; i < big; ++i) d[i + j * n] = i == j ? double(big + 1) : 1.0;
    for (long i = big; i < n; ++i) {
        d[i + i * n] = 4;
        if (i + 1 < n) d[i + 1 + i * n] = d[i + (i + 1) * n] = -1;
    }
    const int before = omp_get_max_threads();
    // A definite count to look for afterwards; the previous setting is kept and put back at the
    // end so that later tests are not affected.
    omp_set_num_threads(3);
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "good");
        std::vector<std::complex<double>> a = d;
        // Index k*(n + 1) is the diagonal entry (k, k). Here k = 155 lies in the tail, so the
        // failure occurs after the large block has been processed.
        if (fails) a[(n - 5) * (n + 1)] = -20;
        lap_common<double> c;
        // Keeps the dense block in front, as the order of large and small supernodes is what this
        // test depends on.
        natural_order(c);
        c.supernodal_mode = 2;
        c.final_as_is = 0;
        c.final_ll = 1;
        c.final_supernodal = 0;
        std::unique_ptr<lap_sparse<double>> A(build(c, n, n, a, -1, 1));
        factor_holder F{c, lap_chol_analyze(c, A.get())};
        // A large supernode first, a small one last.
        const long ns = F.L->super_count;
        // Work estimate of a supernode: columns squared times rows. A block of 140 columns and 140
        // rows gives 2,744,000.
        auto mnk = [&](long s) {
            const double cols = double(F.L->sn_first_col[s + 1] - F.L->sn_first_col[s]);
            return cols * cols * double(F.L->sn_index_start[s + 1] - F.L->sn_index_start[s]);
        };
        // Guards the setup itself: if the threshold or the supernode layout changes so that one
        // kind of supernode is missing, the test stops instead of passing without exercising the
        // switch.
        ASSERT_GE(mnk(0), lap_blas_threads::small_mnk);
        ASSERT_LT(mnk(ns - 1), lap_blas_threads::small_mnk);
        const double shift[2] = {0, 0};
        if (fails) {
            EXPECT_THROW(lap_chol_factorize(c, A.get(), shift, F.L), std::runtime_error);
        } else {
            ASSERT_TRUE(lap_chol_factorize(c, A.get(), shift, F.L));
            EXPECT_NEAR(dense_of(*F.L)[0].real(), std::sqrt(double(big + 1)), 1e-13);
        }
        // Checked after the exception as well as after success, so the count must also be restored
        // while the stack unwinds.
        EXPECT_EQ(omp_get_max_threads(), 3);
        lap_free_sparse(c, *A);
    }
    omp_set_num_threads(before);
}

// A supernodal factor turned into simplicial L D L' or L L', packed or in place, real or complex,
// reproduces its matrix (the packed form moves the values of the blocks down first).
TEST(CholPaths, SupernodalToSimplicialForms)
{
    const long g = 9, n = g * g;
    std::vector<std::complex<double>> d(n * n);
    for (long x = 0; x < g; ++x)
        for (long y = 0; y < g; ++y) {
            const long k = x + y * g;
            // An inner point has two neighbours of modulus about 1.03 and two of modulus 1,
            // together about 4.06. The diagonal of 4.5 exceeds this, so the complex matrix is
            // positive definite too.
            d[k + k * n] = 4.5;
            // The inner assignment sets the upper entry and the outer one stores its conjugate
            // below, which keeps the matrix Hermitian.
            if (x + 1 < g) d[k + 1 + k * n] = std::conj(d[k + (k + 1) * n] = std::complex<double>(-1, 0.25));
            if (y + 1 < g) d[k + g + k * n] = std::conj(d[k + (k + g) * n] = -1.0);
        }
    for (int xtype : {1, 2})
        for (int ll : {0, 1})
            for (int packed : {0, 1}) {
                SCOPED_TRACE(::testing::Message() << "xtype " << xtype << " ll " << ll << " packed " << packed);
                std::vector<std::complex<double>> a = d;
                // The reference copy is made real as well, since the final comparison uses it and
                // not only the stored values.
                if (xtype == 1)
                    for (auto& v : a) v = v.real();
                lap_common<double> c;
                c.supernodal_mode = 2;
                c.final_as_is = 0;
                c.final_supernodal = 0;
                c.final_ll = ll;
                c.final_packed = packed;
                std::unique_ptr<lap_sparse<double>> A(build(c, n, n, a, -1, xtype));
                factor_holder F{c, lap_chol_analyze(c, A.get())};
                const double shift[2] = {0, 0};
                ASSERT_TRUE(lap_chol_factorize(c, A.get(), shift, F.L));
                ASSERT_FALSE(F.L->is_supernodal);
                EXPECT_EQ(F.L->is_cholesky, ll);
                long stored = 0;
                for (long j = 0; j < n; ++j) stored += F.L->col_len[j];
                // In a packed factor the columns follow each other without gaps, so the last
                // pointer equals the sum of the lengths. In the other form the two must differ.
                EXPECT_EQ(F.L->col_start[n] == stored, packed == 1);
                const auto L = dense_of(*F.L);
                double worst = 0;
                for (long j = 0; j < n; ++j)
                    for (long i = j; i < n; ++i) {
                        std::complex<double> s = 0;
                        for (long k = 0; k <= j; ++k) {
                            // For L D L' the stored diagonal is D, so L(k,k) is replaced by 1 in
                            // both factors and D(k) is multiplied in separately. The term i = j =
                            // k then contributes 1 * 1 * D(k); for L L' the stored diagonal is
                            // used directly.
                            const std::complex<double> lik = ll || i != k ? L[i + k * n] : 1.0;
                            const std::complex<double> ljk = ll || j != k ? L[j + k * n] : 1.0;
                            s += lik * std::conj(ljk) * (ll ? 1.0 : L[k + k * n].real());
                        }
                        worst = std::max(worst, std::abs(s - a[F.L->fill_perm[i] + F.L->fill_perm[j] * n]));
                    }
                EXPECT_LT(worst, 1e-12);
                lap_free_sparse(c, *A);
            }
}
