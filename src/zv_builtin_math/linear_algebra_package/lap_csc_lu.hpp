#pragma once
// Left-looking sparse LU with threshold partial pivoting: P*A(:,q) = L*U, one reach-based
// triangular solve per column. A column without a nonzero candidate takes the lowest
// unpivoted row as a zero pivot (U(k,k) = 0, unit column in L) and the factorization goes on.
#include <cmath>
#include <complex>
#include <immintrin.h>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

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

// The reach of A(:,col) in the graph of L, depth first in the order of A's and L's rows, into
// xi[top..n) (its first return value top); column_of(j) is the column of L searched from row j,
// or -1 for a leaf. The reached rows are left marked in seen.
template <class T, class ColumnOf>
long lap_lu_reach(const long* Lp, const long* Li, const CscMatrix<T>& A, long col, long* xi, long* pstack, long n,
                  unsigned char* seen, ColumnOf column_of)
{
    long top = n;
    for (long a = A.p[col]; a < A.p[col + 1]; ++a) {
        if (seen[A.i[a]]) continue;
        long head = 0;
        xi[0] = A.i[a];
        while (head >= 0) {
            const long j = xi[head];
            const long J = column_of(j);
            if (!seen[j]) {
                seen[j] = 1;
                pstack[head] = J < 0 ? 0 : Lp[J];
            }
            const long e = J < 0 ? 0 : Lp[J + 1];
            long p = pstack[head];
            while (p < e && seen[Li[p]]) ++p;
            if (p < e) {
                pstack[head] = p;
                xi[++head] = Li[p];
            } else {
                --head;
                xi[--top] = j;
            }
        }
    }
    return top;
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
    const long top = lap_lu_reach(Lp, Li, A, col, xi, xi + n, n, seen, [&](long j) { return pinv[j]; });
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

// Room in L and U for one more column of at most n entries each.
template <class T> void lap_lu_make_room(CscMatrix<T>& L, CscMatrix<T>& U, long lnz, long unz, long n)
{
    if (lnz + n <= L.nzmax && unz + n <= U.nzmax) return;
    try {
        L.reallocate(2 * L.nzmax + n);
        U.reallocate(2 * U.nzmax + n);
    } catch (const std::bad_alloc&) {
        lap_runtime("内存分配失败！");
    } catch (...) {
        lap_runtime("出现异常！");
    }
}

// v[0..len) -= l[0..len) * s, each product rounded before its difference, as the scalar loop.
[[gnu::target("avx")]] inline void lap_lu_dense_update_avx(double* v, const double* l, long len, double s)
{
    const __m256d b = _mm256_set1_pd(s);
    long t = 0;
    for (; t + 4 <= len; t += 4)
        _mm256_storeu_pd(v + t, _mm256_sub_pd(_mm256_loadu_pd(v + t), _mm256_mul_pd(_mm256_loadu_pd(l + t), b)));
    for (; t < len; ++t) v[t] -= l[t] * s;
}

// Columns factored by lap_lu_chain_columns: each column's search runs over pruned lists. A pivot
// column s whose reach holds column j with the row of s in L(:,j) gives j the list of its rows
// pivoted before s, and that row: whatever else j reached, L(:,s) holds. The reach is the same,
// its order may not be; the values are the same as with the full search whenever the columns
// reached follow one another along edges of L (their order is then the only one there is), and
// the pivot is not a tie that the order of the candidates would break.
template <class T> struct LapLuChain {
    std::vector<long> parent, begin, end, lists;
    std::vector<unsigned char> dense;  // L(:,j) below the pivot is a run of ascending rows
    explicit LapLuChain(long n)
        : parent(static_cast<std::size_t>(n), -1), begin(static_cast<std::size_t>(n), -1),
          end(static_cast<std::size_t>(n), -1), dense(static_cast<std::size_t>(n), 0)
    {
    }
};

// Factors columns k = 0, 1, ... of A as lap_left_looking_lu does with tol 1 and no row costs, for as
// long as the values cannot differ from its own, with L's columns in an order of their own. Returns
// the first column not factored (n when all are); when that is below n, L's columns have been put
// back in pattern order, and the plain loop goes on from there.
template <class T>
long lap_lu_chain_columns(const CscMatrix<T>& A, const long* q, CscMatrix<T>& L, CscMatrix<T>& U, long* pinv, T* x,
                          long* xi, unsigned char* seen, long& lnz, long& unz, long& free_row)
{
    const long n = A.n;
    LapLuChain<T> C(n);
    long* pstack = xi + n;
    static const bool avx = __builtin_cpu_supports("avx");
    long k = 0;
    bool stopped = false;
    for (; k < n; ++k) {
        L.p[k] = lnz;
        U.p[k] = unz;
        lap_lu_make_room(L, U, lnz, unz, n);
        const long* Lp = L.p;
        const long* Li = L.i;
        const T* Lx = L.x;
        const long col = q ? q[k] : k;
        auto children = [&](long c, long& b, long& e) -> const long* {
            if (c < 0) {
                b = e = 0;
                return Li;
            }
            if (C.begin[c] >= 0) {
                b = C.begin[c];
                e = C.end[c];
                return C.lists.data();
            }
            b = Lp[c] + 1;
            e = Lp[c + 1];
            return Li;
        };
        long top = n;
        for (long a = A.p[col]; a < A.p[col + 1]; ++a) {
            if (seen[A.i[a]]) continue;
            long head = 0;
            xi[0] = A.i[a];
            C.parent[A.i[a]] = -1;
            while (head >= 0) {
                const long j = xi[head];
                long b, e;
                const long* ch = children(pinv[j], b, e);
                if (!seen[j]) {
                    seen[j] = 1;
                    pstack[head] = b;
                }
                long p = pstack[head];
                while (p < e && seen[ch[p]]) ++p;
                if (p < e) {
                    pstack[head] = p;
                    C.parent[ch[p]] = j;
                    xi[++head] = ch[p];
                } else {
                    --head;
                    xi[--top] = j;
                }
            }
        }
        // The columns reached must form one path.
        long prev = -1;
        for (long px = top; px < n; ++px) {
            const long j = xi[px];
            seen[j] = 0;
            if (stopped || pinv[j] < 0) continue;
            if (prev >= 0 && C.parent[j] != prev) {
                long b, e;
                const long* ch = children(pinv[prev], b, e);
                while (b < e && ch[b] != j) ++b;
                stopped = b == e;
            }
            prev = j;
        }
        if (stopped) break;
        for (long a = A.p[col]; a < A.p[col + 1]; ++a) x[A.i[a]] = A.x[a];
        for (long px = top; px < n; ++px) {
            const long j = xi[px];
            const long J = pinv[j];
            if (J < 0) continue;
            x[j] /= Lx[Lp[J]];
            const T xj = x[j];
            const long last = Lp[J + 1];
            long p = Lp[J] + 1;
            if constexpr (std::is_same_v<T, double>) {
                if (C.dense[J] && p < last && avx) {
                    lap_lu_dense_update_avx(x + Li[p], Lx + p, last - p, xj);
                    continue;
                }
            }
            for (; p < last; ++p) x[Li[p]] -= Lx[p] * xj;
        }
        long ipiv = -1, ties = 0, uk = unz;
        long lo = n, hi = -1, count = 0;  // of the candidates
        double a = -1;
        for (long p = top; p < n; ++p) {
            const long i = xi[p];
            if (pinv[i] < 0) {
                lo = std::min(lo, i);
                hi = std::max(hi, i);
                ++count;
                const double t = lap_pivot_magnitude(x[i]);
                if (t > a) {
                    a = t;
                    ipiv = i;
                    ties = 1;
                } else if (t == a) {
                    ++ties;
                }
            } else {
                U.i[uk] = pinv[i];
                U.x[uk++] = x[i];
            }
        }
        const bool zero_pivot = ipiv == -1 || a <= 0;
        if (zero_pivot) {
            while (pinv[free_row] >= 0) ++free_row;
            ipiv = free_row;
        } else if (pinv[col] < 0 && lap_pivot_magnitude(x[col]) >= a) {
            ipiv = col;
        } else if (ties > 1) {
            stopped = true;
        }
        if (stopped) {
            for (long p = top; p < n; ++p) x[xi[p]] = T(0);
            break;
        }
        unz = uk;
        const T pivot = x[ipiv];
        U.i[unz] = k;
        U.x[unz++] = pivot;
        pinv[ipiv] = k;
        L.i[lnz] = ipiv;
        L.x[lnz++] = T(1);
        // The rows left are a run when the candidates are one and the pivot is at its end.
        if (!zero_pivot && count > 1 && hi - lo + 1 == count && (ipiv == lo || ipiv == hi)) {
            if (ipiv == lo) ++lo;
            else --hi;
            for (long i = lo; i <= hi; ++i) {
                L.i[lnz] = i;
                L.x[lnz++] = x[i] / pivot;
            }
            C.dense[k] = 1;
        } else {
            for (long p = top; p < n; ++p) {
                const long i = xi[p];
                if (pinv[i] >= 0) continue;
                if (!zero_pivot) {
                    L.i[lnz] = i;
                    L.x[lnz++] = x[i] / pivot;
                } else if (lap_is_nan(x[i])) {
                    L.i[lnz] = i;
                    L.x[lnz++] = x[i];
                }
            }
        }
        L.p[k + 1] = lnz;
        for (long p = top; p < n; ++p) x[xi[p]] = T(0);
        x[ipiv] = T(0);
        // A zero pivot's column holds not all the rows it reached: it prunes nothing.
        if (zero_pivot) continue;
        for (long p = top; p < n; ++p) {
            const long J = pinv[xi[p]];
            if (J < 0 || J == k || C.begin[J] >= 0) continue;
            long r = L.p[J] + 1;
            const long e = L.p[J + 1];
            while (r < e && L.i[r] != ipiv) ++r;
            if (r == e) continue;
            C.begin[J] = static_cast<long>(C.lists.size());
            for (long t = L.p[J] + 1; t < e; ++t)
                if (pinv[L.i[t]] >= 0 && pinv[L.i[t]] < k) C.lists.push_back(L.i[t]);
            C.lists.push_back(ipiv);
            C.end[J] = static_cast<long>(C.lists.size());
        }
    }
    if (!stopped) return n;
    // Pattern order for columns 0..k-1: each column's search again over the full lists, with the
    // rows pivoted at or after that column as leaves.
    std::vector<long> at(static_cast<std::size_t>(n), -1), rows;
    std::vector<T> vals;
    for (long c = 0; c < k; ++c) {
        const long* Lp = L.p;
        long* Li = L.i;
        T* Lx = L.x;
        const long col = q ? q[c] : c;
        const long top = lap_lu_reach(Lp, Li, A, col, xi, pstack, n, seen,
                                      [&](long j) { return pinv[j] >= 0 && pinv[j] < c ? pinv[j] : -1; });
        for (long p = Lp[c] + 1; p < Lp[c + 1]; ++p) at[static_cast<std::size_t>(Li[p])] = p;
        rows.clear();
        vals.clear();
        for (long px = top; px < n; ++px) {
            const long i = xi[px];
            seen[i] = 0;
            const long p = at[static_cast<std::size_t>(i)];
            if (p < 0) continue;
            rows.push_back(i);
            vals.push_back(Lx[p]);
            at[static_cast<std::size_t>(i)] = -1;
        }
        std::copy(rows.begin(), rows.end(), Li + Lp[c] + 1);
        std::copy(vals.begin(), vals.end(), Lx + Lp[c] + 1);
    }
    return k;
}

// A must be square with row indices below A.n and carry values; S gives q (null: natural order)
// and the first capacities lnz and unz. Row indices of the result are pivot steps; pinv[i] = k
// when row i of A became the k-th pivot. Entries are in pattern order; exact zeros stay stored.
// Without row costs the diagonal is taken when it passes tol times the largest candidate, else
// the largest; with them, the cheapest row among those that pass (ties: the larger magnitude),
// and a row's cost grows by one with each entry it gets in L. Untrimmed, L and U keep the
// capacity they grew to. With any_order (tol 1 and no row costs), the entries of a column may be in
// any order; the values are the same.
template <class T>
CscNumeric<T>* lap_left_looking_lu(const CscMatrix<T>& A, const CscSymbolic* S, double tol,
                                   long* row_cost = nullptr, bool trimmed = true, bool any_order = false)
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
    long k0 = 0;
    if (any_order && tol == 1.0 && !row_cost)
        k0 = lap_lu_chain_columns(A, q, L, U, pinv, x.get(), xi.get(), seen.get(), lnz, unz, free_row);
    for (long k = k0; k < n; ++k) {
        L.p[k] = lnz;
        U.p[k] = unz;
        lap_lu_make_room(L, U, lnz, unz, n);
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
