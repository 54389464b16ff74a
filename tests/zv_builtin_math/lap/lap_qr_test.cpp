// Multifrontal sparse QR: residual, orthogonality and rank on random, tall, rank-deficient and
// complex matrices (rank compared with an independent QR when available), singleton fixtures,
// argument errors, right-hand sides and least squares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_qr.hpp"

#if defined(ZV_LAP_ORACLE)
#include <SuiteSparseQR_C.h>
#endif

using namespace zelv::LAP;
using cd = std::complex<double>;

namespace {

// Dense column-major m x n of type T.
template <class T> struct Dense {
    long m = 0, n = 0;
    std::vector<T> a;
    Dense(long m_, long n_) : m(m_), n(n_), a(std::size_t(m_ * n_), T(0)) {}
    T& operator()(long i, long j) { return a[i + j * m]; }
    T operator()(long i, long j) const { return a[i + j * m]; }
};

template <class T> lap_sparse<double>* to_sparse(lap_common<double>& c, const Dense<T>& D)
{
    long nnz = 0;
    for (const T& v : D.a) nnz += v != T(0);
    auto* S = new lap_sparse<double>;
    lap_allocate_sparse(c, *S, D.m, D.n, nnz, 1, 1, 0, lap_qr_type<T>());
    T* x = reinterpret_cast<T*>(S->x);
    long q = 0;
    for (long j = 0; j < D.n; ++j) {
        S->p[j] = q;
        for (long i = 0; i < D.m; ++i)
            if (D(i, j) != T(0)) {
                S->i[q] = i;
                x[q++] = D(i, j);
            }
    }
    S->p[D.n] = q;
    return S;
}

template <class T> Dense<T> to_dense(const lap_sparse<double>& S)
{
    Dense<T> D(long(S.nrow), long(S.ncol));
    const T* x = reinterpret_cast<const T*>(S.x);
    for (long j = 0; j < long(S.ncol); ++j)
        for (long q = S.p[j]; q < S.p[j + 1]; ++q) D(S.i[q], j) += x[q];
    return D;
}

void release(lap_common<double>& c, lap_sparse<double>*& S)
{
    if (!S) return;
    lap_free_sparse(c, *S);
    delete S;
    S = nullptr;
}

template <class T> T cj(T v)
{
    if constexpr (std::is_same_v<T, double>) return v;
    else return std::conj(v);
}

template <class T> double fro(const Dense<T>& D)
{
    double s = 0;
    for (const T& v : D.a) s += std::norm(v);
    return std::sqrt(s);
}

template <class T> Dense<T> mul(const Dense<T>& A, const Dense<T>& B, bool ah = false)
{
    const long m = ah ? A.n : A.m, k = ah ? A.m : A.n;
    Dense<T> C(m, B.n);
    for (long j = 0; j < B.n; ++j)
        for (long t = 0; t < k; ++t) {
            const T b = B(t, j);
            if (b == T(0)) continue;
            for (long i = 0; i < m; ++i) C(i, j) += (ah ? cj(A(t, i)) : A(i, t)) * b;
        }
    return C;
}

template <class T> Dense<T> random_dense(long m, long n, double density, unsigned seed)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(-1, 1), p(0, 1);
    Dense<T> D(m, n);
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < m; ++i)
            if (p(g) < density) {
                if constexpr (std::is_same_v<T, double>) D(i, j) = u(g);
                else D(i, j) = T(u(g), u(g));
            }
    return D;
}

