// Left-looking sparse LU: pivot choices of small fixtures, zero pivots of singular columns, and
// factors of random matrices against an independent compressed-column library.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "linear_algebra_package/lap_csc_lu.hpp"
#include "linear_algebra_package/lap_csc_ops.hpp"

#ifdef ZV_CS_ORACLE
#include <cs.h>
#endif

using namespace zelv::LAP;
using cd = std::complex<double>;

namespace {

template <class T> using numeric_ptr = std::unique_ptr<CscNumeric<T>, void (*)(CscNumeric<T>*)>;

template <class T> numeric_ptr<T> factor(const CscMatrix<T>& A, double tol = 1.0)
{
    CscSymbolic S;
    S.lnz = S.unz = 4 * A.p[A.n] + A.n;
    return numeric_ptr<T>(lap_left_looking_lu(A, &S, tol), lap_free_numeric<T>);
}

template <class T> std::vector<T> dense(const CscMatrix<T>& A)
{
    std::vector<T> d(static_cast<std::size_t>(A.m * A.n));
    for (long j = 0; j < A.n; ++j)
        for (long k = A.p[j]; k < A.p[j + 1]; ++k) d[A.i[k] + j * A.m] += A.x[k];
    return d;
}

// Column-major n x n entries as a compressed-column matrix; zeros are not stored.
template <class T> CscMatrix<T> from_dense(long n, const std::vector<T>& d)
{
    std::vector<long> p{0}, rows;
    std::vector<T> vals;
    for (long j = 0; j < n; ++j) {
        for (long i = 0; i < n; ++i)
            if (d[i + j * n] != T(0)) {
                rows.push_back(i);
                vals.push_back(d[i + j * n]);
            }
        p.push_back(static_cast<long>(rows.size()));
    }
    return CscMatrix<T>(n, n, static_cast<long>(rows.size()), 1, p.data(), rows.data(), vals.data());
}

// Largest |P*A - L*U| entry; L unit lower and U upper in pivot-step rows.
template <class T> double residual(const CscMatrix<T>& A, const CscNumeric<T>& F)
{
    const long n = A.n;
    for (long j = 0; j < n; ++j) {
        EXPECT_EQ(F.L->i[F.L->p[j]], j);
        EXPECT_EQ(F.L->x[F.L->p[j]], T(1));
        for (long k = F.L->p[j]; k < F.L->p[j + 1]; ++k) EXPECT_GE(F.L->i[k], j);
        for (long k = F.U->p[j]; k < F.U->p[j + 1]; ++k) EXPECT_LE(F.U->i[k], j);
        if (F.U->p[j + 1] > F.U->p[j]) {
            EXPECT_EQ(F.U->i[F.U->p[j + 1] - 1], j);
        }
    }
    std::unique_ptr<CscMatrix<T>> PA(A.permute(F.pinv, nullptr, 1));
    std::unique_ptr<CscMatrix<T>> LU(F.L->Mul(*F.U));
    const std::vector<T> a = dense(*PA), b = dense(*LU);
    double r = 0;
    for (std::size_t k = 0; k < a.size(); ++k) r = std::max(r, static_cast<double>(std::abs(a[k] - b[k])));
    return r;
}

}  // namespace

TEST(LapLeftLookingLu, PivotChoices)
{
    struct fixture {
        const char* what;
        std::vector<double> a;  // 3 x 3, column-major
        double tol;
        std::vector<long> pinv;
    };
    const fixture cases[] = {
        // Column 0 holds 3 at row 1 and -3 at row 2: the pattern lists row 2 first, which wins.
        {"tie off the diagonal", {0, 3, -3, 1, 0, 0, 0, 0, 1}, 1.0, {1, 2, 0}},
        {"largest candidate", {1, 2, 0, 0, 1, 0, 0, 0, 1}, 1.0, {1, 0, 2}},
        {"threshold keeps the diagonal", {1, 2, 0, 0, 1, 0, 0, 0, 1}, 0.4, {0, 1, 2}},
        {"tie goes to the diagonal", {2, -2, 0, 0, 1, 0, 0, 0, 1}, 1.0, {0, 1, 2}},
        {"permuted identity", {0, 1, 0, 1, 0, 0, 0, 0, 1}, 1.0, {1, 0, 2}},
    };
    for (const auto& c : cases) {
        const CscMatrix<double> A = from_dense<double>(3, c.a);
        auto F = factor(A, c.tol);
        EXPECT_EQ(std::vector<long>(F->pinv, F->pinv + 3), c.pinv) << c.what;
        EXPECT_LE(residual(A, *F), 1e-15) << c.what;
    }
}

