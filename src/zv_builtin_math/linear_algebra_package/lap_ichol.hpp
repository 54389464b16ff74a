/*
 * Computes a sparse triangular factor from one triangle of a square matrix; the other triangle
 * does not affect the result. Both entry functions work on a lower triangle, build the factor
 * column by column, and for the upper shape return its conjugate transpose. At step i a linked
 * list names the earlier columns whose next unused entry lies in row i; each is subtracted from
 * column i and then moved to the list of its following row. Row indices must therefore ascend
 * within a column. The result is a raw pointer that the caller owns.
 */
#pragma once
// Incomplete Cholesky factorizations: zero fill and threshold, left-looking over row lists.
// Complex matrices are factored as Hermitian ones: L*L' (conjugate transpose) approximates A.
#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_csc.hpp"

namespace zelv::LAP {

namespace ichol_detail {

// std::conj of a real number returns std::complex, so real types take the plain branch to keep the
// type T.
template <class T> inline T conj_of(const T& v)
{
    if constexpr (lap_is_complex<T>::value) return std::conj(v);
    else return v;
}

template <class T> inline double mag(const T& v) { return static_cast<double>(std::abs(v)); }

// The entries of A on and below the diagonal, in A's order.
template <class T> std::unique_ptr<CscMatrix<T>> lower_part(const CscMatrix<T>& A)
{
    long count = 0;
    for (long j = 0; j < A.n; ++j)
        for (long t = A.p[j]; t < A.p[j + 1]; ++t)
            if (A.i[t] >= j) ++count;
    auto W = std::make_unique<CscMatrix<T>>(A.m, A.n, count, 1);
    long q = 0;
    for (long j = 0; j < A.n; ++j) {
        W->p[j] = q;
        for (long t = A.p[j]; t < A.p[j + 1]; ++t)
            if (A.i[t] >= j) {
                W->i[q] = A.i[t];
                W->x[q++] = A.x[t];
            }
    }
    W->p[A.n] = q;
    return W;
}

// The triangle the factor is computed from: tril(A) for "lower", tril(A') for "upper".
template <class T> std::unique_ptr<CscMatrix<T>> working_triangle(const CscMatrix<T>& A, const std::string& shape)
{
    if (A.m != A.n) lap_invalid("请检查矩阵维度！");
    if (shape == "lower") return lower_part(A);
    // Conjugating while transposing turns the upper triangle of A into the lower one that the same
    // elimination needs.
    std::unique_ptr<CscMatrix<T>> At(A.ctranspose(1));
    return lower_part(*At);
}

}  // namespace ichol_detail

template <class T> void ichol_nofill(const CscMatrix<T>& A, std::string michol, std::string shape, CscMatrix<T>*& L)
{
    using namespace ichol_detail;
    if (shape != "lower" && shape != "upper") lap_invalid("shape只能为lower和upper!");
    auto W = working_triangle(A, shape);
    const long n = W->n;
    const bool modified = michol == "on";
    long* p = W->p;
    long* ri = W->i;
    T* x = W->x;
    // link has two uses: up to step i, link[i] heads the list of columns waiting at row i;
    // afterwards it holds the successor of column i in the list it joined. next[k] is the position
    // of column k's entry in the row it waits for, and map gives a row's position in the current
    // column, or -1.
    std::vector<long> next(n, 0), link(n, -1), map(n, -1);
    std::vector<T> msum(modified ? n : 0, T(0));
    for (long i = 0; i < n; ++i) {
        const long s = p[i], e = p[i + 1];
        for (long t = s; t < e; ++t) map[ri[t]] = t;
        for (long k = link[i]; k != -1;) {
            const long q = next[k], ek = p[k + 1];
            const T lik = conj_of(x[q]);
            for (long t = q; t < ek; ++t) {
                const long r = ri[t];
                const T v = x[t] * lik;
                if (map[r] != -1) x[map[r]] -= v;
                else if (modified) {
                    // A lost update stands for two symmetric entries, so it goes to both
                    // diagonals. With lower columns (4,2,2), (5) and (6), column 0 becomes (2,1,1)
                    // and the update lost at row 2 of column 1 is 1. Pivot 1 is then 5-1-1=3, and
                    // row 1 of the product still sums to 2+4+1=7.
                    msum[r] -= v;
                    msum[i] -= conj_of(v);
                }
            }
            // Read the successor first: relinking column k overwrites link[k].
            const long succ = link[k];
            if (q + 1 < ek) {
                next[k] = q + 1;
                link[k] = link[ri[q + 1]];
                link[ri[q + 1]] = k;
            }
            k = succ;
        }
        // Ascending rows put the diagonal first, so an empty column or another first row means it
        // is not stored.
        if (s == e || ri[s] != i) {
            for (long t = s; t < e; ++t) map[ri[t]] = -1;
            lap_invalid("主元为零。");
        }
        if (modified) x[s] += msum[i];
        x[s] = std::sqrt(x[s]);
        map[i] = -1;
        for (long t = s + 1; t < e; ++t) {
            map[ri[t]] = -1;
            x[t] /= x[s];
        }
        if (s + 1 < e) {
            next[i] = s + 1;
            link[i] = link[ri[s + 1]];
            link[ri[s + 1]] = i;
        }
    }
    if (shape == "lower") L = W.release();
    else L = W->ctranspose(1);
}

template <class T>
void ichol_ict(const CscMatrix<T>& A, std::string michol, std::string shape, CscMatrix<T>*& L, double droptol)
{
    using namespace ichol_detail;
    if (shape != "lower" && shape != "upper") lap_invalid("shape只能为lower或upper!");
    auto W = working_triangle(A, shape);
    const long n = W->n;
    const bool modified = michol == "on";
    std::vector<double> norm(n, 0.0);
    for (long j = 0; j < n; ++j) {
        double s = 0;
        for (long t = W->p[j]; t < W->p[j + 1]; ++t) s += mag(W->x[t]) * mag(W->x[t]);
        norm[j] = std::sqrt(s);
    }
    std::vector<long> lp(n + 1, 0), li, next(n, -1), link(n, -1), pattern;
    std::vector<T> lx, work(n, T(0)), msum(n, T(0));
    std::vector<char> marker(n, 0);
    li.reserve(static_cast<std::size_t>(W->p[n]) + n);
    lx.reserve(static_cast<std::size_t>(W->p[n]) + n);
    pattern.reserve(n);
    for (long i = 0; i < n; ++i) {
        pattern.clear();
        for (long t = W->p[i]; t < W->p[i + 1]; ++t) {
            const long r = W->i[t];
            work[r] = W->x[t];
            marker[r] = 1;
            if (r != i) pattern.push_back(r);
        }
        for (long k = link[i]; k != -1;) {
            const long q = next[k], ek = lp[k + 1];
            const T lik = conj_of(lx[q]);
            for (long t = q; t < ek; ++t) {
                const long r = li[t];
                // Row i stays out of the pattern because the pivot is stored separately, ahead of
                // the other entries.
                if (r != i && marker[r] != 1) {
                    marker[r] = 1;
                    pattern.push_back(r);
                }
                work[r] -= lx[t] * lik;
            }
            const long succ = link[k];
            if (q + 1 < ek) {
                next[k] = q + 1;
                link[k] = link[li[q + 1]];
                link[li[q + 1]] = k;
            }
            k = succ;
        }
        // Fill arrives in no fixed order; sorting makes entry d + 1 the next row this column has
        // to wait for.
        std::sort(pattern.begin(), pattern.end());
        const long d = static_cast<long>(li.size());
        li.push_back(i);
        lx.push_back(work[i]);
        work[i] = T(0);
        marker[i] = 0;
        for (long r : pattern) {
            const T R = work[r];
            work[r] = T(0);
            marker[r] = 0;
            if (R == T(0)) continue;
            // The test is strict and uses values not yet divided by the pivot: with droptol 0.25
            // and norm 4 the limit is 1, so 0.9 is dropped and 1 stays.
            if (droptol * norm[i] > mag(R)) {
                if (modified) {
                    msum[i] += conj_of(R);
                    msum[r] += R;
                }
                continue;
            }
            li.push_back(r);
            lx.push_back(R);
        }
        // The pivot has to wait until here, since drops from this column also add to msum[i].
        if (modified) lx[d] += msum[i];
        if (lx[d] == T(0)) lap_invalid("主元为零。");
        lx[d] = std::sqrt(lx[d]);
        const long end = static_cast<long>(li.size());
        for (long t = d + 1; t < end; ++t) lx[t] /= lx[d];
        lp[i + 1] = end;
        if (d + 1 < end) {
            next[i] = d + 1;
            link[i] = link[li[d + 1]];
            link[li[d + 1]] = i;
        }
    }
    const long used = lp[n];
    auto F = std::make_unique<CscMatrix<T>>(n, n, used, 1);
    std::copy(lp.begin(), lp.end(), F->p);
    std::copy(li.begin(), li.end(), F->i);
    std::copy(lx.begin(), lx.end(), F->x);
    if (shape == "lower") L = F.release();
    else L = F->ctranspose(1);
}

}  // namespace zelv::LAP