// Factors S with Q formed and checks Q*R = S(:,E), Q'*Q = I and R's shape; returns the rank.
template <class T> long check_factorize(const Dense<T>& S, int ordering, double tol, double limit = 1e-12)
{
    lap_common<double> c;
    lap_sparse<double>* A = to_sparse(c, S);
    lap_sparse<double>*Q = nullptr, *R = nullptr;
    long* E = nullptr;
    const long r = lap_qr_factorize<T>(c, ordering, S.m, A, &Q, &R, &E, tol);
    EXPECT_GE(r, 0);
    if (r < 0) return r;
    EXPECT_EQ(long(Q->nrow), S.m);
    EXPECT_EQ(long(Q->ncol), S.m);
    EXPECT_EQ(long(R->nrow), S.m);
    EXPECT_EQ(long(R->ncol), S.n);
    const Dense<T> Qd = to_dense<T>(*Q), Rd = to_dense<T>(*R);
    Dense<T> SE(S.m, S.n);
    for (long k = 0; k < S.n; ++k)
        for (long i = 0; i < S.m; ++i) SE(i, k) = S(i, E ? E[k] : k);
    Dense<T> res = mul(Qd, Rd);
    for (std::size_t t = 0; t < res.a.size(); ++t) res.a[t] -= SE.a[t];
    const double scale = std::max(1.0, fro(S));
    EXPECT_LT(fro(res), limit * scale);
    Dense<T> qq = mul(Qd, Qd, true);
    for (long k = 0; k < S.m; ++k) qq(k, k) -= T(1);
    EXPECT_LT(fro(qq), limit * std::max(1L, S.m));
    // Upper trapezoidal: nothing below the diagonal, nothing in rows at and after the rank.
    for (long j = 0; j < S.n; ++j)
        for (long i = 0; i < S.m; ++i)
            if (i > j || i >= r) {
                EXPECT_EQ(Rd(i, j), T(0)) << i << "," << j;
            }
    // The Householder form gives the same Q and R: Q'(:,i) is e_i moved by hperm, then each
    // reflector in turn.
    {
        lap_sparse<double>*H = nullptr, *R2 = nullptr;
        DenseMatrix<double>* tau = nullptr;
        long *E2 = nullptr, *hperm = nullptr;
        EXPECT_EQ(lap_qr_householder<T>(c, ordering, S.m, A, &R2, &E2, &H, tol, &hperm, &tau), r);
        EXPECT_EQ(long(H->nrow), S.m);
        EXPECT_EQ(tau->ncol, H->ncol);
        const T* hx = reinterpret_cast<const T*>(H->x);
        const T* tx = reinterpret_cast<const T*>(tau->x);
        Dense<T> Qh(S.m, S.m);
        for (long i = 0; i < S.m; ++i) {
            std::vector<T> y(std::size_t(S.m), T(0));
            y[hperm[i]] = T(1);
            for (long k = 0; k < long(H->ncol); ++k) {
                T s = 0;
                for (long q = H->p[k]; q < H->p[k + 1]; ++q) s += cj(hx[q]) * y[H->i[q]];
                s *= cj(tx[k]);
                for (long q = H->p[k]; q < H->p[k + 1]; ++q) y[H->i[q]] -= hx[q] * s;
            }
            for (long k = 0; k < S.m; ++k) Qh(i, k) = cj(y[k]);
        }
        // The first r columns are those of the explicit Q (the rest span the same complement);
        // Qh itself is unitary and Qh*R = S(:,E).
        double dq = 0;
        for (long k = 0; k < r; ++k)
            for (long i = 0; i < S.m; ++i) dq += std::norm(Qh(i, k) - Qd(i, k));
        EXPECT_LT(std::sqrt(dq), limit * std::max(1L, S.m));
        Dense<T> hh = mul(Qh, Qh, true);
        for (long k = 0; k < S.m; ++k) hh(k, k) -= T(1);
        EXPECT_LT(fro(hh), limit * std::max(1L, S.m));
        Dense<T> hr = mul(Qh, Rd);
        for (std::size_t t = 0; t < hr.a.size(); ++t) hr.a[t] -= SE.a[t];
        EXPECT_LT(fro(hr), limit * scale);
        const Dense<T> R2d = to_dense<T>(*R2);
        for (std::size_t t = 0; t < R2d.a.size(); ++t) EXPECT_NEAR(std::abs(R2d.a[t] - Rd.a[t]), 0, limit * scale);
        for (long k = 0; k < S.n && E && E2; ++k) EXPECT_EQ(E2[k], E[k]);
        release(c, H);
        release(c, R2);
        lap_free_dense(c, *tau);
        delete tau;
        if (E2) lap_free<long>(c, E2, S.n);
        lap_free<long>(c, hperm, std::max(S.m, 1L));
    }
    release(c, A);
    release(c, Q);
    release(c, R);
    if (E) lap_free<long>(c, E, S.n + S.m);
    return r;
}

#if defined(ZV_LAP_ORACLE)
long oracle_rank(const Dense<double>& S, double tol)
{
    // The oracle's BLAS on one thread: a team on a busy machine waits far longer than it works.
    lap_blas_threads one_thread;
    one_thread.fit(0);
    cholmod_common cm;
    cholmod_l_start(&cm);
    cholmod_sparse* A = cholmod_l_allocate_sparse(S.m, S.n, S.m * S.n + 1, 1, 1, 0, CHOLMOD_REAL, &cm);
    long* p = static_cast<long*>(A->p);
    long* ii = static_cast<long*>(A->i);
    double* x = static_cast<double*>(A->x);
    long q = 0;
    for (long j = 0; j < S.n; ++j) {
        p[j] = q;
        for (long i = 0; i < S.m; ++i)
            if (S(i, j) != 0) {
                ii[q] = i;
                x[q++] = S(i, j);
            }
    }
    p[S.n] = q;
    cholmod_sparse* R = nullptr;
    SuiteSparse_long* E = nullptr;
    const long r = SuiteSparseQR_C_QR(SPQR_ORDERING_COLAMD, tol, 0, A, nullptr, &R, &E, &cm);
    cholmod_l_free_sparse(&R, &cm);
    if (E) cholmod_l_free(S.n, sizeof(SuiteSparse_long), E, &cm);
    cholmod_l_free_sparse(&A, &cm);
    cholmod_l_finish(&cm);
    return r;
}
#endif

