#pragma once
// Sparse L D L' of a square compressed-column matrix without numerical pivoting: the up-looking
// row-by-row factorization (symbolic and numeric kernels, the ordered and natural-order drivers)
// and the plain in-place right-looking reference method (CscMatrix::ldlt_inplace ->
// lap_ldlt_inplace).
//
// Complex matrices are complex symmetric (plain transposes) unless a driver is asked to
// conjugate: then the factorization is Hermitian, A = L D L^H with a real D.
#include <algorithm>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "lap_amd.hpp"
#include "lap_csc.hpp"
#include "lap_csc_ops.hpp"

namespace zelv::LAP {

namespace ldl_detail {
template <class T> T maybe_conj(const T& v, bool conjugate) { return conjugate ? lap_conj(v) : v; }
template <class T> bool is_zero(const T& v) { return !lap_nonzero(v); }
template <class T> T real_part(const T& v)
{
    if constexpr (lap_is_complex<T>::value) return T(v.real());
    else return v;
}
}  // namespace ldl_detail

// Elimination tree (parent), entries per column of L (Lnz) and L's column pointers from the
// entries of A above the diagonal (of A(P,P) when P is given; pinv receives its inverse).
template <class T>
void lap_ldl_symbolic(const CscMatrix<T>* A, CscMatrix<T>* L, long* parent, long* Lnz, long* Flag, const long* P,
                      long* pinv)
{
    const long n = A->n;
    if (P)
        for (long k = 0; k < n; ++k) pinv[P[k]] = k;
    for (long k = 0; k < n; ++k) {
        parent[k] = -1;
        Flag[k] = k;
        Lnz[k] = 0;
        const long kk = P ? P[k] : k;
        for (long q = A->p[kk]; q < A->p[kk + 1]; ++q) {
            long i = pinv ? pinv[A->i[q]] : A->i[q];
            if (i >= k) continue;
            for (; Flag[i] != k; i = parent[i]) {
                if (parent[i] == -1) parent[i] = k;
                ++Lnz[i];
                Flag[i] = k;
            }
        }
    }
    L->p[0] = 0;
    for (long k = 0; k < n; ++k) L->p[k + 1] = L->p[k] + Lnz[k];
}

// Rows of L (strictly lower part) and d. Returns n less the exactly zero pivots met; with
// stop_at_zero it returns the row of the first zero pivot instead, leaving the rest undone.
template <class T>
long lap_ldl_numeric(const CscMatrix<T>* A, CscMatrix<T>* L, T* d, const long* parent, long* Lnz, T* Y, long* Pattern,
                     long* Flag, const long* P, const long* pinv, bool conjugate = false, bool stop_at_zero = false)
{
    using ldl_detail::maybe_conj;
    const long n = A->n;
    long zeros = 0;
    for (long k = 0; k < n; ++k) {
        Y[k] = T(0);
        long top = n;
        Flag[k] = k;
        Lnz[k] = 0;
        const long kk = P ? P[k] : k;
        for (long q = A->p[kk]; q < A->p[kk + 1]; ++q) {
            long i = pinv ? pinv[A->i[q]] : A->i[q];
            if (i > k) continue;
            Y[i] += A->x[q];
            long len = 0;
            for (; Flag[i] != k; i = parent[i]) {
                Pattern[len++] = i;
                Flag[i] = k;
            }
            while (len > 0) Pattern[--top] = Pattern[--len];
        }
        d[k] = conjugate ? ldl_detail::real_part(Y[k]) : Y[k];
        Y[k] = T(0);
        for (; top < n; ++top) {
            const long i = Pattern[top];
            const T y = Y[i];
            Y[i] = T(0);
            const long p2 = L->p[i] + Lnz[i];
            for (long p = L->p[i]; p < p2; ++p) Y[L->i[p]] -= L->x[p] * y;
            const T l = y / d[i];
            d[k] -= maybe_conj(l, conjugate) * y;
            if (conjugate) d[k] = ldl_detail::real_part(d[k]);
            L->i[p2] = k;
            L->x[p2] = maybe_conj(l, conjugate);
            ++Lnz[i];
        }
        if (ldl_detail::is_zero(d[k])) {
            if (stop_at_zero) return k;
            ++zeros;
        }
    }
    return n - zeros;
}

namespace ldl_detail {

// The symmetric (conjugate: Hermitian) matrix whose given triangle is that of A; exact zeros
// are left out.
template <class T> CscMatrix<T>* mirror(const CscMatrix<T>& A, bool lower, bool conjugate)
{
    const long n = A.n;
    std::vector<long> count(static_cast<std::size_t>(n) + 1, 0);
    auto keep = [&](long i, long j, const T& v) { return (lower ? i >= j : i <= j) && lap_nonzero(v); };
    for (long j = 0; j < n; ++j)
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) {
            const long i = A.i[q];
            if (!keep(i, j, A.x[q])) continue;
            ++count[j];
            if (i != j) ++count[i];
        }
    long total = 0;
    for (long j = 0; j < n; ++j) {
        const long c = count[j];
        count[j] = total;
        total += c;
    }
    auto S = std::make_unique<CscMatrix<T>>(n, n, total, 1);
    std::copy(count.begin(), count.begin() + n, S->p);
    S->p[n] = total;
    for (long j = 0; j < n; ++j)
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) {
            const long i = A.i[q];
            if (!keep(i, j, A.x[q])) continue;
            long t = count[j]++;
            S->i[t] = i;
            S->x[t] = A.x[q];
            if (i != j) {
                t = count[i]++;
                S->i[t] = j;
                S->x[t] = maybe_conj(A.x[q], conjugate);
            }
        }
    return S.release();
}

