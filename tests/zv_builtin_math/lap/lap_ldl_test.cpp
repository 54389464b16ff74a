// Sparse L D L' without pivoting: the ordered and natural-order drivers on random SPD, indefinite,
// complex symmetric and complex Hermitian matrices checked by residual, the zero pivot, and the
// in-place reference elimination against the up-looking factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_ldl.hpp"

using namespace zelv::LAP;
using cd = std::complex<double>;

namespace {

// Random symmetric or Hermitian matrices are built densely, turned into compressed columns by
// from_dense, factored, and expanded again by to_dense, so that each check is plain dense
// arithmetic. The ordered driver is judged by the residual of the permuted matrix, the
// natural-order driver by the residual of the matrix itself, and its factors then serve as the
// reference for the in-place elimination. The drivers hand back raw pointers, which the tests wrap
// in unique_ptr before L and D are reused for the next call. Dense arrays are column-major
// throughout: entry (i, j) sits at i + j * n.
enum class kind { spd, indefinite, complex_symmetric, hermitian };

// Dense column-major symmetric (Hermitian for kind::hermitian) n x n with a sparse random pattern
// and a dominant diagonal (of random sign for the indefinite kinds).
std::vector<cd> random_matrix(long n, kind k, unsigned seed)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(-1, 1), p(0, 1);
    std::vector<cd> a(static_cast<std::size_t>(n * n), 0.0);
    const bool complex = k == kind::complex_symmetric || k == kind::hermitian;
    for (long j = 0; j < n; ++j)
        for (long i = j + 1; i < n; ++i)
            if (p(g) < 0.12) {
                const cd v(u(g), complex ? u(g) : 0.0);
                a[i + j * n] = v;
                // Only the Hermitian kind conjugates the mirrored entry; a complex symmetric
                // matrix must equal its plain transpose, or the factorization without conjugation
                // would not reproduce it.
                a[j + i * n] = k == kind::hermitian ? std::conj(v) : v;
            }
    for (long j = 0; j < n; ++j) {
        // The diagonal is still zero here, so s is 1 plus the moduli of the off-diagonal entries:
        // 0.5 and -0.25 give 1.75. The matrix is thus strictly diagonally dominant, a property
        // elimination preserves, so no pivot vanishes in any symmetric order even though nothing
        // is pivoted.
        double s = 1;
        for (long i = 0; i < n; ++i) s += std::abs(a[i + j * n]);
        // A positive sign together with dominance makes the spd and Hermitian matrices positive
        // definite. The short circuit draws from p only for the other two kinds, so reordering the
        // condition would change the matrices a seed gives.
        const double sign = (k == kind::spd || k == kind::hermitian || p(g) < 0.5) ? 1 : -1;
        a[j + j * n] = cd(sign * s, k == kind::complex_symmetric ? u(g) : 0.0);
    }
    return a;
}

// A real T keeps only the real part, so noise of 7+3i arrives as 7. The constexpr branch is needed
// because T(v) does not compile for a real T.
template <class T> T as(const cd& v)
{
    if constexpr (lap_is_complex<T>::value) return T(v);
    else return v.real();
}

// The entries of one triangle of a (or all of it), in a compressed-column matrix.
template <class T> CscMatrix<T> from_dense(const std::vector<cd>& a, long n, int part)
{
    long nnz = 0;
    // A part of 0 keeps both triangles, a negative one the lower and a positive one the upper,
    // each with the diagonal. Zeros are never stored. The counting and the filling pass share this
    // test, so q ends exactly at nnz.
    auto keep = [&](long i, long j) { return a[i + j * n] != 0.0 && (part == 0 || (part < 0 ? i >= j : i <= j)); };
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < n; ++i) nnz += keep(i, j);
    CscMatrix<T> A(n, n, nnz, 1);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        A.p[j] = q;
        // Rows are visited upwards, which leaves the row indices of each column ascending.
        for (long i = 0; i < n; ++i)
            if (keep(i, j)) {
                A.i[q] = i;
                A.x[q++] = as<T>(a[i + j * n]);
            }
    }
    A.p[n] = q;
    return A;
}

template <class T> std::vector<cd> to_dense(const CscMatrix<T>& M)
{
    // Entries that share a position are added up, and rows may come in any order within a column.
    std::vector<cd> d(static_cast<std::size_t>(M.m * M.n), 0.0);
    for (long j = 0; j < M.n; ++j)
        for (long q = M.p[j]; q < M.p[j + 1]; ++q) d[M.i[q] + j * M.m] += cd(M.x[q]);
    return d;
}