TEST(LapQr, SingletonColumnFactorization)
{
    // Column 1 holds one entry: a singleton taken out before the fronts.
    Dense<double> S(5, 3);
    S(0, 0) = 2;
    S(2, 0) = 1;
    S(4, 0) = -1;
    S(3, 1) = 3;
    S(0, 2) = 1;
    S(1, 2) = 4;
    S(4, 2) = 2;
    for (int ordering : {0, 7}) EXPECT_EQ(check_factorize(S, ordering, -2), 3) << ordering;
}

TEST(LapQr, RandomMatricesAgainstOracle)
{
    struct Case {
        long m, n;
        double density;
        unsigned seed;
        long dup;  // columns copied from earlier ones (rank deficiency)
    } cases[] = {{20, 20, 0.2, 1, 0}, {60, 25, 0.1, 2, 0}, {40, 30, 0.15, 3, 4}, {12, 30, 0.3, 4, 0},
                 {80, 40, 0.05, 5, 2}, {1, 5, 1.0, 6, 0},
                 // fronts large enough for blocked reflectors, one dropping columns
                 {140, 80, 0.08, 7, 0}, {130, 82, 0.08, 8, 3}};
    for (const Case& k : cases) {
        Dense<double> S = random_dense<double>(k.m, k.n, k.density, k.seed);
        for (long d = 0; d < k.dup; ++d)
            for (long i = 0; i < k.m; ++i) S(i, k.n - 1 - d) = S(i, d) * 2.0;
        lap_common<double> c;
        lap_sparse<double>* A = to_sparse(c, S);
        const double tol = lap_qr_default_tol<double>(c, A);
        release(c, A);
        for (int ordering : {0, 1, 7}) {
            const long r = check_factorize(S, ordering, -2, 1e-11);
#if defined(ZV_LAP_ORACLE)
            EXPECT_EQ(r, oracle_rank(S, tol)) << k.m << "x" << k.n << " ordering " << ordering;
#else
            (void)tol;
            (void)r;
#endif
        }
    }
}

TEST(LapQr, ComplexOrthogonalityAndConjugateTranspose)
{
    Dense<cd> S = random_dense<cd>(30, 18, 0.15, 11);
    check_factorize(S, 7, -2, 1e-11);
    lap_common<double> c;
    lap_sparse<double>* A = to_sparse(c, S);
    Dense<cd> Bd = random_dense<cd>(30, 3, 0.5, 12);
    lap_sparse<double>* B = to_sparse(c, Bd);
    lap_sparse<double>*C = nullptr, *Ct = nullptr;
    ASSERT_GE((lap_qr_driver<cd>(c, 7, 30, 0, A, B, nullptr, -2.0, &C, nullptr, nullptr, nullptr)), 0);
    ASSERT_GE((lap_qr_driver<cd>(c, 7, 30, 1, A, B, nullptr, -2.0, &Ct, nullptr, nullptr, nullptr)), 0);
    const Dense<cd> Cd = to_dense<cd>(*C), Ctd = to_dense<cd>(*Ct);
    ASSERT_EQ(Ctd.m, Cd.n);
    for (long i = 0; i < Cd.m; ++i)
        for (long j = 0; j < Cd.n; ++j) EXPECT_EQ(Ctd(j, i), std::conj(Cd(i, j)));
    // ||C|| = ||B||: Q is unitary.
    EXPECT_NEAR(fro(Cd), fro(Bd), 1e-12 * fro(Bd));
    release(c, A);
    release(c, B);
    release(c, C);
    release(c, Ct);
}

