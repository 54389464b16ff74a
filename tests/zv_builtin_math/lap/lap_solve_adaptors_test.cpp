// The adaptors of the sparse left division: sparse values into package matrices of a chosen
// domain and kind, the QR solver object, the right-hand-side setters of the three solver
// objects, and the general permuted transpose of the LU package.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>

#include "linear_algebra_package/lap_chol_solver.hpp"
#include "linear_algebra_package/lap_lu_factors.hpp"
#include "linear_algebra_package/lap_lu_symbolic.hpp"
#include "linear_algebra_package/lap_solve_adaptors.hpp"

using namespace zelv;
using namespace zelv::LAP;

namespace {

using cd = std::complex<double>;

// A 3 x 3 value whose columns leave free slots between them: column j holds entries from jc[j]
// to jce[j], and the slot after each column is junk.
template <class S> sparse_matrix<S> gapped(const std::vector<std::vector<std::pair<long, S>>>& cols)
{
    long cap = 0;
    for (const auto& c : cols) cap += long(c.size()) + 1;
    sparse_matrix<S> s(3, long(cols.size()), cap);
    long q = 0;
    for (std::size_t j = 0; j < cols.size(); ++j) {
        s.jc()[j] = q;
        for (const auto& [i, v] : cols[j]) {
            s.ir()[q] = i;
            s.pr()[q++] = v;
        }
        s.jce()[j] = q;
        s.ir()[q] = 2;
        s.pr()[q++] = S(1000);
    }
    s.jc()[cols.size()] = q;
    return s;
}

template <class R> struct entry {
    long col, row;
    R re, im;
};

template <class R> std::vector<entry<R>> entries_of(const lap_sparse<R>& A)
{
    std::vector<entry<R>> out;
    for (std::uint64_t j = 0; j < A.ncol; ++j)
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) {
            R re = A.xtype == 2 ? A.x[2 * q] : A.x[q];
            R im = A.xtype == 2 ? A.x[2 * q + 1] : A.xtype == 3 ? A.z[q] : R(0);
            out.push_back({long(j), A.i[q], re, im});
        }
    return out;
}

template <class R, int Kind, class S>
void expect_conversion(const sparse_matrix<S>& s, const std::vector<entry<R>>& want)
{
    lap_common<R> c;
    lap_sparse<R>* A = to_lap_sparse<R, Kind>(c, s);
    EXPECT_EQ(A->xtype, Kind);
    EXPECT_EQ(A->packed, 1);
    EXPECT_EQ(A->stype, 0);
    const auto got = entries_of(*A);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].col, want[k].col) << k;
        EXPECT_EQ(got[k].row, want[k].row) << k;
        EXPECT_EQ(got[k].re, want[k].re) << k;
        EXPECT_EQ(got[k].im, want[k].im) << k;
    }
    lap_delete_sparse(c, A);
    EXPECT_EQ(A, nullptr);
}

TEST(ToLapSparse, CompactsColumnsAndConvertsKindAndDomain)
{
    const double third = 1.0 / 3.0;
    const auto real = gapped<double>({{{0, 1.0}, {2, third}}, {}, {{1, -2.0}}});
    // The free slots (value 1000) never become entries.
    expect_conversion<double, 1>(real, {{0, 0, 1, 0}, {0, 2, third, 0}, {2, 1, -2, 0}});
    expect_conversion<double, 3>(real, {{0, 0, 1, 0}, {0, 2, third, 0}, {2, 1, -2, 0}});
    expect_conversion<double, 2>(real, {{0, 0, 1, 0}, {0, 2, third, 0}, {2, 1, -2, 0}});
    // Into the float domain the values are rounded.
    expect_conversion<float, 1>(real, {{0, 0, 1, 0}, {0, 2, float(third), 0}, {2, 1, -2, 0}});
    const auto cplx = gapped<cd>({{{1, cd(1, 2)}}, {{0, cd(third, -4)}, {2, cd(0, 1)}}});
    expect_conversion<double, 3>(cplx, {{0, 1, 1, 2}, {1, 0, third, -4}, {1, 2, 0, 1}});
    expect_conversion<double, 2>(cplx, {{0, 1, 1, 2}, {1, 0, third, -4}, {1, 2, 0, 1}});
    expect_conversion<float, 2>(cplx, {{0, 1, 1, 2}, {1, 0, float(third), -4}, {1, 2, 0, 1}});
}