TEST(LapLeftLookingLu, ZeroPivotsAndEdgeCases)
{
    // n = 0: empty factors of capacity 1.
    {
        CscMatrix<double> A(0, 0, 0, 1);
        auto F = factor(A);
        EXPECT_EQ(F->L->n, 0);
        EXPECT_EQ(F->L->p[0], 0);
        EXPECT_EQ(F->U->nzmax, 1);
    }
    struct fixture {
        const char* what;
        long n;
        std::vector<double> a;
        long zero_steps;  // pivots that are exactly 0
    };
    const fixture cases[] = {
        {"1x1 zero", 1, {0}, 1},
        {"[1 1;1 1]", 2, {1, 1, 1, 1}, 1},
        {"zero first column", 3, {0, 0, 0, 1, 2, 0, 0, 1, 3}, 1},
        {"zero middle column", 3, {2, 1, 0, 0, 0, 0, 1, 0, 3}, 1},
        {"rank one", 3, {1, 2, 3, 2, 4, 6, 3, 6, 9}, 2},
        {"zero matrix", 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 3},
    };
    for (const auto& c : cases) {
        const CscMatrix<double> A = from_dense<double>(c.n, c.a);
        auto F = factor(A);
        long zeros = 0;
        for (long j = 0; j < c.n; ++j) {
            const long last = F->U->p[j + 1] - 1;
            ASSERT_EQ(F->U->i[last], j) << c.what;
            zeros += F->U->x[last] == 0.0;
            for (long k = F->L->p[j]; k < F->L->p[j + 1]; ++k) EXPECT_FALSE(std::isnan(F->L->x[k])) << c.what;
        }
        EXPECT_EQ(zeros, c.zero_steps) << c.what;
        EXPECT_EQ(residual(A, *F), 0.0) << c.what;
        std::vector<long> rows(F->pinv, F->pinv + c.n);
        std::sort(rows.begin(), rows.end());
        for (long k = 0; k < c.n; ++k) EXPECT_EQ(rows[k], k) << c.what;
    }
    // Entries that cancel in the solve stay stored: U(1,1) of [1 1;1 1] is a stored zero.
    auto F = factor(from_dense<double>(2, {1, 1, 1, 1}));
    EXPECT_EQ(F->U->p[2], 3);
    EXPECT_THROW(lap_left_looking_lu(from_dense<double>(1, {1}), nullptr, 1.0), std::invalid_argument);
}

TEST(LapLeftLookingLu, GrowsPastTheFirstCapacity)
{
    // A dense 30 x 30 matrix fills far beyond 4 * nnz + n when started from one entry.
    const long n = 30;
    std::vector<cd> d(static_cast<std::size_t>(n * n));
    for (long k = 0; k < n * n; ++k) d[k] = cd(std::sin(0.7 * k + 1), std::cos(1.3 * k));
    const CscMatrix<cd> A = from_dense<cd>(n, d);
    CscSymbolic S;
    S.lnz = S.unz = 1;
    numeric_ptr<cd> F(lap_left_looking_lu(A, &S, 1.0), lap_free_numeric<cd>);
    EXPECT_LE(residual(A, *F), 1e-12);
    EXPECT_EQ(F->L->nzmax, F->L->p[n]);
}