TEST(LapQr, RankDetection)
{
    // Two equal columns: the default tolerance drops one.
    Dense<double> S(6, 3);
    for (long i = 0; i < 6; ++i) {
        S(i, 0) = 1.0 + i;
        S(i, 1) = (i % 2) ? 1.0 : -2.0;
        S(i, 2) = S(i, 0);
    }
    EXPECT_EQ(check_factorize(S, 0, -2), 2);
    {
        lap_common<double> c;
        lap_sparse<double>* A = to_sparse(c, S);
        lap_sparse<double>* R = nullptr;
        const long r = lap_qr_rfactor<double>(c, 0, 3, A, &R, nullptr, -2.0);
        EXPECT_EQ(r, 2);
        const Dense<double> Rd = to_dense<double>(*R);
        EXPECT_LT(std::abs(Rd(2, 2)), lap_qr_default_tol<double>(c, A));
        release(c, A);
        release(c, R);
    }
    // Rank-deficient with ordering 7: R upper trapezoidal, dropped columns last in E. With
    // tolerance 0 a wide matrix drops the columns that find no rows left; with a small tolerance
    // the dependent columns go.
    struct Case {
        Dense<double> S;
        double tol;
        long rank;
        std::vector<long> dependent;  // one of these must be among the dropped columns
    };
    Dense<double> T(8, 5);
    for (long i = 0; i < 8; ++i) {
        T(i, 0) = 1;
        T(i, 1) = i;
        T(i, 2) = T(i, 0) + T(i, 1);
        T(i, 3) = (i * i) % 5 + 1;
        T(i, 4) = 0.5 * i;
    }
    std::vector<Case> cases{{random_dense<double>(3, 6, 1.0, 9), 0.0, 3, {}}, {T, 1e-10, 3, {0, 1, 2, 4}}};
    for (Case& k : cases) {
        const long n = k.S.n;
        lap_common<double> c;
        lap_sparse<double>* A = to_sparse(c, k.S);
        lap_sparse<double>* R = nullptr;
        long* E = nullptr;
        const long r = lap_qr_rfactor<double>(c, 7, k.S.m, A, &R, &E, k.tol);
        ASSERT_EQ(r, k.rank);
        ASSERT_NE(E, nullptr);
        const Dense<double> Rd = to_dense<double>(*R);
        for (long q = 0; q < r; ++q) EXPECT_NE(Rd(q, q), 0.0);
        for (long j = 0; j < n; ++j)
            for (long i = std::min(j + 1, r); i < k.S.m; ++i) EXPECT_EQ(Rd(i, j), 0.0) << i << "," << j;
        // The kept columns E(1:r) are independent: R(:, 1:r) has a nonzero diagonal (above); the
        // dropped ones reproduce A(:, E) = Q*R within the tolerance.
        if (!k.dependent.empty()) {
            long hits = 0;
            for (long t = r; t < n; ++t)
                hits += std::find(k.dependent.begin(), k.dependent.end(), E[t]) != k.dependent.end();
            EXPECT_EQ(hits, n - r);
        }
        check_factorize(k.S, 7, k.tol, 1e-9);
        release(c, A);
        release(c, R);
        lap_free<long>(c, E, n);
    }
}

TEST(LapQr, ArgumentErrors)
{
    lap_common<double> c;
    lap_sparse<double>*Q = reinterpret_cast<lap_sparse<double>*>(1), *R = Q;
    long* E = reinterpret_cast<long*>(1);
    EXPECT_EQ(lap_qr_factorize<double>(c, 7, 0, nullptr, &Q, &R, &E, -2.0), -1);
    EXPECT_EQ(c.status, LAP_INVALID);
    EXPECT_EQ(Q, nullptr);
    c.status = LAP_OUT_OF_MEMORY;
    EXPECT_EQ(lap_qr_factorize<double>(c, 7, 0, nullptr, &Q, &R, &E, -2.0), -1);
    EXPECT_EQ(c.status, LAP_OUT_OF_MEMORY);
    c.status = LAP_OK;
    Dense<cd> Sc = random_dense<cd>(4, 3, 1.0, 3);
    lap_sparse<double>* Ac = to_sparse(c, Sc);
    Q = R = reinterpret_cast<lap_sparse<double>*>(1);
    E = reinterpret_cast<long*>(1);
    EXPECT_EQ(lap_qr_factorize<double>(c, 7, 4, Ac, &Q, &R, &E, -2.0), -1);
    EXPECT_EQ(c.status, LAP_INVALID);
    EXPECT_EQ(Q, nullptr);
    EXPECT_EQ(R, nullptr);
    EXPECT_EQ(E, nullptr);
    release(c, Ac);
    Dense<double> S = random_dense<double>(4, 3, 1.0, 4);
    lap_sparse<double>* A = to_sparse(c, S);
    DenseMatrix<double> B;
    lap_allocate_dense(c, B, 5, 1, 5, 1);
    std::fill(B.x, B.x + 5, 1.0);
    c.status = LAP_OK;
    EXPECT_EQ(lap_qr_solve<double>(c, A, &B), nullptr);
    EXPECT_EQ(c.status, LAP_INVALID);
    // The Householder form needs all three of H, tau and hperm; given two, neither is set.
    lap_sparse<double>* H = reinterpret_cast<lap_sparse<double>*>(1);
    DenseMatrix<double>* tau = reinterpret_cast<DenseMatrix<double>*>(1);
    R = nullptr;
    EXPECT_EQ((lap_qr_driver<double>(c, 7, 4, -1, A, nullptr, nullptr, -2.0, nullptr, nullptr, &R, nullptr, &H, nullptr,
                                     &tau)),
              3);
    EXPECT_EQ(H, nullptr);
    EXPECT_EQ(tau, nullptr);
    EXPECT_NE(R, nullptr);
    release(c, R);
    // Without entries there is no reflector: H is m x 0, tau 1 x 0, hperm a permutation.
    {
        Dense<double> Z(3, 2);
        lap_sparse<double>* A0 = to_sparse(c, Z);
        long *E0 = nullptr, *hperm = nullptr;
        EXPECT_EQ(lap_qr_householder<double>(c, 7, 3, A0, &R, &E0, &H, -2.0, &hperm, &tau), 0);
        ASSERT_NE(H, nullptr);
        EXPECT_EQ(H->nrow, 3u);
        EXPECT_EQ(H->ncol, 0u);
        EXPECT_EQ(tau->ncol, 0u);
        std::vector<long> seen(hperm, hperm + 3);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<long>{0, 1, 2}));
        release(c, H);
        release(c, R);
        release(c, A0);
        lap_free_dense(c, *tau);
        delete tau;
        if (E0) lap_free<long>(c, E0, 2);
        lap_free<long>(c, hperm, 3);
    }
    lap_free_dense(c, B);
    release(c, A);
}

