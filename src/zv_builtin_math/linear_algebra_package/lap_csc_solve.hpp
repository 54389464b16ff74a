#pragma once
// Depth-first search and reach over the graph of a compressed-column matrix, and the triangular
// solves with dense and sparse right-hand sides.
#include "lap_csc.hpp"

namespace zelv::LAP {

// Depth-first search from the unmarked node j in the graph of G (node j leads to the rows of
// column pinv[j], or of column j without pinv; none for a negative pinv[j]). Visited nodes are
// marked by flipping G.p[node]; the marks stay. Finished nodes go to xi[--top]; xi also holds the
// search stack from its start, pstack the resume positions. Returns the new top.
template <class T>
long lap_dfs(long j, CscMatrix<T>* G, long top, long* xi, long* pstack, const long* pinv)
{
    if (!xi || !pstack) lap_runtime("内存分配失败！");
    long* Gp = G->p;
    const long* Gi = G->i;
    long head = 0;
    xi[0] = j;
    while (head >= 0) {
        j = xi[head];
        const long c = pinv ? pinv[j] : j;
        if (Gp[j] >= 0) {
            Gp[j] = lap_flip(Gp[j]);
            pstack[head] = c < 0 ? 0 : lap_unflip(Gp[c]);
        }
        const long end = c < 0 ? 0 : lap_unflip(Gp[c + 1]);
        bool done = true;
        for (long q = pstack[head]; q < end; ++q) {
            const long r = Gi[q];
            if (Gp[r] < 0) continue;
            pstack[head] = q;
            xi[++head] = r;
            done = false;
            break;
        }
        if (done) {
            --head;
            xi[--top] = j;
        }
    }
    return top;
}

// Nodes reachable from the rows of B(:,k), in xi[top..n-1] in topological order; G is unchanged
// on return. xi holds 2n entries.
template <class T> long CscMatrix<T>::reach(const CscMatrix<T>& B, long k, long* xi, const long* pinv)
{
    long top = n;
    for (long q = lap_unflip(B.p[k]); q < lap_unflip(B.p[k + 1]); ++q)
        if (p[B.i[q]] >= 0) top = lap_dfs(B.i[q], this, top, xi, xi + n, pinv);
    for (long q = top; q < n; ++q) p[xi[q]] = lap_flip(p[xi[q]]);
    return top;
}

// Solves G x = B(:,k) for a lower (lo = 1, diagonal first in each column) or upper (lo = 0,
// diagonal last) G. x is read and written only at the pattern xi[top..n-1]; returns top.
template <class T>
long CscMatrix<T>::sparse_triangular_solve(const CscMatrix<T>& B, long k, long* xi, T* v, const long* pinv,
                                           long lo)
{
    if (!xi || !v) lap_invalid("xi与x不能为空！");
    if (lo != 0 && lo != 1) lap_invalid("lo的取值应当为0或1");
    const long top = reach(B, k, xi, pinv);
    for (long q = top; q < n; ++q) v[xi[q]] = T(0);
    for (long q = B.p[k]; q < B.p[k + 1]; ++q) v[B.i[q]] = B.x[q];
    for (long px = top; px < n; ++px) {
        const long j = xi[px];
        const long J = pinv ? pinv[j] : j;
        if (J < 0) continue;
        long first, last;
        if (lo) {
            v[j] /= x[p[J]];
            first = p[J] + 1;
            last = p[J + 1];
        } else {
            v[j] /= x[p[J + 1] - 1];
            first = p[J];
            last = p[J + 1] - 1;
        }
        const T xj = v[j];
        for (long q = first; q < last; ++q) v[i[q]] -= x[q] * xj;
    }
    return top;
}

template <class T> bool CscMatrix<T>::lower_solve_inplace(T* v) const
{
    if (!v) lap_invalid("x不能为空！");
    for (long j = 0; j < n; ++j) {
        v[j] /= x[p[j]];
        const T xj = v[j];
        for (long q = p[j] + 1; q < p[j + 1]; ++q) v[i[q]] -= x[q] * xj;
    }
    return true;
}

template <class T> bool CscMatrix<T>::lower_transpose_solve_inplace(T* v) const
{
    if (!v) lap_invalid("x不能为空！");
    for (long j = n - 1; j >= 0; --j) {
        T s = v[j];
        for (long q = p[j] + 1; q < p[j + 1]; ++q) s -= x[q] * v[i[q]];
        v[j] = s / x[p[j]];
    }
    return true;
}

template <class T> bool CscMatrix<T>::upper_solve_inplace(T* v) const
{
    if (!v) lap_invalid("x不能为空！");
    for (long j = n - 1; j >= 0; --j) {
        v[j] /= x[p[j + 1] - 1];
        const T xj = v[j];
        for (long q = p[j]; q < p[j + 1] - 1; ++q) v[i[q]] -= x[q] * xj;
    }
    return true;
}

template <class T> bool CscMatrix<T>::upper_transpose_solve_inplace(T* v) const
{
    if (!v) lap_invalid("x不能为空！");
    for (long j = 0; j < n; ++j) {
        T s = v[j];
        for (long q = p[j]; q < p[j + 1] - 1; ++q) s -= x[q] * v[i[q]];
        v[j] = s / x[p[j + 1] - 1];
    }
    return true;
}

namespace csc_detail {

template <class T> CscMatrix<T>* solve_sparse_column(CscMatrix<T>& G, const CscMatrix<T>& B, long lo)
{
    const long n = G.n;
    if (B.n < 1) return new CscMatrix<T>(n, 1, 0, 1);  // no column to solve
    // Left uninitialised: the solve writes every entry it reads, so the cost follows the
    // reached entries rather than n.
    auto v = std::make_unique_for_overwrite<T[]>(static_cast<std::size_t>(n > 0 ? n : 1));
    auto xi = std::make_unique_for_overwrite<long[]>(static_cast<std::size_t>(n > 0 ? 2 * n : 1));
    const long top = G.sparse_triangular_solve(B, 0, xi.get(), v.get(), nullptr, lo);
    auto R = std::make_unique<CscMatrix<T>>(n, 1, n - top, 1);
    R->p[0] = 0;
    R->p[1] = n - top;
    for (long k = top; k < n; ++k) {
        R->i[k - top] = xi[k];
        R->x[k - top] = v[xi[k]];
    }
    return R.release();
}

}  // namespace csc_detail

// x = L \ B(:,0) as a new n x 1 matrix, rows in the solve's order.
template <class T> CscMatrix<T>* CscMatrix<T>::lower_solve(const CscMatrix<T>& B)
{
    if (n != B.m) lap_runtime("L的列与B的行不相等！");
    return csc_detail::solve_sparse_column(*this, B, 1);
}

template <class T> CscMatrix<T>* CscMatrix<T>::upper_solve(const CscMatrix<T>& B)
{
    if (n != B.m) lap_invalid("L的列数与B的行数不相等！");
    return csc_detail::solve_sparse_column(*this, B, 0);
}

}  // namespace zelv::LAP