namespace {

// n x n with the band |i - j| <= w cut in two blocks at rest / 2, and from column `rest` on `extra`
// rows at random; values from {-2,...,2} when `ties`, else uniform; each entry left out with
// probability `drop`.
template <class T>
CscMatrix<T> band_then_random(long n, long w, long rest, int extra, unsigned seed, bool ties, double diag,
                              double drop)
{
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    auto value = [&]() -> T {
        if (ties) return T(static_cast<double>(g() % 5) - 2);
        if constexpr (std::is_same_v<T, cd>) return T(u(g), u(g));
        else return T(u(g));
    };
    std::vector<T> d(static_cast<std::size_t>(n * n));
    for (long j = 0; j < n; ++j) {
        for (long i = std::max(0L, j - w); i <= std::min(n - 1, j + w); ++i)
            if ((i < rest / 2) == (j < rest / 2)) d[i + j * n] = i == j ? T(diag) : value();
        if (j >= rest)
            for (int t = 0; t < extra; ++t) d[static_cast<long>(g() % static_cast<unsigned long>(n)) + j * n] = value();
        for (long i = 0; i < n; ++i)
            if (u(g) < 2 * drop - 1) d[i + j * n] = T(0);
    }
    return from_dense<T>(n, d);
}

// 5-point Laplacian of a k x k grid with the given diagonal.
CscMatrix<double> grid_laplacian(long k, double diag)
{
    std::vector<double> d(static_cast<std::size_t>(k * k * k * k));
    const long n = k * k;
    for (long c = 0; c < n; ++c) {
        d[c + c * n] = diag;
        if (c % k) d[c - 1 + c * n] = d[c + (c - 1) * n] = -1;
        if (c >= k) d[c - k + c * n] = d[c + (c - k) * n] = -1;
    }
    return from_dense<double>(n, d);
}

template <class T> bool same_bits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// With any_order the factors hold the same entries and bits as in pattern order; `ordered`: the
// columns are also in pattern order (the factorization left the pruned search early).
template <class T> void expect_any_order_same(const CscMatrix<T>& A, bool ordered, const char* what)
{
    CscSymbolic S;
    S.lnz = S.unz = 4 * A.p[A.n] + A.n;
    numeric_ptr<T> P(lap_left_looking_lu(A, &S, 1.0), lap_free_numeric<T>);
    numeric_ptr<T> F(lap_left_looking_lu(A, &S, 1.0, nullptr, true, true), lap_free_numeric<T>);
    const long n = A.n;
    ASSERT_EQ(std::vector<long>(P->pinv, P->pinv + n), std::vector<long>(F->pinv, F->pinv + n)) << what;
    for (const auto& [a, b] : {std::pair{P->L, F->L}, std::pair{P->U, F->U}}) {
        ASSERT_EQ(std::vector<long>(a->p, a->p + n + 1), std::vector<long>(b->p, b->p + n + 1)) << what;
        for (long j = 0; j < n; ++j) {
            std::map<long, T> col;
            for (long k = a->p[j]; k < a->p[j + 1]; ++k) col[a->i[k]] = a->x[k];
            for (long k = b->p[j]; k < b->p[j + 1]; ++k) {
                const auto it = col.find(b->i[k]);
                ASSERT_TRUE(it != col.end()) << what << " column " << j;
                EXPECT_TRUE(same_bits(it->second, b->x[k])) << what << " column " << j << " row " << b->i[k];
            }
        }
    }
    if (ordered) {
        EXPECT_EQ(std::vector<long>(P->L->i, P->L->i + P->L->p[n]), std::vector<long>(F->L->i, F->L->i + F->L->p[n]))
            << what;
    }
}

}  // namespace

TEST(LapLeftLookingLu, AnyOrderKeepsTheBits)
{
    // Column-major fixtures of the pruned search's corners.
    std::vector<double> late(64);
    for (long i = 0; i <= 5; ++i) late[i] = 1;  // L(:,0) holds rows 1..5
    for (long j = 0; j < 8; ++j) late[j + 8 * j] = 4;
    for (long j = 1; j < 5; ++j) late[j + 1 + 8 * j] = 1;  // 1 -> 2 -> ... -> 5
    late[8 * 5] = late[8 * 6] = 1;  // columns 5 and 6 reach column 0
    const struct {
        const char* what;
        long n;
        std::vector<double> a;
    } small[] = {
        // Rows 2 and 3 tie at 3 above the diagonal's 0.5 in column 1: the order of the
        // candidates decides.
        {"tie off the diagonal", 4, {4, 1, 1, 1, 4, 1.5, 4, -2, 0, 0, 1, 0, 0, 0, 0, 1}},
        // Column 0 is pruned at column 5, after rows 1..4 have pivoted: its list keeps them.
        {"pruned late", 8, late},
        // Column 1's pivot is zero and its L column a unit vector: it prunes nothing, or row 3
        // drops out of column 2's reach and row 2 takes a zero pivot there.
        {"zero pivot", 4, {1, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1}},
    };
    for (const auto& c : small) expect_any_order_same(from_dense<double>(c.n, c.a), false, c.what);
    // Grids reach along one path of columns; the weak diagonal brings pivot ties and rows off
    // the diagonal, the zero diagonal zero pivots.
    for (long k : {1, 2, 3, 12, 25}) expect_any_order_same(grid_laplacian(k, 4.0), false, "grid");
    expect_any_order_same(grid_laplacian(20, 2.0), false, "grid, diagonal 2");
    expect_any_order_same(grid_laplacian(20, 0.0), false, "grid, diagonal 0");
    for (unsigned s = 1; s <= 12; ++s) {
        const long n = 60 + 23 * s, w = 1 + s % 6;
        // Random rows from halfway on join the two blocks: the pruned search stops there and
        // pattern order comes back.
        expect_any_order_same(band_then_random<double>(n, w, n / 2, 2, s, false, s % 3 ? 4.0 : 0.5, 0), true,
                              "band, then random rows");
        expect_any_order_same(band_then_random<double>(n, w, n * (s % 4) / 4, 1, s + 50, true, s % 2 ? 2.0 : 0.0, 0.05),
                              false, "ties");
        expect_any_order_same(band_then_random<cd>(n, w, s % 2 ? n : n / 3, 2, s + 100, false, 3.0, 0), s % 2 == 0,
                              "complex");
        expect_any_order_same(band_then_random<double>(n, w, n, 0, s + 150, true, 0.0, 0.3), false, "singular");
    }
}

