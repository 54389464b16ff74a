// Compressed-column kernels against an independent compressed-column library, on random
// matrices with explicit zeros, empty rows and columns, and sums that cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <numeric>
#include <random>
#include <vector>

#include "linear_algebra_package/lap_csc_dm.hpp"

#ifdef ZV_CS_ORACLE
#include <cs.h>

using namespace zelv::LAP;
using cd = std::complex<double>;

namespace {

// Maps an element type to the CXSparse variant with long indices, so the tests can name matrix
// type, allocation and release once for both. Arithmetic calls have different names per variant
// and are chosen with if constexpr.
template <class T> struct oracle;
template <> struct oracle<double> {
    using mat = cs_dl;
    // The trailing 1 asks for a value array and the 0 for compressed columns instead of triplet
    // form.
    static mat* spalloc(long m, long n, long nz) { return cs_dl_spalloc(m, n, nz, 1, 0); }
    static void free(mat* A) { cs_dl_spfree(A); }
};
template <> struct oracle<cd> {
    using mat = cs_cl;
    static mat* spalloc(long m, long n, long nz) { return cs_cl_spalloc(m, n, nz, 1, 0); }
    static void free(mat* A) { cs_cl_spfree(A); }
};

// Releases a library matrix at the end of the scope, also when a failed ASSERT leaves the test
// body early. One pointer must have one owner, as each owner frees it.
template <class T> struct owned {
    typename oracle<T>::mat* A;
    explicit owned(typename oracle<T>::mat* a) : A(a) {}
    ~owned() { oracle<T>::free(A); }
};

// Integers from -3 to 3 and their small sums and products are exact in double, which is what
// allows products and sums to be compared for equality.
template <class T> T draw(std::mt19937_64& rng)
{
    // Small integers: products and sums cancel; 0 gives explicit zeros.
    std::uniform_int_distribution<int> v(-3, 3);
    if constexpr (std::is_same_v<T, double>)
        return v(rng);
    else
        return T(v(rng), v(rng));
}

// m x n with rows ascending; a row or column stays empty now and then. Lower (upper) triangles
// get a nonzero diagonal first (last) in each column.
enum class shape { general, lower, upper };
template <class T>
CscMatrix<T> random_matrix(std::mt19937_64& rng, long m, long n, double density, shape s = shape::general)
{
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<long> p{0}, rows;
    std::vector<T> vals;
    const long skip_row = static_cast<long>(u(rng) * m * 2);  // beyond m half of the time
    for (long j = 0; j < n; ++j) {
        for (long r = 0; r < m; ++r) {
            const bool diag = s != shape::general && r == j;
            // The diagonal of a triangle escapes both the density draw and the skipped row, so a
            // solve finds its pivot in every column.
            if (!diag && (u(rng) >= density || r == skip_row)) continue;
            if (s == shape::lower && r < j) continue;
            if (s == shape::upper && r > j) continue;
            rows.push_back(r);
            T v = draw<T>(rng);
            // The solves divide by the diagonal, so a drawn zero is replaced by 2; off the
            // diagonal, zeros stay as explicit entries.
            if (diag && v == T(0)) v = T(2);
            vals.push_back(v);
        }
        p.push_back(static_cast<long>(rows.size()));
    }
    return CscMatrix<T>(m, n, static_cast<long>(rows.size()), 1, p.data(), rows.data(), vals.data());
}

// Makes an independent copy in the library's format, so each side frees its own arrays. An empty
// matrix still gets one slot.
template <class T> typename oracle<T>::mat* to_oracle(const CscMatrix<T>& A)
{
    auto* C = oracle<T>::spalloc(A.m, A.n, std::max(A.p[A.n], 1L));
    std::copy(A.p, A.p + A.n + 1, C->p);
    std::copy(A.i, A.i + A.p[A.n], C->i);
    std::copy(A.x, A.x + A.p[A.n], C->x);
    return C;
}

// Same size, the same entries in the same order within every column.
template <class T, class M> void expect_same(const CscMatrix<T>& A, const M* C, const char* what)
{
    // Sizes and column pointers are fatal checks, because the ranges below are read from both
    // sides with A's entry count and would run past C's arrays if they differed.
    ASSERT_EQ(A.m, C->m) << what;
    ASSERT_EQ(A.n, C->n) << what;
    ASSERT_EQ(std::vector<long>(A.p, A.p + A.n + 1), std::vector<long>(C->p, C->p + C->n + 1)) << what;
    const long nnz = A.p[A.n];
    EXPECT_EQ(std::vector<long>(A.i, A.i + nnz), std::vector<long>(C->i, C->i + nnz)) << what;
    if (A.x && C->x) {
        EXPECT_EQ(std::vector<T>(A.x, A.x + nnz), std::vector<T>(C->x, C->x + nnz)) << what;
    }
}

template <class T> class CscOracle : public ::testing::Test {};
using ElementTypes = ::testing::Types<double, cd>;
TYPED_TEST_SUITE(CscOracle, ElementTypes);

}  // namespace