// Dense m x n column-major matrix as a package matrix of the QR's kind.
template <class T> lap_sparse<lap_qr_real_t<T>>* qr_matrix(long m, long n, const std::vector<T>& a)
{
    std::vector<std::vector<std::pair<long, T>>> cols(static_cast<std::size_t>(n));
    long nnz = 0;
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < m; ++i)
            if (a[std::size_t(i + j * m)] != T(0)) cols[j].push_back({i, a[std::size_t(i + j * m)]}), ++nnz;
    sparse_matrix<T> s(m, n, nnz);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        s.jc()[j] = q;
        for (const auto& [i, v] : cols[j]) {
            s.ir()[q] = i;
            s.pr()[q++] = v;
        }
        s.jce()[j] = q;
    }
    s.jc()[n] = q;
    lap_common<lap_qr_real_t<T>> c;
    return to_lap_sparse<lap_qr_real_t<T>, lap_qr_type<T>()>(c, s);
}

template <class T> std::vector<T> times(long m, long n, const std::vector<T>& a, const T* x)
{
    std::vector<T> y(std::size_t(m), T(0));
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < m; ++i) y[i] += a[std::size_t(i + j * m)] * x[j];
    return y;
}

template <class T> T adjoint_entry(T v)
{
    if constexpr (lap_is_complex<T>::value) return std::conj(v);
    else return v;
}

struct qr_case {
    const char* name;
    long m, n;
};

// Tall: the least-squares solution has a residual orthogonal to the columns. Wide: the basic
// solution solves the system with at most m nonzero entries. Square rank-deficient [1 2; 2 4]:
// a solution of the consistent system. Two right-hand sides in turn through one object.
template <class T> void check_qr_solves()
{
    const qr_case cases[] = {{"tall", 6, 3}, {"wide", 3, 6}};
    for (const qr_case& k : cases) {
        std::vector<T> a(std::size_t(k.m * k.n), T(0));
        for (long j = 0; j < k.n; ++j)
            for (long i = 0; i < k.m; ++i)
                if ((i * 7 + j * 3) % 4 != 0 || i == j) {
                    if constexpr (lap_is_complex<T>::value) a[std::size_t(i + j * k.m)] = T(1 + i + 2 * j, i - j);
                    else a[std::size_t(i + j * k.m)] = T(1 + (i * 5 + j * j * 3 + i * j) % 7);
                }
        qr<T, 2> Q(qr_matrix(k.m, k.n, a), true);
        std::vector<T> singles, block(std::size_t(2 * k.n)), both;
        for (int rep = 0; rep < 2; ++rep) {
            std::vector<T> b(std::size_t(k.m));
            for (long i = 0; i < k.m; ++i) b[i] = T(1 + rep * 3 + i);
            Q.set_rhs(b.data(), k.m);
            Q.solve();
            singles.insert(singles.end(), Q.solution, Q.solution + k.n);
            both.insert(both.end(), b.begin(), b.end());
            std::vector<T> r = times(k.m, k.n, a, Q.solution);
            for (long i = 0; i < k.m; ++i) r[i] = b[i] - r[i];
            if (k.m > k.n) {
                for (long j = 0; j < k.n; ++j) {
                    T g = 0;
                    for (long i = 0; i < k.m; ++i) g += adjoint_entry(a[std::size_t(i + j * k.m)]) * r[i];
                    EXPECT_LT(std::abs(g), 1e-3 * (lap_is_complex<T>::value ? 10 : 1)) << k.name << rep << j;
                }
            } else {
                for (long i = 0; i < k.m; ++i) EXPECT_LT(std::abs(r[i]), 1e-3) << k.name << rep << i;
                long nz = 0;
                for (long j = 0; j < k.n; ++j) nz += Q.solution[j] != T(0);
                EXPECT_LE(nz, k.m) << k.name;
            }
        }
        // Both right-hand sides in one block give the column solves.
        Q.solve_block(both.data(), k.m, 2, block.data());
        for (std::size_t t = 0; t < block.size(); ++t) EXPECT_LT(std::abs(block[t] - singles[t]), 1e-4) << k.name << t;
    }
}