// L gets its unit diagonal in front of every column; exact zeros go.
template <class T> void insert_unit_diagonal(CscMatrix<T>& L)
{
    const long n = L.n, cap = L.p[n] + n;
    std::unique_ptr<long[]> ni(new long[static_cast<std::size_t>(std::max(cap, 1L))]());
    std::unique_ptr<T[]> nx(new T[static_cast<std::size_t>(std::max(cap, 1L))]());
    for (long k = 0; k < n; ++k) {
        long t = L.p[k] + k;
        ni[t] = k;
        nx[t] = T(1);
        for (long q = L.p[k]; q < L.p[k + 1]; ++q) {
            ++t;
            ni[t] = L.i[q];
            nx[t] = L.x[q];
        }
    }
    for (long k = 1; k <= n; ++k) L.p[k] += k;
    delete[] L.i;
    delete[] L.x;
    L.i = ni.release();
    L.x = nx.release();
    L.nzmax = std::max(cap, 1L);
    L.drop_zeros();
}

template <class T> CscMatrix<T>* diagonal_of(const std::vector<T>& d)
{
    const long n = static_cast<long>(d.size());
    auto D = std::make_unique<CscMatrix<T>>(n, n, n, 1);
    for (long k = 0; k < n; ++k) {
        D->p[k] = k;
        D->i[k] = k;
        D->x[k] = d[k];
    }
    D->p[n] = n;
    return D.release();
}

// L and D of S (ordered by P when given); a zero pivot raises "主元为零。".
template <class T>
void factor(const CscMatrix<T>& S, const long* P, bool conjugate, std::unique_ptr<CscMatrix<T>>& L,
            std::unique_ptr<CscMatrix<T>>& D)
{
    const long n = S.n;
    const std::size_t un = static_cast<std::size_t>(std::max(n, 1L));
    std::vector<long> parent(un), Lnz(un), Flag(un), Pattern(un), pinv(P ? un : 0);
    std::vector<T> d(static_cast<std::size_t>(n)), Y(un);
    L = std::make_unique<CscMatrix<T>>(S.m, n, S.nzmax, 1);
    lap_ldl_symbolic(&S, L.get(), parent.data(), Lnz.data(), Flag.data(), P, P ? pinv.data() : nullptr);
    L->reallocate(0);
    const long done = lap_ldl_numeric(&S, L.get(), d.data(), parent.data(), Lnz.data(), Y.data(), Pattern.data(),
                                      Flag.data(), P, P ? pinv.data() : nullptr, conjugate, true);
    if (done < n) {
        L.reset();
        lap_runtime("主元为零。");
    }
    D.reset(diagonal_of(d));
    insert_unit_diagonal(*L);
}

}  // namespace ldl_detail