TYPED_TEST(CscOracle, ProductsSumsPermutationsAndTransposes)
{
    using T = TypeParam;
    using O = oracle<T>;
    // A fixed seed gives the same matrices on every run, so a failing trial can be repeated.
    std::mt19937_64 rng(124);
    for (int trial = 0; trial < 60; ++trial) {
        // The sizes cycle with periods 7, 5 and 6, which repeat together after 210 trials, so the
        // 60 trials use 60 different shapes.
        const long m = 1 + trial % 7, k = 2 + trial % 5, n = 1 + trial % 6;
        const double density = 0.15 + 0.1 * (trial % 6);
        const CscMatrix<T> A = random_matrix<T>(rng, m, k, density);
        const CscMatrix<T> B = random_matrix<T>(rng, k, n, density);
        const CscMatrix<T> A2 = random_matrix<T>(rng, m, k, density);
        owned<T> a(to_oracle(A)), b(to_oracle(B)), a2(to_oracle(A2));
        if (m * k >= 2 && k * n >= 2) {
            std::unique_ptr<CscMatrix<T>> P(A.Mul(B));
            typename O::mat* ref;
            // The branch must be resolved at compile time: the call for the other element type
            // would not accept these pointers.
            if constexpr (std::is_same_v<T, double>) ref = cs_dl_multiply(a.A, b.A);
            else ref = cs_cl_multiply(a.A, b.A);
            owned<T> r(ref);
            // No zeros are dropped from the reference here: entries of the product that cancel are
            // expected to stay in the pattern.
            expect_same(*P, r.A, "product");
        }
        {
            const T alpha = T(2), beta = T(-1);
            std::unique_ptr<CscMatrix<T>> S(A.Add(A2, alpha, beta));
            typename O::mat* ref;
            if constexpr (std::is_same_v<T, double>) {
                ref = cs_dl_add(a.A, a2.A, alpha, beta);
                // The library's sum keeps entries that cancel, such as 2*1 - 2, while Add is
                // expected to leave them out, so they are removed before comparing.
                cs_dl_dropzeros(ref);
            } else {
                ref = cs_cl_add(a.A, a2.A, alpha, beta);
                cs_cl_dropzeros(ref);
            }
            owned<T> r(ref);
            expect_same(*S, r.A, "sum");
        }
        {
            // pinv sends row i of A to row pinv[i] of the result, whereas q names, for each result
            // column, the column of A it comes from.
            std::vector<long> pinv(static_cast<std::size_t>(m)), q(static_cast<std::size_t>(k));
            std::iota(pinv.begin(), pinv.end(), 0);
            std::iota(q.begin(), q.end(), 0);
            std::shuffle(pinv.begin(), pinv.end(), rng);
            std::shuffle(q.begin(), q.end(), rng);
            std::unique_ptr<CscMatrix<T>> Z(A.permute(pinv.data(), q.data(), 1)), AT(A.transpose(1));
            typename O::mat *ref, *tr;
            if constexpr (std::is_same_v<T, double>) {
                ref = cs_dl_permute(a.A, pinv.data(), q.data(), 1);
                tr = cs_dl_transpose(a.A, 1);
            } else {
                ref = cs_cl_permute(a.A, pinv.data(), q.data(), 1);
                tr = cs_cl_transpose(a.A, -1);  // plain transpose
            }
            owned<T> r(ref), t(tr);
            expect_same(*Z, r.A, "permute");
            expect_same(*AT, t.A, "transpose");
        }
    }
}

