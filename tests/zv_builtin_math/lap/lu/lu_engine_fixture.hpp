/*
 * Builds compressed-column matrices, factors them and measures how closely the factors reproduce
 * the input. Factor::go splits the entries into real and imaginary arrays, runs the symbolic and
 * then the numeric phase, and on a non-negative status copies out L, U and both permutations. The
 * residual and fill methods read those copies, so they need a go that returned 0 or more. Factor
 * owns the common and both library objects and frees the objects in its destructor.
 */
#pragma once
// Matrices and a factorization run shared by the tests of the multifrontal LU's numeric phase
// and solves.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "linear_algebra_package/lap_lu_factors.hpp"

namespace lu_fixture {

using namespace zelv::LAP;
using cd = std::complex<double>;


// Column j occupies positions p[j] to p[j + 1] - 1 of i and x, so p holds n + 1 offsets. Both
// generators below emit rows in ascending order.
template <class T> struct Csc {
    long m, n;
    std::vector<long> p, i;
    std::vector<T> x;
};

template <class T> T pick(std::mt19937& g)
{
    std::uniform_real_distribution<double> u(-1, 1);
    if constexpr (std::is_same_v<T, cd>) return cd(u(g), u(g));
    else return static_cast<T>(u(g));
}

// m x n with about density*m*n random entries, plus a diagonal of weight diag (0: none).
template <class T> Csc<T> random_matrix(long m, long n, double density, double diag, unsigned seed)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(0, 1);
    Csc<T> A{m, n, {0}, {}, {}};
    for (long j = 0; j < n; ++j) {
        for (long i = 0; i < m; ++i) {
            T v = u(g) < density ? pick<T>(g) : T(0);
            // The weight is added to whatever was drawn, so a diagonal entry is present even where
            // the density test failed, unless the sum is exactly zero.
            if (i == j && diag != 0) v += T(diag);
            if (v != T(0)) {
                A.i.push_back(i);
                A.x.push_back(v);
            }
        }
        // Pushed for empty columns too, which then have two equal offsets.
        A.p.push_back(static_cast<long>(A.i.size()));
    }
    return A;
}

// Unsymmetric convection-diffusion on a k x k grid.
inline Csc<double> grid(long k)
{
    const long n = k * k;
    Csc<double> A{n, n, {0}, {}, {}};
    // Each column is one grid point, and its neighbours are added in ascending row order. With k =
    // 3, column 4 gets rows 1, 3, 4, 5 and 7. Opposite neighbours have different weights, which
    // makes the matrix unsymmetric.
    for (long j = 0; j < n; ++j) {
        const long x = j % k, y = j / k;
        auto add = [&](long i, double v) {
            A.i.push_back(i);
            A.x.push_back(v);
        };
        if (y > 0) add(j - k, -1.2);
        if (x > 0) add(j - 1, -1.1);
        add(j, 4.0);
        if (x + 1 < k) add(j + 1, -0.9);
        if (y + 1 < k) add(j + k, -0.8);
        A.p.push_back(static_cast<long>(A.i.size()));
    }
    return A;
}

template <class T> using R_of = typename lap_value_of<T>::real;

// Split parts for complex entries, as the driver receives them.
template <class T> struct Split {
    std::vector<R_of<T>> x, z;
    explicit Split(const Csc<T>& A)
    {
        for (const T& v : A.x) {
            if constexpr (lap_is_complex<T>::value) {
                x.push_back(v.real());
                z.push_back(v.imag());
            } else {
                x.push_back(v);
            }
        }
    }
    // A null pointer tells the driver there is no imaginary part.
    const R_of<T>* zp() const { return z.empty() ? nullptr : z.data(); }
};

