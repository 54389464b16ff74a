/*
 * Factors a square sparse matrix into a unit lower L and an upper U, both in compressed columns.
 * The zero-fill variant overwrites stored entries column by column, then splits the result into
 * the two factors; it relies on ascending row indices. The Crout variant computes row k of U and
 * column k of L together at step k, using wait lists to find the earlier columns of L and rows of
 * U that have an entry at index k. Both hand out raw pointers that the caller owns, assigned only
 * once both factors are built.
 */
#pragma once
// Incomplete LU factorizations without pivoting: zero fill (in place) and Crout with a drop
// tolerance. Both can move the dropped amounts to U's diagonal by rows or by columns.
#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_csc.hpp"

namespace zelv::LAP {

namespace ilu_detail {

template <class T> inline double mag(const T& v) { return static_cast<double>(std::abs(v)); }

// I plus the strictly lower entries of P, exact zeros left out; rows ascend in every column.
template <class T> CscMatrix<T>* unit_lower(const CscMatrix<T>& P)
{
    const long n = P.n;
    // The count starts at n for the unit diagonal, which is written first in each column; the rows
    // then ascend as long as those of P do.
    long count = n;
    for (long j = 0; j < n; ++j)
        for (long t = P.p[j]; t < P.p[j + 1]; ++t)
            if (P.i[t] > j && P.x[t] != T(0)) ++count;
    auto L = std::make_unique<CscMatrix<T>>(n, n, count, 1);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        L->p[j] = q;
        L->i[q] = j;
        L->x[q++] = T(1);
        for (long t = P.p[j]; t < P.p[j + 1]; ++t)
            if (P.i[t] > j && P.x[t] != T(0)) {
                L->i[q] = P.i[t];
                L->x[q++] = P.x[t];
            }
    }
    L->p[n] = q;
    return L.release();
}

// The entries of P on and above the diagonal, stored zeros kept.
template <class T> CscMatrix<T>* upper_part(const CscMatrix<T>& P)
{
    const long n = P.n;
    long count = 0;
    for (long j = 0; j < n; ++j)
        for (long t = P.p[j]; t < P.p[j + 1]; ++t)
            if (P.i[t] <= j) ++count;
    auto U = std::make_unique<CscMatrix<T>>(P.m, n, count, 1);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        U->p[j] = q;
        for (long t = P.p[j]; t < P.p[j + 1]; ++t)
            if (P.i[t] <= j) {
                U->i[q] = P.i[t];
                U->x[q++] = P.x[t];
            }
    }
    U->p[n] = q;
    return U.release();
}

}  // namespace ilu_detail

// multiplier(row, col, value) receives every strictly lower entry of the factored matrix.
template <class T>
void ilu_nofill(CscMatrix<T>& A, std::string milu, CscMatrix<T>*& L, CscMatrix<T>*& U,
                const std::function<void(long, long, const T&)>& multiplier = {})
{
    using namespace ilu_detail;
    if (A.m != A.n) lap_invalid("请检查矩阵维度！");
    const bool by_row = milu == "row", by_col = milu == "col";
    std::unique_ptr<CscMatrix<T>> At;
    if (by_row) At.reset(A.transpose(1));
    // Without row compensation W is A itself, so the caller's values are overwritten. With it only
    // the copy changes, and each column of W is a row of A.
    CscMatrix<T>& W = by_row ? *At : A;
    const long n = W.n;
    long* p = W.p;
    long* ri = W.i;
    T* x = W.x;
    // pos maps a row to its position in the current column, or -1 if it is not stored. diag keeps
    // where each finished column has its diagonal, so its lower part starts one further on.
    std::vector<long> pos(n, -1), diag(n, 0);
    for (long i = 0; i < n; ++i) {
        const long e = p[i + 1];
        T s(0);
        for (long t = p[i]; t < e; ++t) pos[ri[t]] = t;
        long j = p[i];
        // Ascending order matters: column r changes only rows below r, so x[j] is final when the
        // loop reaches it. The loop leaves j at the diagonal if that is stored.
        for (; j < e && ri[j] < i; ++j) {
            const long r = ri[j];
            // In the transposed copy the entries above the diagonal are L's multipliers and are
            // divided here. In the other modes they belong to U, and the entries below are divided
            // once the pivot is known.
            if (by_row) x[j] /= x[diag[r]];
            const T f = x[j];
            for (long t = diag[r] + 1; t < p[r + 1]; ++t) {
                const long q = ri[t];
                // Example for "col": column 0 = (2,2,4) gives multipliers 1 and 2, and column 1 =
                // (3,10) has no row 2. With f = 3 the diagonal becomes 10-3=7, and the update
                // 3*2=6 has no place and goes to s. The pivot is 7-6=1, and column 1 of L*U keeps
                // the sum 3+4+6=13.
                if (pos[q] != -1) x[pos[q]] -= f * x[t];
                else if (by_row || by_col) s += f * x[t];
            }
        }
        if (j == e || ri[j] != i) {
            for (long t = p[i]; t < e; ++t) pos[ri[t]] = -1;
            lap_invalid("主元为零。");
        }
        diag[i] = j;
        if (by_row || by_col) x[j] -= s;
        if (!by_row)
            for (long t = j + 1; t < e; ++t) x[t] /= x[j];
        for (long t = p[i]; t < e; ++t) pos[ri[t]] = -1;
    }
    std::unique_ptr<CscMatrix<T>> back;
    // Transposing back puts the multipliers below the diagonal again, so the split into factors is
    // the same for each mode.
    if (by_row) back.reset(W.transpose(1));
    const CscMatrix<T>& P = by_row ? *back : W;
    // Reads P rather than L, so stored zeros that unit_lower leaves out are reported too.
    if (multiplier)
        for (long j = 0; j < n; ++j)
            for (long t = P.p[j]; t < P.p[j + 1]; ++t)
                if (P.i[t] > j) multiplier(P.i[t], j, P.x[t]);
    // l owns the lower factor while upper_part may still throw, so neither output is set on a
    // failure.
    std::unique_ptr<CscMatrix<T>> l(unit_lower(P));
    U = upper_part(P);
    L = l.release();
}

