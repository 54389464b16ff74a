// The Cholesky solver object of the sparse left division: one triangle of a package matrix,
// factorized once and solved for one right-hand side at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_chol_solver.hpp"

using namespace zelv::LAP;

namespace {

// Whole n x n Hermitian positive definite matrix as a new package matrix (kind 1 or 3); noise
// that is not Hermitian goes to the triangle named by `noise` ("" for none).
template <class T>
lap_sparse<double>* make_matrix(lap_common<double>& c, long n, unsigned seed, const std::string& noise,
                                std::vector<T>& dense)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(-1, 1), p(0, 1);
    constexpr bool cplx = lap_is_complex<T>::value;
    dense.assign(static_cast<std::size_t>(n * n), T(0));
    // Fills the strict lower triangle with about one entry in five and mirrors it, conjugated for
    // complex types, so dense is Hermitian.
    for (long j = 0; j < n; ++j)
        for (long i = j + 1; i < n; ++i)
            if (p(g) < 0.2) {
                T v;
                if constexpr (cplx) v = T(u(g), u(g));
                else v = u(g);
                dense[i + j * n] = v;
                if constexpr (cplx) dense[j + i * n] = std::conj(v);
                else dense[j + i * n] = v;
            }
    for (long j = 0; j < n; ++j) {
        // The diagonal becomes 1 plus the sum of the magnitudes in its column. It is real and
        // strictly dominant, which makes the matrix positive definite whatever the random entries
        // are.
        double s = 1;
        for (long i = 0; i < n; ++i) s += std::abs(dense[i + j * n]);
        dense[j + j * n] = T(s);
    }
    std::vector<T> stored = dense;
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < n; ++i)
            if ((noise == "upper" && i < j) || (noise == "lower" && i > j))
                if (stored[i + j * n] != T(0)) stored[i + j * n] = T(99);
    long nnz = 0;
    // Counts with the same zero test as the fill loop below, so q ends at exactly nnz.
    for (const T& v : stored) nnz += v != T(0);
    auto* M = new lap_sparse<double>;
    lap_allocate_sparse(c, *M, n, n, nnz, 1, 1, 0, cplx ? 3 : 1);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        M->p[j] = q;
        // Rows are visited in ascending order, so each column is stored sorted.
        for (long i = 0; i < n; ++i) {
            const T v = stored[i + j * n];
            if (v == T(0)) continue;
            M->i[q] = i;
            if constexpr (cplx) {
                // Kind 3 keeps real and imaginary parts in two separate arrays, x and z.
                M->x[q] = v.real();
                M->z[q] = v.imag();
            } else {
                M->x[q] = v;
            }
            ++q;
        }
    }
    M->p[n] = q;
    return M;
}

template <class T> void check_solves()
{
    unsigned seed = 40;
    for (long n : {1L, 12L, 90L})
        for (const char* tri : {"lower", "upper"}) {
            SCOPED_TRACE(std::string(tri) + " n " + std::to_string(n));
            lap_common<double> owner;
            std::vector<T> a;
            // The triangle not named holds noise: only the named one may be read.
            lap_sparse<double>* M = make_matrix<T>(owner, n, ++seed, std::string(tri) == "lower" ? "upper" : "lower", a);
            // The object counts the matrix in its own common from here on.
            chol_solver<T> S(M, tri);
            S.factorize();
            std::mt19937 g(seed);
            std::uniform_real_distribution<double> u(-1, 1);
            // Three right-hand sides against one factorization: a solve must not disturb the
            // factor or leave anything behind for the next.
            for (int rhs = 0; rhs < 3; ++rhs) {
                std::vector<T> b(static_cast<std::size_t>(n));
                for (T& v : b) {
                    if constexpr (lap_is_complex<T>::value) v = T(u(g), u(g));
                    else v = u(g);
                }
                S.set_rhs(b.data(), n);
                S.solve();
                const std::vector<T>& x = S.solution();
                double worst = 0, scale = 0;
                for (long i = 0; i < n; ++i) {
                    T s(0);
                    // The residual uses the full clean matrix. Had the solver read the noisy
                    // triangle, entries of 99 would push it far beyond the bound.
                    for (long k = 0; k < n; ++k) s += a[i + k * n] * x[k];
                    worst = std::max(worst, std::abs(s - b[i]));
                    scale = std::max(scale, std::abs(b[i]));
                }
                EXPECT_LT(worst, 1e-12 * (scale + 1));
            }
        }
}

}  // namespace

TEST(CholSolver, SolvesWithEitherTriangle)
{
    check_solves<double>();
    check_solves<std::complex<double>>();
}

TEST(CholSolver, FactorizesOnFirstSolveAndRefuses)
{
    lap_common<double> owner;
    std::vector<double> a;
    chol_solver<double> S(make_matrix<double>(owner, 6, 3, "", a), "lower");
    std::vector<double> b(6, 1.0);
    try {
        // The length is checked when the right-hand side is set, before any solve.
        S.set_rhs(b.data(), 5);
        ADD_FAILURE() << "short right-hand side accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("向量与矩阵的维度不兼容"), std::string::npos) << e.what();
    }
    S.set_rhs(b.data(), 6);
    // No factorize() came before, so the solve has to do that work itself.
    S.solve();
    EXPECT_EQ(S.permutation().size(), 6u);
    // Not positive definite: the factorization raises and keeps nothing.
    lap_common<double> c2;
    auto* M = new lap_sparse<double>;
    lap_allocate_sparse(c2, *M, 2, 2, 4, 1, 1, 0, 1);
    // Both triangles of the matrix with rows (1, 2) and (2, 1). Its second pivot is 1 - 2 * 2 / 1
    // = -3, so it is indefinite.
    const long p[] = {0, 2, 4}, i[] = {0, 1, 0, 1};
    const double x[] = {1, 2, 2, 1};
    std::copy(p, p + 3, M->p);
    std::copy(i, i + 4, M->i);
    std::copy(x, x + 4, M->x);
    chol_solver<double> T(M, "lower");
    try {
        T.factorize();
        ADD_FAILURE() << "indefinite matrix factorized";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("非正定"), std::string::npos) << e.what();
    }
    T.set_rhs(x, 2);
    // Solving after the failed factorization must raise again and not use a partial factor. The
    // right-hand side is the first two entries of x.
    EXPECT_THROW(T.solve(), std::runtime_error);
}
