#pragma once
// Symbolic analysis of a compressed-column matrix for the sparse LU and QR: the column ordering,
// and for QR the tree of A'A, the row counts of R and the row order of the Householder vectors.
#include <memory>
#include <stdexcept>
#include <vector>

#include "lap_amd.hpp"
#include "lap_etree.hpp"

namespace zelv::LAP {

struct CscSymbolic {
    long* pinv = nullptr;
    long* q = nullptr;
    long* parent = nullptr;
    long* cp = nullptr;
    long* leftmost = nullptr;
    long m2 = 0;
    long lnz = 0;
    long unz = 0;
};

template <class T> void lap_free_symbolic(CscSymbolic* S)
{
    if (!S) return;
    delete[] S->pinv;
    delete[] S->q;
    delete[] S->parent;
    delete[] S->cp;
    delete[] S->leftmost;
    S->pinv = S->q = S->parent = S->cp = S->leftmost = nullptr;
}

// pinv, leftmost, m2 and lnz of S from the column-ordered Aq and S->parent.
template <class T> long lap_householder_count(const CscMatrix<T>* Aq, CscSymbolic* S)
{
    if (!Aq || !S || !S->parent) return 0;
    const long m = Aq->m, n = Aq->n;
    S->pinv = new long[static_cast<std::size_t>(m + n)]();
    S->leftmost = new long[static_cast<std::size_t>(m)];
    std::vector<long> w(static_cast<std::size_t>(m + 3 * n));
    long* next = w.data();
    long* head = next + m;
    long* tail = head + n;
    long* nque = tail + n;
    std::fill(head, head + n, -1L);
    std::fill(tail, tail + n, -1L);
    std::fill(nque, nque + n, 0L);
    long* leftmost = S->leftmost;
    long* pinv = S->pinv;
    std::fill(leftmost, leftmost + m, -1L);
    for (long k = n - 1; k >= 0; --k)
        for (long t = Aq->p[k]; t < Aq->p[k + 1]; ++t) leftmost[Aq->i[t]] = k;
    for (long r = m - 1; r >= 0; --r) {
        pinv[r] = -1;
        const long k = leftmost[r];
        if (k == -1) continue;
        if (nque[k]++ == 0) tail[k] = r;
        next[r] = head[k];
        head[k] = r;
    }
    S->lnz = 0;
    S->m2 = m;
    for (long k = 0; k < n; ++k) {
        long r = head[k];
        S->lnz++;
        if (r < 0) r = S->m2++;
        pinv[r] = k;
        if (--nque[k] <= 0) continue;
        S->lnz += nque[k];
        const long pa = S->parent[k];
        if (pa != -1) {
            if (nque[pa] == 0) tail[pa] = tail[k];
            next[tail[k]] = head[pa];
            head[pa] = next[r];
            nque[pa] += nque[k];
        }
    }
    long k = n;
    for (long r = 0; r < m; ++r)
        if (pinv[r] < 0) pinv[r] = k++;
    return 1;
}

// New analysis (caller owns it): order as lap_amd takes it, qr zero for LU, nonzero for QR.
template <class T> CscSymbolic* lap_symbolic(long order, const CscMatrix<T>* A, long qr)
{
    std::unique_ptr<CscSymbolic, void (*)(CscSymbolic*)> S(new CscSymbolic, [](CscSymbolic* s) {
        lap_free_symbolic<T>(s);
        delete s;
    });
    S->q = lap_amd(order, A);
    if (order != 0 && !S->q) throw std::runtime_error(lap_translate("order非零时S->q不能为空!"));
    const long n = A->n;
    if (!qr) {
        S->lnz = S->unz = 4 * A->p[n] + n;
        return S.release();
    }
    std::unique_ptr<CscMatrix<T>> Aq(order ? A->permute(nullptr, S->q, 0) : nullptr);
    const CscMatrix<T>* M = order ? Aq.get() : A;
    bool ok = M != nullptr;
    if (ok) {
        S->parent = lap_etree(M, 1);
        std::unique_ptr<long[]> post(lap_postorder(S->parent, n));
        S->cp = lap_column_counts(M, S->parent, post.get(), 1);
        ok = S->parent && S->cp && lap_householder_count(M, S.get());
    }
    if (!ok) throw std::runtime_error(lap_translate("计算失败！"));
    S->unz = 0;
    for (long k = 0; k < n; ++k) S->unz += S->cp[k];
    return S.release();
}

}  // namespace zelv::LAP