template <class T> struct Factor {
    using R = R_of<T>;
    lap_common<R> c;
    LuSymbolic<R>* S = nullptr;
    LuNumeric<T>* N = nullptr;
    long status = -99;
    R info[lu_stat_count];
    R params[lu_param_count];
    std::vector<long> Lp, Lj, Up, Ui, P, Q;
    std::vector<T> Lx, Ux;
    // NaN keeps an unset parameter distinct from a real 0, and go overwrites only the two that fix
    // the column order.
    Factor() { std::fill(params, params + lu_param_count, std::numeric_limits<R>::quiet_NaN()); }
    ~Factor()
    {
        lu_free_numeric(c, &N);
        lu_free_symbolic(c, &S);
    }
    // keep_columns: the given order 0..n-1, no singleton search, the column order fixed.
    long go(const Csc<T>& A, bool keep_columns = false)
    {
        Split<T> s(A);
        // An empty vector may return a null data pointer, so a matrix without entries still gets
        // one element.
        s.x.resize(std::max<std::size_t>(s.x.size(), 1));
        std::vector<long> natural(static_cast<std::size_t>(A.n));
        for (long k = 0; k < A.n; ++k) natural[static_cast<std::size_t>(k)] = k;
        if (keep_columns) {
            params[lu_param::singleton_search] = 0;
            params[lu_param::fixed_col_order] = 1;
        }
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_EQ(LAP_LU_symbolic<T>(c, A.m, A.n, A.p.data(), A.i.data(), s.x.data(), s.zp(),
                                     keep_columns ? natural.data() : nullptr, nullptr, nullptr, &S, params, info),
                  0);
        status = LAP_LU_numeric<T>(c, A.p.data(), A.i.data(), s.x.data(), s.zp(), S, &N, params, info);
        // A positive status still has factors to copy; a negative one skips the extraction.
        if (status >= 0) {
            P.resize(static_cast<std::size_t>(A.m));
            Q.resize(static_cast<std::size_t>(A.n));
            long recip = 0;
            EXPECT_EQ(LAP_LU_get_factors(Lp, Lj, Lx, Up, Ui, Ux, P.data(), Q.data(), &recip, N), 0);
        }
        return status;
    }
    // Largest |(P*(R\A)*Q - L*U)(i,j)| over the largest |A(i,j)|.
    double residual(const Csc<T>& A) const
    {
        const long m = A.m, n = A.n, k = std::min(m, n);
        std::vector<T> D(static_cast<std::size_t>(m * n), T(0));
        std::vector<long> pinv(static_cast<std::size_t>(m)), qinv(static_cast<std::size_t>(n));
        // P[t] is the row of A in position t, so the inverse maps a row to its position. P = {2,
        // 0, 1} gives pinv = {1, 2, 0}.
        for (long t = 0; t < m; ++t) pinv[static_cast<std::size_t>(P[static_cast<std::size_t>(t)])] = t;
        for (long t = 0; t < n; ++t) qinv[static_cast<std::size_t>(Q[static_cast<std::size_t>(t)])] = t;
        double amax = 0;
        for (long j = 0; j < n; ++j)
            for (long q = A.p[static_cast<std::size_t>(j)]; q < A.p[static_cast<std::size_t>(j + 1)]; ++q) {
                const long i = A.i[static_cast<std::size_t>(q)];
                T v = A.x[static_cast<std::size_t>(q)];
                if (N->row_scale)
                    v = N->scale_is_reciprocal ? v * N->row_scale[i] : v / N->row_scale[i];
                D[static_cast<std::size_t>(pinv[static_cast<std::size_t>(i)] + qinv[static_cast<std::size_t>(j)] * m)] += v;
                // Taken after row scaling, so the error is measured against the same numbers that
                // D holds.
                amax = std::max(amax, static_cast<double>(std::abs(v)));
            }
        // L by rows times U by columns.
        std::vector<T> Ld(static_cast<std::size_t>(m * k), T(0));
        // Only stored entries enter the product, so the diagonal of L has to be among them.
        for (long i = 0; i < m; ++i)
            for (long q = Lp[static_cast<std::size_t>(i)]; q < Lp[static_cast<std::size_t>(i + 1)]; ++q)
                Ld[static_cast<std::size_t>(i + Lj[static_cast<std::size_t>(q)] * m)] = Lx[static_cast<std::size_t>(q)];
        for (long j = 0; j < n; ++j)
            for (long q = Up[static_cast<std::size_t>(j)]; q < Up[static_cast<std::size_t>(j + 1)]; ++q) {
                const long r = Ui[static_cast<std::size_t>(q)];
                const T u = Ux[static_cast<std::size_t>(q)];
                for (long i = 0; i < m; ++i) D[static_cast<std::size_t>(i + j * m)] -= Ld[static_cast<std::size_t>(i + r * m)] * u;
            }
        double worst = 0;
        for (const T& v : D) worst = std::max(worst, static_cast<double>(std::abs(v)));
        // The floor turns 0 / 0 into 0 for a matrix without entries.
        return worst / std::max(amax, 1e-300);
    }
    // The last offsets are the entry counts of L and U.
    long fill() const { return Lp.back() + Up.back(); }
};

}  // namespace lu_fixture