#ifdef ZV_CS_ORACLE
namespace {

template <class T> struct lu_oracle;
template <> struct lu_oracle<double> {
    using mat = cs_dl;
    static mat* spalloc(long m, long n, long nz) { return cs_dl_spalloc(m, n, nz, 1, 0); }
    static void run(const CscMatrix<double>& A, mat* a, double tol, long* ok, std::vector<long>& pinv,
                    std::vector<double>& l, std::vector<double>& u)
    {
        cs_dls* S = cs_dl_sqr(0, a, 0);
        cs_dln* N = cs_dl_lu(a, S, tol);
        *ok = N != nullptr;
        if (N) {
            pinv.assign(N->pinv, N->pinv + A.n);
            l.assign(N->L->x, N->L->x + N->L->p[A.n]);
            u.assign(N->U->x, N->U->x + N->U->p[A.n]);
        }
        cs_dl_nfree(N);
        cs_dl_sfree(S);
    }
    static void free(mat* A) { cs_dl_spfree(A); }
};
template <> struct lu_oracle<cd> {
    using mat = cs_cl;
    static mat* spalloc(long m, long n, long nz) { return cs_cl_spalloc(m, n, nz, 1, 0); }
    static void run(const CscMatrix<cd>& A, mat* a, double tol, long* ok, std::vector<long>& pinv,
                    std::vector<cd>& l, std::vector<cd>& u)
    {
        cs_cls* S = cs_cl_sqr(0, a, 0);
        cs_cln* N = cs_cl_lu(a, S, tol);
        *ok = N != nullptr;
        if (N) {
            pinv.assign(N->pinv, N->pinv + A.n);
            l.assign(N->L->x, N->L->x + N->L->p[A.n]);
            u.assign(N->U->x, N->U->x + N->U->p[A.n]);
        }
        cs_cl_nfree(N);
        cs_cl_sfree(S);
    }
    static void free(mat* A) { cs_cl_spfree(A); }
};

template <class T> class LapLuOracle : public ::testing::Test {};
using LuTypes = ::testing::Types<double, cd>;
TYPED_TEST_SUITE(LapLuOracle, LuTypes);

}  // namespace

// Nonsingular matrices give the oracle's pivots and values; singular ones (where the oracle
// gives up) still factor, with P*A = L*U.
TYPED_TEST(LapLuOracle, RandomMatrices)
{
    using T = TypeParam;
    using O = lu_oracle<T>;
    std::mt19937_64 rng(130);
    std::uniform_real_distribution<double> u(0, 1);
    std::uniform_int_distribution<int> v(-3, 3);
    long singular = 0;
    for (int trial = 0; trial < 80; ++trial) {
        const long n = 1 + trial % 23;
        const double density = 0.1 + 0.05 * (trial % 7);
        std::vector<T> d(static_cast<std::size_t>(n * n));
        for (auto& e : d)
            if (u(rng) < density) {
                if constexpr (std::is_same_v<T, double>) e = v(rng) + 0.25 * u(rng);
                else e = T(v(rng) + 0.25 * u(rng), v(rng));
            }
        if (trial % 3 != 0)
            for (long k = 0; k < n; ++k)
                if (u(rng) < 0.7) d[k + k * n] += T(4);
        const CscMatrix<T> A = from_dense<T>(n, d);
        const double tol = trial % 4 == 1 ? 0.1 : 1.0;
        auto F = factor(A, tol);
        auto* a = O::spalloc(n, n, std::max(A.p[n], 1L));
        std::copy(A.p, A.p + n + 1, a->p);
        std::copy(A.i, A.i + A.p[n], a->i);
        std::copy(A.x, A.x + A.p[n], a->x);
        long ok = 0;
        std::vector<long> pinv;
        std::vector<T> l, uv;
        O::run(A, a, tol, &ok, pinv, l, uv);
        O::free(a);
        EXPECT_LE(residual(A, *F), 1e-12) << "trial " << trial;
        if (!ok) {
            ++singular;
            continue;
        }
        EXPECT_EQ(std::vector<long>(F->pinv, F->pinv + n), pinv) << "trial " << trial;
        ASSERT_EQ(static_cast<std::size_t>(F->L->p[n]), l.size()) << "trial " << trial;
        ASSERT_EQ(static_cast<std::size_t>(F->U->p[n]), uv.size()) << "trial " << trial;
        for (std::size_t k = 0; k < l.size(); ++k) EXPECT_LE(std::abs(F->L->x[k] - l[k]), 1e-13) << "trial " << trial;
        for (std::size_t k = 0; k < uv.size(); ++k) EXPECT_LE(std::abs(F->U->x[k] - uv[k]), 1e-12) << "trial " << trial;
    }
    EXPECT_GT(singular, 3);
}
#endif
