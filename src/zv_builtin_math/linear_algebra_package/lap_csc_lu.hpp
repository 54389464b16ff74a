#pragma once
// Left-looking sparse LU with threshold partial pivoting: P*A(:,q) = L*U, one reach-based
// triangular solve per column. A column without a nonzero candidate takes the lowest
// unpivoted row as a zero pivot (U(k,k) = 0, unit column in L) and the factorization goes on.
#include <cmath>
#include <complex>
#include <emmintrin.h>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "lap_csc_solve.hpp"
#include "lap_csc_symbolic.hpp"

namespace zelv::LAP {

template <class T> struct CscNumeric {
    CscMatrix<T>* L = nullptr;
    CscMatrix<T>* U = nullptr;
    long* pinv = nullptr;
};

template <class T> void lap_free_numeric(CscNumeric<T>* N)
{
    if (!N) return;
    delete N->L;
    delete N->U;
    delete[] N->pinv;
    delete N;
}

// Pivot magnitude, compared in double.
template <class T> inline double lap_pivot_magnitude(const T& v)
{
    if constexpr (lap_is_complex<T>::value) return static_cast<double>(std::abs(v));
    else return static_cast<double>(std::fabs(v));
}

template <class T> inline bool lap_is_nan(const T& v)
{
    if constexpr (lap_is_complex<T>::value) return std::isnan(v.real()) || std::isnan(v.imag());
    else return std::isnan(v);
}

// L x = A(:,col) over the reach of that column, as CscMatrix::sparse_triangular_solve with the
// lower L and pinv computes it (same search order, same order of updates), with the visited
// nodes marked in seen (cleared again on return) instead of in L's column pointers.
template <class T>
long lap_lu_column_solve(const CscMatrix<T>& L, const CscMatrix<T>& A, long col, long* xi, T* v, const long* pinv,
                         unsigned char* seen)
{
    const long n = L.n;
    const long* Lp = L.p;
    const long* Li = L.i;
    const T* Lx = L.x;
    long* pstack = xi + n;
    long top = n;
    for (long a = A.p[col]; a < A.p[col + 1]; ++a) {
        if (seen[A.i[a]]) continue;
        long head = 0;
        xi[0] = A.i[a];
        while (head >= 0) {
            const long j = xi[head];
            const long c = pinv[j];
            if (!seen[j]) {
                seen[j] = 1;
                pstack[head] = c < 0 ? 0 : Lp[c];
            }
            const long end = c < 0 ? 0 : Lp[c + 1];
            long q = pstack[head];
            while (q < end && seen[Li[q]]) ++q;
            if (q < end) {
                pstack[head] = q;
                xi[++head] = Li[q];
            } else {
                --head;
                xi[--top] = j;
            }
        }
    }
    for (long px = top; px < n; ++px) {
        seen[xi[px]] = 0;
        v[xi[px]] = T(0);
    }
    for (long a = A.p[col]; a < A.p[col + 1]; ++a) v[A.i[a]] = A.x[a];
    for (long px = top; px < n; ++px) {
        const long j = xi[px];
        const long J = pinv[j];
        if (J < 0) continue;
        v[j] /= Lx[Lp[J]];
        const T xj = v[j];
        const long last = Lp[J + 1];
        long q = Lp[J] + 1;
        // The rows of one column differ: two updates at a time change nothing.
        if constexpr (std::is_same_v<T, double>) {
            const __m128d s = _mm_set1_pd(xj);
            for (; q + 1 < last; q += 2) {
                const long r0 = Li[q], r1 = Li[q + 1];
                const __m128d u = _mm_sub_pd(_mm_loadh_pd(_mm_load_sd(v + r0), v + r1),
                                             _mm_mul_pd(_mm_loadu_pd(Lx + q), s));
                _mm_storel_pd(v + r0, u);
                _mm_storeh_pd(v + r1, u);
            }
        } else {
            for (; q + 1 < last; q += 2) {
                const long r0 = Li[q], r1 = Li[q + 1];
                const T u0 = v[r0] - Lx[q] * xj, u1 = v[r1] - Lx[q + 1] * xj;
                v[r0] = u0;
                v[r1] = u1;
            }
        }
        if (q < last) v[Li[q]] -= Lx[q] * xj;
    }
    return top;
}

// A must be square with row indices below A.n and carry values; S gives q (null: natural order)
// and the first capacities lnz and unz. Row indices of the result are pivot steps; pinv[i] = k
// when row i of A became the k-th pivot. Entries are in pattern order; exact zeros stay stored.
// Without row costs the diagonal is taken when it passes tol times the largest candidate, else
// the largest; with them, the cheapest row among those that pass (ties: the larger magnitude),
// and a row's cost grows by one with each entry it gets in L. Untrimmed, L and U keep the
// capacity they grew to.
template <class T>
CscNumeric<T>* lap_left_looking_lu(const CscMatrix<T>& A, const CscSymbolic* S, double tol,
                                   long* row_cost = nullptr, bool trimmed = true)
{
    if (!S) lap_invalid("S不能为空！");
    const long n = A.n;
    const long* q = S->q;
    std::unique_ptr<T[]> x(new T[static_cast<std::size_t>(std::max(n, 1L))]());
    std::unique_ptr<long[]> xi(new long[static_cast<std::size_t>(std::max(2 * n, 1L))]());
    std::unique_ptr<unsigned char[]> seen(new unsigned char[static_cast<std::size_t>(std::max(n, 1L))]());
    std::unique_ptr<CscNumeric<T>, void (*)(CscNumeric<T>*)> N(new CscNumeric<T>, lap_free_numeric<T>);
    N->L = new CscMatrix<T>(n, n, std::max(S->lnz, 1L), 1);
    N->U = new CscMatrix<T>(n, n, std::max(S->unz, 1L), 1);
    N->pinv = new long[static_cast<std::size_t>(std::max(n, 1L))];
    CscMatrix<T>& L = *N->L;
    CscMatrix<T>& U = *N->U;
    long* pinv = N->pinv;
    for (long k = 0; k < n; ++k) pinv[k] = -1;
    long lnz = 0, unz = 0;
    long free_row = 0;  // no row below it is unpivoted
    for (long k = 0; k < n; ++k) {
        L.p[k] = lnz;
        U.p[k] = unz;
        if (lnz + n > L.nzmax || unz + n > U.nzmax) {
            try {
                L.reallocate(2 * L.nzmax + n);
                U.reallocate(2 * U.nzmax + n);
            } catch (const std::bad_alloc&) {
                lap_runtime("内存分配失败！");
            } catch (...) {
                lap_runtime("出现异常！");
            }
        }
        const long col = q ? q[k] : k;
        const long top = lap_lu_column_solve(L, A, col, xi.get(), x.get(), pinv, seen.get());
        long ipiv = -1;
        double a = -1;
        for (long p = top; p < n; ++p) {
            const long i = xi[p];
            if (pinv[i] < 0) {
                const double t = lap_pivot_magnitude(x[i]);
                if (t > a) {
                    a = t;
                    ipiv = i;
                }
            } else {
                U.i[unz] = pinv[i];
                U.x[unz++] = x[i];
            }
        }
        const bool zero_pivot = ipiv == -1 || a <= 0;
        if (zero_pivot) {
            while (pinv[free_row] >= 0) ++free_row;
            ipiv = free_row;
        } else if (row_cost) {
            long best = -1;
            double best_size = 0;
            for (long p = top; p < n; ++p) {
                const long i = xi[p];
                if (pinv[i] >= 0) continue;
                const double t = lap_pivot_magnitude(x[i]);
                if (!(t >= a * tol) || t <= 0) continue;
                if (best < 0 || row_cost[i] < row_cost[best] || (row_cost[i] == row_cost[best] && t > best_size)) {
                    best = i;
                    best_size = t;
                }
            }
            if (best >= 0) ipiv = best;
        } else if (pinv[col] < 0 && lap_pivot_magnitude(x[col]) >= a * tol) {
            ipiv = col;
        }
        // x[ipiv] is zero off the pattern: the rows of the last pattern are the only ones set.
        const T pivot = x[ipiv];
        U.i[unz] = k;
        U.x[unz++] = pivot;
        pinv[ipiv] = k;
        L.i[lnz] = ipiv;
        L.x[lnz++] = T(1);
        for (long p = top; p < n; ++p) {
            const long i = xi[p];
            if (pinv[i] < 0) {
                // A zero pivot leaves a unit column; only NaN candidates carry on.
                if (!zero_pivot) {
                    L.i[lnz] = i;
                    L.x[lnz++] = x[i] / pivot;
                    if (row_cost) ++row_cost[i];
                } else if (lap_is_nan(x[i])) {
                    L.i[lnz] = i;
                    L.x[lnz++] = x[i];
                }
            }
            x[i] = T(0);
        }
        x[ipiv] = T(0);
    }
    L.p[n] = lnz;
    U.p[n] = unz;
    for (long p = 0; p < lnz; ++p) L.i[p] = pinv[L.i[p]];
    if (trimmed) {
        L.reallocate(0);
        U.reallocate(0);
    }
    return N.release();
}

}  // namespace zelv::LAP