TEST(LapQr, Singletons)
{
    struct Case {
        const char* what;
        long m, n;
        std::vector<std::vector<double>> cols;  // (row, value) pairs per column
        double tol;
        long singleton_cols, singleton_rows;
    } cases[] = {
        {"two single-entry columns in one row", 3, 3, {{1, 2.0}, {1, 3.0}, {0, 1.0, 2, 1.0}}, 0.0, 2, 1},
        {"entry at the tolerance is not a singleton", 3, 2, {{0, 0.5}, {0, 1.0, 1, 1.0, 2, 1.0}}, 0.5, 0, 0},
        {"entry above the tolerance", 3, 2, {{0, 0.6}, {0, 1.0, 1, 1.0, 2, 1.0}}, 0.5, 1, 1},
        {"no rows", 0, 3, {{}, {}, {}}, 0.0, 3, 0},
    };
    for (const Case& k : cases) {
        Dense<double> S(k.m, k.n);
        for (long j = 0; j < k.n; ++j)
            for (std::size_t t = 0; t + 1 < k.cols[j].size(); t += 2) S(long(k.cols[j][t]), j) = k.cols[j][t + 1];
        lap_common<double> c;
        lap_sparse<double>* A = to_sparse(c, S);
        auto F = lap_qr_factor<double>(c, 7, 0, false, *A, 0, nullptr, k.tol, nullptr, nullptr);
        EXPECT_EQ(F->n_singleton_cols, k.singleton_cols) << k.what;
        EXPECT_EQ(F->n_singleton_rows, k.singleton_rows) << k.what;
        if (k.m == 0) {
            EXPECT_EQ(F->rank, 0);
        }
        release(c, A);
        // A dropped column leaves a residual of its norm; check the exact cases.
        if (k.m > 0 && k.tol == 0) check_factorize(S, 7, k.tol);
    }
}