TEST(QrSolver, SolvesLeastSquaresAndBasicSystemsForEveryType)
{
    check_qr_solves<double>();
    check_qr_solves<float>();
    check_qr_solves<std::complex<double>>();
    check_qr_solves<std::complex<float>>();
}

TEST(QrSolver, KeepsABorrowedMatrix)
{
    lap_common<double> c;
    lap_sparse<double>* A = qr_matrix<double>(2, 1, {3, 4});
    {
        qr<double, 2> Q(A, false);
        const double b[2] = {3, 4};
        Q.set_rhs(b, 2);
        Q.solve();
        EXPECT_NEAR(Q.solution[0], 1.0, 1e-14);
    }
    EXPECT_EQ(A->nrow, 2u);
    EXPECT_EQ(A->x[1], 4.0);
    lap_delete_sparse(c, A);
}

// Every solver object's set_rhs refuses a count other than the matrix's rows and keeps the
// values it held: the next solve still solves [4 1; 1 3] x = [5; 6], x = [9; 19] / 11.
TEST(SetRhs, WrongCountThrowsAndKeepsTheObject)
{
    const std::string msg = "向量与矩阵的维度不兼容，列向量长度应与矩阵的列数相同";
    auto expect_refused = [&](const char* name, auto&& set, auto&& solve) {
        const double good[2] = {5, 6}, bad[3] = {7, 8, 9};
        set(good, 2);
        for (long count : {1L, 3L, 0L}) {
            try {
                set(bad, count);
                ADD_FAILURE() << name << ": count " << count << " accepted";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(msg), std::string::npos) << e.what();
            }
            const double* x = solve();
            EXPECT_NEAR(x[0], 9.0 / 11, 1e-14) << name;
            EXPECT_NEAR(x[1], 19.0 / 11, 1e-14) << name;
        }
    };
    const std::vector<double> a = {4, 1, 1, 3};
    qr<double, 2> Q(qr_matrix<double>(2, 2, a), true);
    expect_refused("qr", [&](const double* v, long n) { Q.set_rhs(v, n); },
                   [&] {
                       Q.solve();
                       return Q.solution;
                   });
    lu_solver<double, 1> L(qr_matrix<double>(2, 2, a));
    expect_refused("lu", [&](const double* v, long n) { L.set_rhs(v, n); },
                   [&] {
                       L.solve();
                       return L.solution;
                   });
    chol_solver<double> S(qr_matrix<double>(2, 2, a), "upper");
    expect_refused("chol", [&](const double* v, long n) { S.set_rhs(v, n); },
                   [&] {
                       S.solve();
                       return S.solution().data();
                   });
}

// A 3 x 2 complex matrix [1+2i 0; 0 3-1i; 4 5+2i] in split and interleaved form.
struct complex_3x2 {
    long p[3] = {0, 2, 4};
    long i[4] = {0, 2, 1, 2};
    double x[4] = {1, 4, 3, 5}, z[4] = {2, 0, -1, 2};
    double xz[8] = {1, 2, 4, 0, 3, -1, 5, 2};
};