// max |S(P,P) - L D op(L)| / max |S|, op the transpose or the conjugate transpose.
double residual(const std::vector<cd>& s, long n, const std::vector<cd>& L, const std::vector<cd>& D, const long* P,
                bool conjugate)
{
    double worst = 0, scale = 0;
    // The largest modulus of S makes the result relative. It must not be zero; the matrices used
    // here have a diagonal of modulus at least 1.
    for (cd v : s) scale = std::max(scale, std::abs(v));
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j) {
            cd sum = 0;
            for (long k = 0; k < n; ++k) {
                const cd ljk = L[j + k * n];
                // D enters through its diagonal alone, so entry (i, j) of the product is the sum
                // over k of L(i,k) * D(k,k) * op(L(j,k)).
                sum += L[i + k * n] * D[k + k * n] * (conjugate ? std::conj(ljk) : ljk);
            }
            // P[i] names the row of S that was moved to position i, and a null P means the
            // identity. With P = {1, 0}, entry (0,0) of the product is compared with S(1,1).
            const long pi = P ? P[i] : i, pj = P ? P[j] : j;
            worst = std::max(worst, std::abs(s[pi + pj * n] - sum));
        }
    return worst / scale;
}

const char* kind_name(kind k)
{
    switch (k) {
    case kind::spd: return "spd";
    case kind::indefinite: return "indefinite";
    case kind::complex_symmetric: return "complex symmetric";
    default: return "hermitian";
    }
}

template <class T> void check_drivers(kind k, double tol)
{
    const bool conjugate = k == kind::hermitian;
    unsigned seed = 100;
    for (long n : {1L, 2L, 9L, 40L, 120L})
        for (int rep = 0; rep < 4; ++rep)
            for (const char* tri : {"lower", "upper"}) {
                SCOPED_TRACE(std::string(kind_name(k)) + " n " + std::to_string(n) + " " + tri);
                // The seed advances for every triangle as well, so "lower" and "upper" see
                // different matrices: 5 sizes * 4 repetitions * 2 triangles make 40 per call.
                const auto a = random_matrix(n, k, ++seed);
                const bool upper = std::string(tri) == "upper";
                // Only the named triangle is given (the other holds noise that must be ignored).
                auto given = a;
                // Zeros stay zero, so the pattern remains symmetric and only the values of the
                // unnamed triangle are wrong. A driver that read them would miss the residual
                // bound.
                for (long j = 0; j < n; ++j)
                    for (long i = 0; i < n; ++i)
                        if (upper ? i > j : i < j) given[i + j * n] = a[i + j * n] == 0.0 ? cd(0) : cd(7, 3);
                CscMatrix<T> A = from_dense<T>(given, n, 0);
                CscMatrix<T>*L = nullptr, *D = nullptr;
                long* P = nullptr;
                lap_ldl(&A, &L, &D, &P, tri, conjugate);
                std::unique_ptr<CscMatrix<T>> Lh(L), Dh(D);
                std::unique_ptr<long[]> Ph(P);
                // A null P must stop here, because residual would quietly take it for the
                // identity.
                ASSERT_TRUE(P);
                EXPECT_EQ(D->p[n], n);
                auto Ld = to_dense(*L);
                for (long j = 0; j < n; ++j)
                    for (long i = 0; i < n; ++i) {
                        // The factor comes back in the triangle that was named, with an exactly
                        // unit diagonal and nothing on the other side.
                        if (i == j) {
                            EXPECT_EQ(Ld[i + j * n], 1.0);
                        } else if (upper ? i > j : i < j) {
                            EXPECT_EQ(Ld[i + j * n], 0.0);
                        }
                    }
                if (upper) {
                    // U = L' (conjugated for the Hermitian factorization).
                    std::vector<cd> t(Ld.size());
                    // The residual expects a lower factor, so the upper one is transposed first,
                    // with the same conjugation that the factorization used.
                    for (long j = 0; j < n; ++j)
                        for (long i = 0; i < n; ++i) t[j + i * n] = conjugate ? std::conj(Ld[i + j * n]) : Ld[i + j * n];
                    Ld = t;
                }
                EXPECT_LT(residual(a, n, Ld, to_dense(*D), P, conjugate), tol);
                // Natural order: the factors of A itself from its upper triangle.
                CscMatrix<T> U = from_dense<T>(a, n, 1);
                // L and D are overwritten here; the first pair is still owned by Lh and Dh.
                lap_ldl_natural(&U, &L, &D, conjugate);
                std::unique_ptr<CscMatrix<T>> Ln(L), Dn(D);
                EXPECT_LT(residual(a, n, to_dense(*L), to_dense(*D), nullptr, conjugate), tol);
            }
}

}  // namespace

TEST(SparseLdl, ResidualsOfEveryKind)
{
    check_drivers<double>(kind::spd, 1e-13);
    check_drivers<double>(kind::indefinite, 1e-13);
    check_drivers<cd>(kind::complex_symmetric, 1e-13);
    check_drivers<cd>(kind::hermitian, 1e-13);
    // Single precision has a machine epsilon of about 1.2e-7, hence the looser bound.
    check_drivers<float>(kind::indefinite, 1e-5);
    check_drivers<std::complex<float>>(kind::hermitian, 1e-5);
}