TEST(LapQr, DenseRightHandSideKeepsNanDropsZeros)
{
    // Row 3 is a singleton row (column 1 has its only entry there): its C row is B's row.
    Dense<double> S(4, 2);
    S(0, 0) = 1;
    S(1, 0) = 2;
    S(2, 0) = 3;
    S(3, 1) = 5;
    lap_common<double> c;
    lap_sparse<double>* A = to_sparse(c, S);
    DenseMatrix<double> B;
    lap_allocate_dense(c, B, 4, 2, 4, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double b[] = {1, 0, 0, nan, 0, 0, 0, 0};
    std::copy(b, b + 8, B.x);
    lap_sparse<double>* C = nullptr;
    ASSERT_GE((lap_qr_driver<double>(c, 7, 4, 0, A, nullptr, &B, -2.0, &C, nullptr, nullptr, nullptr)), 0);
    const Dense<double> Cd = to_dense<double>(*C);
    long nans = 0;
    for (double v : Cd.a) nans += std::isnan(v);
    EXPECT_EQ(nans, 1);
    // Column 0: the NaN of the singleton row, and B(0,0) rotated over the three rows of column 0.
    EXPECT_EQ(C->p[1] - C->p[0], 4);
    EXPECT_TRUE(std::isnan(Cd(0, 0)));
    EXPECT_EQ(C->p[2] - C->p[1], 0);  // the zero column stores nothing
    release(c, C);
    release(c, A);
    lap_free_dense(c, B);
}

TEST(LapQr, LeastSquaresAndBlockedSolve)
{
    for (bool complex : {false, true}) {
        const long m = 50, n = 20, nb = 5;
        lap_common<double> c;
        auto run = [&](auto tag) {
            using T = decltype(tag);
            Dense<T> S = random_dense<T>(m, n, 0.15, 21);
            for (long j = 0; j < n; ++j) S(j, j) += T(3);
            Dense<T> Bd = random_dense<T>(m, nb, 1.0, 22);
            lap_sparse<double>* A = to_sparse(c, S);
            DenseMatrix<double> B;
            lap_allocate_dense(c, B, m, nb, m, lap_qr_type<T>());
            std::copy(Bd.a.begin(), Bd.a.end(), reinterpret_cast<T*>(B.x));
            DenseMatrix<double>* X = lap_qr_solve<T>(c, A, &B);
            ASSERT_NE(X, nullptr);
            Dense<T> Xd(n, nb);
            std::copy(reinterpret_cast<T*>(X->x), reinterpret_cast<T*>(X->x) + n * nb, Xd.a.begin());
            Dense<T> res = mul(S, Xd);
            for (std::size_t t = 0; t < res.a.size(); ++t) res.a[t] -= Bd.a[t];
            Dense<T> normal = mul(S, res, true);
            EXPECT_LT(fro(normal), 1e-10 * fro(S) * fro(Bd));
            // One column at a time gives the same X.
            for (long j = 0; j < nb; ++j) {
                DenseMatrix<double> b1;
                lap_allocate_dense(c, b1, m, 1, m, lap_qr_type<T>());
                std::copy(Bd.a.begin() + j * m, Bd.a.begin() + (j + 1) * m, reinterpret_cast<T*>(b1.x));
                DenseMatrix<double>* x1 = lap_qr_solve<T>(c, A, &b1);
                ASSERT_NE(x1, nullptr);
                for (long i = 0; i < n; ++i) EXPECT_NEAR(std::abs(reinterpret_cast<T*>(x1->x)[i] - Xd(i, j)), 0, 1e-13);
                lap_free_dense(c, b1);
                lap_free_dense(c, *x1);
                delete x1;
            }
            lap_free_dense(c, B);
            lap_free_dense(c, *X);
            delete X;
            release(c, A);
        };
        if (complex) run(cd{});
        else run(double{});
    }
}

// With dropped columns X is the basic solution: R(1:r,piv) * X(E(piv)) = C(1:r) with C = Q'*B of
// the same factorization, piv the pivot column of each row, and X = 0 on the other columns. A
// dropped pivot inside a front leaves a gap in that front's pivot rows, which the solve and R's
// columns must both read past; with the columns kept in place (ordering 0) the dropped ones stay
// among the live ones in R.
TEST(LapQr, RankDeficientLeastSquaresIsTheBasicSolution)
{
    struct Case {
        long m, n;
        double density;
        unsigned seed;
        long dup;
    } cases[] = {{40, 30, 0.15, 3, 4}, {80, 40, 0.05, 5, 2}, {60, 24, 0.3, 8, 6}, {30, 30, 0.5, 9, 3}};
    bool gap_seen = false;
    for (int ordering : {7, 0}) {
        for (const Case& k : cases) {
            Dense<double> S = random_dense<double>(k.m, k.n, k.density, k.seed);
            // Copies of earlier columns: last with the fill-reducing order, among the others with
            // the columns in place.
            for (long d = 0; d < k.dup; ++d) {
                const long from = ordering == 0 ? 2 * d : d, to = ordering == 0 ? 2 * d + 1 : k.n - 1 - d;
                for (long i = 0; i < k.m; ++i) S(i, to) = S(i, from) * 2.0;
            }
            Dense<double> Bd = random_dense<double>(k.m, 2, 1.0, k.seed + 100);
            lap_common<double> c;
            lap_sparse<double>* A = to_sparse(c, S);
            {
                auto F = lap_qr_factor<double>(c, ordering, 0, false, *A, 0, nullptr, -2.0, nullptr, nullptr);
                for (const QrRowBlock<double>& B : F->r_blocks)
                    for (long l = 0; l < B.live; ++l) gap_seen = gap_seen || B.diag[std::size_t(l)] != B.diag[0] + l;
            }
            DenseMatrix<double> B;
            lap_allocate_dense(c, B, k.m, 2, k.m, 1);
            std::copy(Bd.a.begin(), Bd.a.end(), B.x);
            DenseMatrix<double>* X = lap_qr_solve_ordered<double>(c, ordering, A, &B, -2.0);
            DenseMatrix<double>* C = nullptr;
            lap_sparse<double>* R = nullptr;
            long* E = nullptr;
            const long r = lap_qr_qtb<double>(c, ordering, 0, A, &B, &C, &R, -2.0, &E);
            ASSERT_TRUE(X && C && R) << "ordering " << ordering;
            ASSERT_EQ(E == nullptr, ordering == 0);
            ASSERT_LT(r, k.n);
            const Dense<double> Rd = to_dense<double>(*R);
            auto col = [&](long t) { return E ? E[t] : t; };
            std::vector<long> piv(std::size_t(r), -1);
            std::vector<char> live(std::size_t(k.n), 0);
            for (long i = 0; i < r; ++i) {
                for (long t = 0; t < k.n && piv[std::size_t(i)] < 0; ++t)
                    if (Rd(i, t) != 0.0) piv[std::size_t(i)] = t;
                ASSERT_GE(piv[std::size_t(i)], 0);
                live[std::size_t(piv[std::size_t(i)])] = 1;
            }
            const std::string what =
                std::to_string(k.m) + "x" + std::to_string(k.n) + " ordering " + std::to_string(ordering);
            for (long j = 0; j < 2; ++j) {
                const double* x = X->x + j * k.n;
                for (long t = 0; t < k.n; ++t)
                    if (!live[std::size_t(t)]) {
                        EXPECT_EQ(x[col(t)], 0.0) << what;
                    }
                double res = 0, scale = 0;
                for (long i = 0; i < r; ++i) {
                    double s = -C->x[i + j * long(C->d)];
                    for (long t : piv) s += Rd(i, t) * x[col(t)];
                    res = std::max(res, std::abs(s));
                    scale = std::max(scale, std::abs(C->x[i + j * long(C->d)]));
                }
                EXPECT_LT(res, 1e-10 * std::max(scale, 1.0)) << what << " column " << j;
            }
            if (E) lap_free<long>(c, E, std::uint64_t(k.n + 2));
            lap_free_dense(c, *C);
            delete C;
            lap_free_dense(c, *X);
            delete X;
            release(c, R);
            lap_free_dense(c, B);
            release(c, A);
        }
    }
    EXPECT_TRUE(gap_seen) << "no case drops a pivot inside a front";
}

// R written into its columns as the fronts finish equals R read out of the fronts' row blocks,
// entry for entry and bit for bit, dropped columns and dead singletons included.
template <class T> void expect_in_place_r_equals_row_blocks(const Dense<T>& S, int ordering, double tol, const char* what)
{
    lap_common<double> c;
    lap_sparse<double>* A = to_sparse(c, S);
    auto blocks = lap_qr_factor<T>(c, ordering, 0, false, *A, 0, nullptr, tol, nullptr, nullptr);
    auto direct = lap_qr_factor<T>(c, ordering, 0, false, *A, 0, nullptr, tol, nullptr, nullptr, true);
    ASSERT_TRUE(direct->r_csc.m) << what;
    EXPECT_TRUE(direct->r_blocks.empty()) << what;
    const long n = S.n;
    std::vector<long> pos(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) pos[std::size_t(blocks->column_order[std::size_t(k)])] = k;
    struct Entry {
        long col, row;
        T v;
    };
    // R's entries as the row blocks hold them, by column.
    auto entries_of = [&](const QrFactorization<T>& F) {
        std::vector<Entry> want;
        for (long k = 0; k + 1 < long(F.r_ptr.size()); ++k)
            for (long t = F.r_ptr[std::size_t(k)]; t < F.r_ptr[std::size_t(k) + 1]; ++t)
                want.push_back({pos[F.r_col[std::size_t(t)]], k, F.r_val[std::size_t(t)]});
        for (const QrRowBlock<T>& B : F.r_blocks)
            for (long l = 0, at = 0; l < B.live; at += B.row_size(l), ++l) {
                const long d = B.diag[std::size_t(l)];
                for (long t = 0; t < B.row_size(l); ++t) {
                    const T v = B.vals[std::size_t(at + t)];
                    if (v != T(0) || t == 0) want.push_back({pos[B.cols[std::size_t(d + t)]], B.row0 + l, v});
                }
            }
        std::stable_sort(want.begin(), want.end(), [](const Entry& a, const Entry& b) { return a.col < b.col; });
        return want;
    };
    auto expect_r = [&](const lap_sparse<double>& R, const std::vector<Entry>& want, const std::string& how) {
        ASSERT_EQ(long(R.ncol), n) << how;
        ASSERT_EQ(R.p[n], long(want.size())) << how;
        EXPECT_EQ(long(R.nzmax), std::max(R.p[n], 1L)) << how;
        const T* x = reinterpret_cast<const T*>(R.x);
        for (long j = 0, q = 0; j < n; ++j) {
            ASSERT_EQ(R.p[j], q) << how << ": column " << j;
            for (; q < long(want.size()) && want[std::size_t(q)].col == j; ++q) {
                EXPECT_EQ(R.i[q], want[std::size_t(q)].row) << how << ": column " << j;
                EXPECT_EQ(std::memcmp(&x[q], &want[std::size_t(q)].v, sizeof(T)), 0) << how << ": column " << j;
            }
        }
    };
    expect_r(*direct->r_csc.m, entries_of(*blocks), what);
    blocks.reset();
    direct.reset();
    // A solve that asks for R too reads it out of the row blocks of the factorization with b.
    {
        const std::vector<T> b(std::size_t(S.m), T(1.0));
        auto with_b = lap_qr_factor<T>(c, ordering, 1, false, *A, S.m, nullptr, tol, nullptr,
                                       reinterpret_cast<const double*>(b.data()));
        DenseMatrix<double> B;
        lap_allocate_dense(c, B, std::uint64_t(S.m), 1, std::uint64_t(S.m), lap_qr_type<T>());
        std::copy(b.begin(), b.end(), reinterpret_cast<T*>(B.x));
        lap_sparse<double>* R = nullptr;
        DenseMatrix<double>* X = nullptr;
        ASSERT_GE((lap_qr_driver<T>(c, ordering, 0, 2, A, nullptr, &B, tol, nullptr, &X, &R, nullptr)), 0) << what;
        expect_r(*R, entries_of(*with_b), std::string(what) + ", solve");
        lap_free_dense(c, *X);
        delete X;
        release(c, R);
        lap_free_dense(c, B);
    }
    release(c, A);
}

TEST(LapQr, RInPlaceEqualsTheRowBlocks)
{
    struct Case {
        const char* what;
        long m, n;
        double density;
        unsigned seed;
        long dup;        // last columns copies of the first ones: dropped inside fronts
        bool singletons; // a singleton column, a dead one sharing its row, an empty column
        int ordering;
        double tol;
    } cases[] = {
        {"tall, full rank", 120, 60, 0.08, 21, 0, false, 7, -2.0},
        {"dropped front columns", 90, 50, 0.12, 22, 4, false, 7, -2.0},
        {"dead singletons and dropped columns", 80, 40, 0.15, 23, 3, true, 7, -2.0},
        {"tolerance 0, dependent columns", 70, 45, 0.2, 24, 5, true, 7, 0.0},
        {"columns kept in place, dropped ones stay", 60, 30, 0.2, 25, 3, false, 0, -2.0},
        {"wide", 30, 60, 0.2, 26, 2, true, 7, -2.0},
        {"large tolerance drops most pivots", 50, 30, 0.3, 27, 0, true, 7, 0.5},
    };
    for (const Case& k : cases) {
        auto build = [&](auto tag) {
            using T = decltype(tag);
            Dense<T> S = random_dense<T>(k.m, k.n, k.density, k.seed);
            for (long d = 0; d < k.dup; ++d)
                for (long i = 0; i < k.m; ++i) S(i, k.n - 1 - d) = S(i, d) * T(2.0);
            if (k.singletons) {
                for (long i = 0; i < k.m; ++i) S(i, 1) = S(i, 2) = S(i, 3) = T(0);
                S(4, 1) = T(3.0);
                S(4, 2) = T(-1.5);
                S(4, 5) = T(0.25);
            }
            return S;
        };
        expect_in_place_r_equals_row_blocks<double>(build(0.0), k.ordering, k.tol, k.what);
        expect_in_place_r_equals_row_blocks<cd>(build(cd()), k.ordering, k.tol, k.what);
    }
}

// The 5-point Laplacian of a k x k grid stacked on the identity: its fronts are large, wider
// than tall and on a staircase, so they take the blocked panels, with B's columns beside them.
Dense<double> grid_laplacian_on_identity(long k)
{
    const long n = k * k;
    Dense<double> S(2 * n, n);
    for (long v = 0; v < n; ++v) {
        const long r = v % k, s = v / k;
        S(v, v) = 4;
        if (r > 0) S(v - 1, v) = -1;
        if (r + 1 < k) S(v + 1, v) = -1;
        if (s > 0) S(v - k, v) = -1;
        if (s + 1 < k) S(v + k, v) = -1;
        S(n + v, v) = 1;
    }
    return S;
}

// Least squares on large blocked fronts with one and with three right-hand sides, also with
// copied columns, whose fronts drop pivots after the staircase pass and are factored again
// whole: X satisfies the normal equations either way.
TEST(LapQr, StackedGridLaplacian)
{
    const long k = 40;
    const Dense<double> S = grid_laplacian_on_identity(k);
    const long m = S.m, n = S.n;
    const Dense<double> D = [&] {
        Dense<double> d = S;
        for (long j : {n / 2, n / 2 + 1, n - 3, n - 1})
            for (long i = 0; i < m; ++i) d(i, j) = d(i, j - k);
        return d;
    }();
    lap_common<double> c;
    for (const Dense<double>* M : {&S, &D}) {
        lap_sparse<double>* A = to_sparse(c, *M);
        for (long nb : {1L, 3L}) {
            for (int ordering : {7, 0}) {
                const std::string what = std::string(M == &S ? "full rank" : "copied columns") + ", " +
                                         std::to_string(nb) + " columns, ordering " + std::to_string(ordering);
                const Dense<double> Bd = random_dense<double>(m, nb, 1.0, unsigned(30 + nb));
                DenseMatrix<double> B;
                lap_allocate_dense(c, B, m, nb, m, 1);
                std::copy(Bd.a.begin(), Bd.a.end(), B.x);
                DenseMatrix<double>* X = lap_qr_solve_ordered<double>(c, ordering, A, &B, -2.0);
                ASSERT_NE(X, nullptr) << what;
                Dense<double> Xd(n, nb);
                std::copy(X->x, X->x + n * nb, Xd.a.begin());
                Dense<double> res = mul(*M, Xd);
                for (std::size_t t = 0; t < res.a.size(); ++t) res.a[t] -= Bd.a[t];
                EXPECT_LT(fro(mul(*M, res, true)), 1e-10 * fro(*M) * fro(Bd)) << what;
                lap_free_dense(c, B);
                lap_free_dense(c, *X);
                delete X;
            }
        }
        lap_sparse<double>* R = nullptr;
        EXPECT_EQ(lap_qr_rfactor<double>(c, 7, 0, A, &R, nullptr, -2.0), M == &S ? n : n - 4);
        release(c, R);
        release(c, A);
    }
}

TEST(LapQr, FrontSizeBeyondBlasLimitRaises)
{
    // No real front gets that large here; the guard itself is what the fronts call.
    lap_common<double> c;
    EXPECT_THROW(qr_detail::fit32(c, 1L << 33), std::runtime_error);
    EXPECT_EQ(c.status, LAP_TOO_LARGE);
}

}  // namespace