// L D L' = S(P,P) for the symmetric S built from the triangle uplow ("lower" or "upper") of A, P
// from the minimum-degree ordering of S; "upper" returns U = L' instead of L. conjugate makes S
// and the factorization Hermitian. A zero pivot raises; nothing is returned then.
template <class T>
void lap_ldl(const CscMatrix<T>* A, CscMatrix<T>** L_out, CscMatrix<T>** D_out, long** P_out, const std::string& uplow,
             bool conjugate = false)
{
    const bool upper = uplow == "upper";
    if (!upper && uplow != "lower") lap_invalid("ldl: uplow 只能为lower或upper!");
    std::unique_ptr<CscMatrix<T>> S(ldl_detail::mirror(*A, !upper, conjugate));
    std::unique_ptr<long[]> P(lap_amd(1, S.get()));
    std::unique_ptr<CscMatrix<T>> L, D;
    ldl_detail::factor(*S, P.get(), conjugate, L, D);
    if (upper) L.reset(conjugate ? L->ctranspose(1) : L->transpose(1));
    *L_out = L.release();
    *D_out = D.release();
    *P_out = P.release();
}

// L and D of the symmetric matrix whose upper triangle is that of A, in A's own order.
template <class T>
void lap_ldl_natural(const CscMatrix<T>* A, CscMatrix<T>** L_out, CscMatrix<T>** D_out, bool conjugate = false)
{
    std::unique_ptr<CscMatrix<T>> L, D;
    ldl_detail::factor(*A, nullptr, conjugate, L, D);
    *L_out = L.release();
    *D_out = D.release();
}

// In place, by sparse outer-product updates of the whole matrix: below the diagonal the
// multipliers of L, on it D, above it what the updates leave (plain transposes for complex T).
// A pivot that is zero (or not stored) raises "主元为零。" when its column has entries to divide.
// Row indices ascend in every column afterwards.
template <class T> void lap_ldlt_inplace(CscMatrix<T>& A)
{
    const long n = A.n;
    if (A.m <= 1 || A.m != n) return;
    for (long i = 0; i + 1 < n; ++i) {
        T d(0);
        long below = 0;
        for (long q = A.p[i]; q < A.p[i + 1]; ++q) {
            if (A.i[q] == i) d = A.x[q];
            else if (A.i[q] > i) ++below;
        }
        if (below == 0) continue;
        if (!lap_nonzero(d)) lap_runtime("主元为零。");
        CscMatrix<T> l(n, 1, below, 1);
        long t = 0;
        for (long q = A.p[i]; q < A.p[i + 1]; ++q)
            if (A.i[q] > i) {
                A.x[q] /= d;
                l.i[t] = A.i[q];
                l.x[t++] = A.x[q];
            }
        l.p[1] = t;
        std::unique_ptr<CscMatrix<T>> lt(l.transpose(1));
        std::unique_ptr<CscMatrix<T>> S(l.Mul(*lt));
        lt.reset();
        std::unique_ptr<CscMatrix<T>> next(A.Add(*S, T(1), -d));
        A = std::move(*next);
    }
    // Ascending rows in every column.
    std::vector<std::pair<long, T>> col;
    for (long j = 0; j < n; ++j) {
        col.clear();
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) col.emplace_back(A.i[q], A.x[q]);
        std::sort(col.begin(), col.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        long q = A.p[j];
        for (const auto& e : col) {
            A.i[q] = e.first;
            A.x[q++] = e.second;
        }
    }
}

}  // namespace zelv::LAP