TEST(SparseLdl, ZeroPivotRaisesAndReturnsNothing)
{
    struct row {
        const char* name;
        long n;
        std::vector<double> a;
    };
    // The all-ones 3 x 3 matrix leaves 1 - 1 * 1 = 0 after its first pivot whichever row leads.
    // The last matrix does so only in natural order: starting from its entry 2, the pivots are 2,
    // 1 and 0.5 - 1 = -0.5, so the ordered driver may succeed and is skipped.
    const std::vector<row> rows = {
        {"zero first pivot", 2, {0, 1, 1, 0}},
        {"singular", 2, {1, 1, 1, 1}},
        {"later pivot in any order", 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"later pivot in natural order", 3, {1, 1, 0, 1, 1, 1, 0, 1, 2}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<cd> a(r.a.begin(), r.a.end());
        CscMatrix<double> A = from_dense<double>(a, r.n, 0);
        CscMatrix<double>*L = nullptr, *D = nullptr;
        long* P = nullptr;
        for (bool ordered : {true, false}) {
            if (ordered && r.name == std::string("later pivot in natural order")) continue;
            try {
                if (ordered) lap_ldl(&A, &L, &D, &P, "lower");
                else lap_ldl_natural(&A, &L, &D);
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("主元为零。"), std::string::npos) << e.what();
            }
            // All three pointers started as null and are shared by both drivers, so a partial
            // factor handed out before the throw would show up here.
            EXPECT_EQ(L, nullptr);
            EXPECT_EQ(D, nullptr);
            EXPECT_EQ(P, nullptr);
        }
    }
    CscMatrix<double> A = from_dense<double>({4.0}, 1, 0);
    CscMatrix<double>*L = nullptr, *D = nullptr;
    long* P = nullptr;
    // The 1 x 1 matrix can be factored, so the exception can only come from the triangle name,
    // which is case-sensitive.
    EXPECT_THROW(lap_ldl(&A, &L, &D, &P, "Lower"), std::invalid_argument);
}

// The reference elimination keeps L below and D on the diagonal, D*L' above it (symmetric input),
// the same factors as the up-looking method in natural order; row indices ascend.
TEST(InPlaceLdl, MatchesTheUpLookingFactors)
{
    unsigned seed = 500;
    for (long n : {2L, 3L, 8L, 30L})
        for (int rep = 0; rep < 10; ++rep) {
            SCOPED_TRACE("n " + std::to_string(n) + " rep " + std::to_string(rep));
            const auto a = random_matrix(n, rep % 2 ? kind::indefinite : kind::spd, ++seed);
            CscMatrix<double> F = from_dense<double>(a, n, 0);
            lap_ldlt_inplace(F);
            CscMatrix<double> U = from_dense<double>(a, n, 1);
            CscMatrix<double>*L = nullptr, *D = nullptr;
            lap_ldl_natural(&U, &L, &D);
            std::unique_ptr<CscMatrix<double>> Lh(L), Dh(D);
            const auto f = to_dense(F), l = to_dense(*L), d = to_dense(*D);
            double worst = 0;
            for (long j = 0; j < n; ++j)
                for (long i = 0; i < n; ++i) {
                    // Above the diagonal the elimination leaves row i of D * L'. For [4 2; 2 5],
                    // L(1,0) is 0.5 and D is 4, 4, so the stored entry (0,1) is 4 * 0.5 = 2.
                    const cd want = i > j ? l[i + j * n] : i == j ? d[i + i * n] : d[i + i * n] * l[j + i * n];
                    worst = std::max(worst, std::abs(f[i + j * n] - want));
                }
            EXPECT_LT(worst, 1e-13);
            for (long j = 0; j < n; ++j)
                for (long q = F.p[j] + 1; q < F.p[j + 1]; ++q) EXPECT_LT(F.i[q - 1], F.i[q]);
        }
    // Unchanged: 1x1, rectangular, diagonal.
    for (auto [m, n] : {std::pair{1L, 1L}, std::pair{2L, 3L}, std::pair{3L, 3L}}) {
        CscMatrix<double> A(m, n, std::min(m, n), 1);
        for (long j = 0; j < std::min(m, n); ++j) {
            A.p[j] = j;
            A.i[j] = j;
            A.x[j] = j - 1.5;
        }
        // Closes the column pointers. In the 2 x 3 case p[2] and p[3] both become 2, which makes
        // the last column empty.
        for (long j = std::min(m, n); j <= n; ++j) A.p[j] = std::min(m, n);
        const auto before = to_dense(A);
        lap_ldlt_inplace(A);
        EXPECT_EQ(to_dense(A), before);
    }
}