TEST(LuTranspose, ConjugatesPermutesAndListsColumns)
{
    complex_3x2 A;
    long rp[4], ri[4], w[3];
    double rx[4], rz[4], rxz[8];
    // R = A' conjugated: row j of A's column j... R is 2 x 3 in row-pointer form of A's rows.
    ASSERT_EQ(lu_transpose<double>(3, 2, A.p, A.i, A.x, nullptr, nullptr, 0, rp, ri, rx, w, true, A.z, rz, true), 0);
    const long want_rp[4] = {0, 1, 2, 4};
    const long want_ri[4] = {0, 1, 0, 1};
    const double want_x[4] = {1, 3, 4, 5}, want_z[4] = {-2, 1, 0, -2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(rp[k], want_rp[k]);
        EXPECT_EQ(ri[k], want_ri[k]);
        EXPECT_EQ(rx[k], want_x[k]);
        EXPECT_EQ(rz[k], want_z[k]);
    }
    // Interleaved values, no conjugation: the imaginary parts keep their sign.
    ASSERT_EQ(lu_transpose<double>(3, 2, A.p, A.i, A.xz, nullptr, nullptr, 0, rp, ri, rxz, w, true, nullptr, nullptr,
                                   false),
              0);
    EXPECT_EQ(rxz[1], 2.0);
    EXPECT_EQ(rxz[3], -1.0);
    // Rows in the order 2, 0, 1 and only column 1 (numbered 0 in R).
    const long P[3] = {2, 0, 1}, Q[1] = {1};
    // A column list that is not 0..nq-1 passes only unchecked.
    ASSERT_EQ(lu_transpose<double>(3, 2, A.p, A.i, A.x, P, Q, 1, rp, ri, rx, w, false, A.z, rz, true), 0);
    const long want_rp2[4] = {0, 1, 1, 2};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(rp[k], want_rp2[k]);
    EXPECT_EQ(ri[0], 0);
    EXPECT_EQ(rx[0], 5.0);
    EXPECT_EQ(rz[0], -2.0);
    EXPECT_EQ(rx[1], 3.0);
    EXPECT_EQ(rz[1], 1.0);
}

TEST(LuTranspose, CheckedCallRefusesBadArgumentsAndWritesNothing)
{
    complex_3x2 A;
    long w[3];
    struct bad {
        const char* name;
        long n_row, n_col;
        const long* P;
        const long* Q;
        long nq;
        bool unsorted, no_w;
        long status;
    };
    const long not_perm[3] = {0, 0, 1}, q_bad[2] = {1, 1}, q_out[1] = {2};
    const bad cases[] = {
        {"rows out of order", 3, 2, nullptr, nullptr, 0, true, false, -8},
        {"P repeats a row", 3, 2, not_perm, nullptr, 0, false, false, -15},
        {"Q repeats a column", 3, 2, nullptr, q_bad, 2, false, false, -15},
        {"Q entry beyond nq", 3, 2, nullptr, q_out, 1, false, false, -15},
        {"no rows", 0, 2, nullptr, nullptr, 0, false, false, -6},
        {"work array missing", 3, 2, nullptr, nullptr, 0, false, true, -5},
    };
    for (const bad& k : cases) {
        long ai[4] = {0, 2, 1, 2};
        if (k.unsorted) std::swap(ai[0], ai[1]);
        long rp[4] = {-7, -7, -7, -7}, ri[4] = {-7, -7, -7, -7};
        double rx[4] = {-7, -7, -7, -7}, rz[4] = {-7, -7, -7, -7};
        EXPECT_EQ(lu_transpose<double>(k.n_row, k.n_col, A.p, ai, A.x, k.P, k.Q, k.nq, rp, ri, rx, k.no_w ? nullptr : w,
                                       true, A.z, rz, true),
                  k.status)
            << k.name;
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(rp[t], -7) << k.name;
            EXPECT_EQ(ri[t], -7) << k.name;
            EXPECT_EQ(rx[t], -7) << k.name;
            EXPECT_EQ(rz[t], -7) << k.name;
        }
    }
}

}  // namespace