TYPED_TEST(CscOracle, TriangularSolvesAndTheirResiduals)
{
    using T = TypeParam;
    std::mt19937_64 rng(7);
    for (int trial = 0; trial < 60; ++trial) {
        const long n = 1 + trial % 9;
        const double density = 0.1 + 0.1 * (trial % 5);
        for (const bool lower : {true, false}) {
            CscMatrix<T> G = random_matrix<T>(rng, n, n, density, lower ? shape::lower : shape::upper);
            const CscMatrix<T> b = random_matrix<T>(rng, n, 1, 0.4);
            owned<T> g(to_oracle(G)), ob(to_oracle(b));
            // Sparse right-hand side: the pattern in the solve's order and the values.
            std::unique_ptr<CscMatrix<T>> x(lower ? G.lower_solve(b) : G.upper_solve(b));
            // The library wants 2n slots here: the solution's pattern ends up in xi[top] to xi[n -
            // 1] and the rest is working space.
            std::vector<long> xi(static_cast<std::size_t>(2 * n));
            std::vector<T> ref(static_cast<std::size_t>(n));
            long top;
            if constexpr (std::is_same_v<T, double>)
                top = cs_dl_spsolve(g.A, ob.A, 0, xi.data(), ref.data(), nullptr, lower);
            else
                top = cs_cl_spsolve(g.A, ob.A, 0, xi.data(), ref.data(), nullptr, lower);
            // Fatal, because the loop below reads n - top entries of x.
            ASSERT_EQ(x->p[1], n - top);
            for (long q = top; q < n; ++q) {
                // x packs its entries from 0 in the order of the solve, which need not be
                // ascending, while the library scatters its values into ref by row number.
                EXPECT_EQ(x->i[q - top], xi[q]);
                EXPECT_EQ(x->x[q - top], ref[xi[q]]);
            }
            // Residual G*x - b, relative to the terms that make it up.
            std::vector<T> gx(static_cast<std::size_t>(n), T(0));
            // Starting at 1 keeps the bound positive for rows that receive no terms, where the
            // strict comparison with a zero bound would fail.
            std::vector<double> scale(static_cast<std::size_t>(n), 1.0);
            for (long q = 0; q < x->p[1]; ++q)
                for (long t = G.p[x->i[q]]; t < G.p[x->i[q] + 1]; ++t) {
                    gx[G.i[t]] += G.x[t] * x->x[q];
                    scale[G.i[t]] += std::abs(G.x[t] * x->x[q]);
                }
            for (long t = b.p[0]; t < b.p[1]; ++t) gx[b.i[t]] -= b.x[t];
            for (long r = 0; r < n; ++r) EXPECT_LT(std::abs(gx[r]), 1e-12 * scale[r]) << r;

            // Dense right-hand sides, plain and transposed.
            std::vector<T> d(static_cast<std::size_t>(n));
            for (auto& v : d) v = draw<T>(rng);
            // The solves overwrite their argument, so each of the four starts from its own copy of
            // d.
            std::vector<T> mine = d, theirs = d, mine_t = d, theirs_t = d;
            if (lower) {
                G.lower_solve_inplace(mine.data());
                G.lower_transpose_solve_inplace(mine_t.data());
            } else {
                G.upper_solve_inplace(mine.data());
                G.upper_transpose_solve_inplace(mine_t.data());
            }
            if constexpr (std::is_same_v<T, double>) {
                if (lower) {
                    cs_dl_lsolve(g.A, theirs.data());
                    cs_dl_ltsolve(g.A, theirs_t.data());
                } else {
                    cs_dl_usolve(g.A, theirs.data());
                    cs_dl_utsolve(g.A, theirs_t.data());
                }
                // Divisions round, so equality holds only while both sides perform the same
                // operations in the same order; reordering a solve can break this without making
                // it wrong.
                EXPECT_EQ(mine_t, theirs_t);
            } else {
                // The library's complex transposed solves use the conjugate transpose, so they are
                // no reference for the plain one and just the untransposed results are compared.
                if (lower)
                    cs_cl_lsolve(g.A, theirs.data());
                else
                    cs_cl_usolve(g.A, theirs.data());
            }
            EXPECT_EQ(mine, theirs);
        }
    }
}

TYPED_TEST(CscOracle, MatchingAndDecomposition)
{
    using T = TypeParam;
    std::mt19937_64 rng(5);
    for (int trial = 0; trial < 150; ++trial) {
        // Runs through all 64 shapes from 0x0 to 7x7 at least twice in 150 trials, including
        // matrices without rows or columns.
        const long m = trial % 8, n = (trial / 8) % 8;
        const CscMatrix<T> A = random_matrix<T>(rng, m, n, 0.1 + 0.05 * (trial % 7));
        // Only the pattern counts: the oracle sees it as a real matrix of ones.
        std::vector<double> ones(static_cast<std::size_t>(std::max(A.p[n], 1L)), 1.0);
        const CscMatrix<double> pattern(m, n, A.p[n], 1, A.p, A.i, ones.data());
        owned<double> a(to_oracle(pattern));
        // Seed 0 keeps the natural column order on both sides; a random order could lead to a
        // different matching of the same size.
        const std::vector<long> mine = lap_maxtrans(A, 0);
        long* ref = cs_dl_maxtrans(a.A, 0);
        // One array holds both directions: the first m entries give the column matched to each
        // row, the next n the row matched to each column.
        EXPECT_EQ(mine, std::vector<long>(ref, ref + m + n)) << m << "x" << n;
        cs_dl_free(ref);
        if (m == 0) continue;
        const auto D = lap_dmperm(A, 0);
        cs_dld* R = cs_dl_dmperm(a.A, 0);
        ASSERT_NE(R, nullptr);
        EXPECT_EQ(D->p, std::vector<long>(R->p, R->p + m));
        EXPECT_EQ(D->q, std::vector<long>(R->q, R->q + n));
        // Fatal, since nb sets how much of r and s is read below. Both hold nb + 1 block
        // boundaries, and their storage may be longer than that.
        ASSERT_EQ(D->nb, R->nb);
        EXPECT_EQ(std::vector<long>(D->r.begin(), D->r.begin() + D->nb + 1), std::vector<long>(R->r, R->r + R->nb + 1));
        EXPECT_EQ(std::vector<long>(D->s.begin(), D->s.begin() + D->nb + 1), std::vector<long>(R->s, R->s + R->nb + 1));
        // Five boundaries each for rows and columns delimit the four parts of the coarse
        // decomposition.
        EXPECT_EQ(std::vector<long>(D->rr, D->rr + 5), std::vector<long>(R->rr, R->rr + 5));
        EXPECT_EQ(std::vector<long>(D->cc, D->cc + 5), std::vector<long>(R->cc, R->cc + 5));
        cs_dl_dfree(R);
    }
}

#endif