template <class T>
void ilu_crout(const CscMatrix<T>& A, std::string milu, CscMatrix<T>*& L, CscMatrix<T>*& U, double droptol)
{
    using namespace ilu_detail;
    if (A.m != A.n) lap_invalid("请检查矩阵维度！");
    const bool by_row = milu == "row", by_col = milu == "col";
    const long n = A.n;
    std::unique_ptr<CscMatrix<T>> At(A.transpose(1));
    // 2-norms of the whole columns and rows of the input, fixed before elimination starts; the
    // drop tests scale droptol by them.
    std::vector<double> cnorm(n, 0.0), rnorm(n, 0.0);
    for (long j = 0; j < n; ++j)
        for (long t = A.p[j]; t < A.p[j + 1]; ++t) {
            const double a = mag(A.x[t]);
            cnorm[j] += a * a;
            rnorm[A.i[t]] += a * a;
        }
    for (long j = 0; j < n; ++j) {
        cnorm[j] = std::sqrt(cnorm[j]);
        rnorm[j] = std::sqrt(rnorm[j]);
    }
    // L by columns (strictly lower, divided), U by rows (diagonal first), entries ascending.
    // lnext[i] / unext[i] point at the first entry of L's column i / U's row i at or after the
    // current step (-1 when none is left); lwait[r] lists the columns of L whose pointer is at
    // row r, uwait[c] the rows of U whose pointer is at column c.
    std::vector<long> lp(n + 1, 0), li, up(n + 1, 0), ui, lnext(n, -1), unext(n, -1);
    std::vector<T> lx, ux, wl(n, T(0)), wu(n, T(0)), dsum(n, T(0));
    std::vector<std::vector<long>> lwait(n), uwait(n);
    // The marks hold the step that last touched an index, so they need no clearing between steps;
    // -1 matches no step.
    std::vector<long> mark_l(n, -1), mark_u(n, -1), pat_l, pat_u;
    for (long k = 0; k < n; ++k) {
        pat_l.clear();
        pat_u.clear();
        auto touch_l = [&](long j) {
            if (mark_l[j] != k) {
                mark_l[j] = k;
                pat_l.push_back(j);
            }
        };
        auto touch_u = [&](long j) {
            if (mark_u[j] != k) {
                mark_u[j] = k;
                pat_u.push_back(j);
            }
        };
        for (long t = A.p[k]; t < A.p[k + 1]; ++t)
            if (A.i[t] > k) {
                wl[A.i[t]] = A.x[t];
                touch_l(A.i[t]);
            }
        for (long t = At->p[k]; t < At->p[k + 1]; ++t)
            if (At->i[t] >= k) {
                // The diagonal goes with the row of U, so the pivot builds up in wu[k].
                wu[At->i[t]] = At->x[t];
                touch_u(At->i[t]);
            }
        std::vector<long> lw, uw;
        lw.swap(lwait[k]);
        uw.swap(uwait[k]);
        std::sort(lw.begin(), lw.end());
        std::sort(uw.begin(), uw.end());
        for (long i : lw) {
            const T l = lx[lnext[i]];
            // unext[i] is at the first column not before k, so the update covers row k from the
            // pivot rightwards; -1 means row i has nothing left.
            for (long t = unext[i]; t != -1 && t < up[i + 1]; ++t) {
                wu[ui[t]] -= ux[t] * l;
                touch_u(ui[t]);
            }
        }
        for (long i : uw) {
            const T u = ux[unext[i]];
            // The pointers have not moved yet, so lnext[i] may still be at row k. That entry was
            // used for U's row and is skipped here.
            for (long t = lnext[i]; t != -1 && t < lp[i + 1]; ++t)
                if (li[t] > k) {
                    wl[li[t]] -= lx[t] * u;
                    touch_l(li[t]);
                }
        }
        // Pointers advance only now because both update loops read both sets. Each new place lies
        // beyond k, so a column or row is queued for a later step.
        for (long i : lw) {
            if (++lnext[i] < lp[i + 1]) lwait[li[lnext[i]]].push_back(i);
            else lnext[i] = -1;
        }
        for (long i : uw) {
            if (++unext[i] < up[i + 1]) uwait[ui[unext[i]]].push_back(i);
            else unext[i] = -1;
        }
        const long d = static_cast<long>(ui.size());
        ui.push_back(k);
        ux.push_back(wu[k]);
        wu[k] = T(0);
        const long l0 = static_cast<long>(li.size());
        std::sort(pat_u.begin(), pat_u.end());
        std::sort(pat_l.begin(), pat_l.end());
        for (long j : pat_u) {
            if (j == k) continue;
            const T vu = wu[j];
            wu[j] = T(0);
            if (vu == T(0)) continue;
            // With droptol 0.5 and row norm 5 the limit is 2.5: an entry of -2 is dropped, while
            // one of 2.5 is kept.
            if (droptol * rnorm[k] > mag(vu)) {
                // A dropped U entry (k, j) counts towards pivot j by columns or pivot k by rows;
                // for a dropped L entry (j, k) it is the reverse. As j > k, either target is still
                // open.
                if (by_col) dsum[j] += vu;
                else if (by_row) dsum[k] += vu;
            } else {
                ui.push_back(j);
                ux.push_back(vu);
            }
        }
        for (long j : pat_l) {
            const T vl = wl[j];
            wl[j] = T(0);
            if (vl == T(0)) continue;
            // Compared before division by the pivot, which is not final until these drops have
            // been added to it.
            if (droptol * cnorm[k] > mag(vl)) {
                if (by_col) dsum[k] += vl;
                else if (by_row) dsum[j] += vl;
            } else {
                li.push_back(j);
                lx.push_back(vl);
            }
        }
        if (by_row || by_col) ux[d] += dsum[k];
        if (ux[d] == T(0)) lap_runtime("主元不应为 0。");
        for (std::size_t t = l0; t < lx.size(); ++t) lx[t] /= ux[d];
        up[k + 1] = static_cast<long>(ui.size());
        lp[k + 1] = static_cast<long>(li.size());
        // Position d is the pivot, which no later step waits for, so the pointer starts at the
        // entry after it.
        if (d + 1 < up[k + 1]) {
            unext[k] = d + 1;
            uwait[ui[d + 1]].push_back(k);
        }
        if (lp[k + 1] > l0) {
            lnext[k] = l0;
            lwait[li[l0]].push_back(k);
        }
    }
    auto Ls = std::make_unique<CscMatrix<T>>(n, n, lp[n] + n, 1);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        Ls->p[j] = q;
        Ls->i[q] = j;
        Ls->x[q++] = T(1);
        for (long t = lp[j]; t < lp[j + 1]; ++t) {
            Ls->i[q] = li[t];
            Ls->x[q++] = lx[t];
        }
    }
    Ls->p[n] = q;
    // Ur holds the rows of U as its columns; the transpose turns them into U by columns.
    CscMatrix<T> Ur(n, n, up[n], 1);
    std::copy(up.begin(), up.end(), Ur.p);
    std::copy(ui.begin(), ui.end(), Ur.i);
    std::copy(ux.begin(), ux.end(), Ur.x);
    U = Ur.transpose(1);
    L = Ls.release();
}

}  // namespace zelv::LAP
