#pragma once
// Elimination trees and factor column counts from a pattern alone.
//
// One routine of each kind over plain compressed-column index arrays (column starts p, rows i):
//   etree_pattern      tree of the symmetric matrix whose strictly upper triangle is the
//                      pattern (ata = false), or of A'A without forming it (ata = true);
//   colcounts_pattern  column counts of L for the same two cases, on a tree and a postorder.
// The CscMatrix entry points lap_etree, lap_column_counts and lap_colcounts (one name each for
// the callers that use it) wrap them; values are never read.
#include <algorithm>
#include <memory>
#include <vector>

#include "lap_csc.hpp"
#include "lap_csc_ops.hpp"

namespace zelv::LAP {

// parent[0..n-1] of an m x n pattern; -1 marks a root.
inline void etree_pattern(long m, long n, const long* p, const long* i, bool ata, long* parent)
{
    std::vector<long> ancestor(static_cast<std::size_t>(n));
    std::vector<long> prev(ata ? static_cast<std::size_t>(m) : 0, -1);
    for (long k = 0; k < n; ++k) {
        parent[k] = -1;
        ancestor[k] = -1;
        for (long q = p[k]; q < p[k + 1]; ++q) {
            const long r = i[q];
            if (!ata && r >= k) continue;
            long v = ata ? prev[r] : r;
            while (v != -1 && v < k) {
                const long next = ancestor[v];
                ancestor[v] = k;
                if (next == -1) parent[v] = k;
                v = next;
            }
            if (ata) prev[r] = k;
        }
    }
}

// Least common ancestor step of the column counts. Returns a node or -1; jleaf is 0 (j not a
// leaf of row i's subtree), 1 (its first leaf) or 2 (a later leaf, the result is the lca).
inline long lap_leaf(long i, long j, const long* first, long* maxfirst, long* prevleaf, long* ancestor, long* jleaf)
{
    if (!first || !maxfirst || !prevleaf || !ancestor || !jleaf) return -1;
    *jleaf = 0;
    if (i <= j || first[j] <= maxfirst[i]) return -1;
    maxfirst[i] = first[j];
    const long jprev = prevleaf[i];
    prevleaf[i] = j;
    *jleaf = jprev == -1 ? 1 : 2;
    if (*jleaf == 1) return i;
    long q = jprev;
    while (q != ancestor[q]) q = ancestor[q];
    for (long s = jprev; s != q;) {
        const long next = ancestor[s];
        ancestor[s] = q;
        s = next;
    }
    return q;
}

// counts[0..n-1]: entries of each column of L, diagonal included, for the tree parent and its
// postorder post of the same case.
inline void colcounts_pattern(long m, long n, const long* p, const long* i, const long* parent, const long* post,
                              bool ata, long* counts)
{
    // Row-wise access: the transpose's column r lists the columns holding row r.
    std::vector<long> tp(static_cast<std::size_t>(m + 1), 0), ti(static_cast<std::size_t>(p[n]));
    for (long q = 0; q < p[n]; ++q) ++tp[i[q] + 1];
    for (long r = 0; r < m; ++r) tp[r + 1] += tp[r];
    {
        std::vector<long> w(tp.begin(), tp.end() - 1);
        for (long j = 0; j < n; ++j)
            for (long q = p[j]; q < p[j + 1]; ++q) ti[w[i[q]]++] = j;
    }
    std::vector<long> ws(static_cast<std::size_t>(4 * n + (ata ? n + m + 1 : 0)), -1);
    long* ancestor = ws.data();
    long* maxfirst = ancestor + n;
    long* prevleaf = maxfirst + n;
    long* first = prevleaf + n;
    long* head = first + n;
    long* next = head + (ata ? n + 1 : 0);
    long* delta = counts;
    for (long k = 0; k < n; ++k) {
        long j = post[k];
        delta[j] = first[j] == -1 ? 1 : 0;
        for (; j != -1 && first[j] == -1; j = parent[j]) first[j] = k;
    }
    if (ata) {
        for (long k = 0; k < n; ++k) ancestor[post[k]] = k;
        for (long r = 0; r < m; ++r) {
            long k = n;
            for (long q = tp[r]; q < tp[r + 1]; ++q) k = std::min(k, ancestor[ti[q]]);
            next[r] = head[k];
            head[k] = r;
        }
    }
    for (long j = 0; j < n; ++j) ancestor[j] = j;
    for (long k = 0; k < n; ++k) {
        const long j = post[k];
        if (parent[j] != -1) --delta[parent[j]];
        for (long J = ata ? head[k] : j; J != -1; J = ata ? next[J] : -1) {
            if (J >= m) break;  // row j of a pattern with fewer rows than columns
            for (long q = tp[J]; q < tp[J + 1]; ++q) {
                long jleaf = 0;
                const long c = lap_leaf(ti[q], j, first, maxfirst, prevleaf, ancestor, &jleaf);
                if (jleaf >= 1) ++delta[j];
                if (jleaf == 2) --delta[c];
            }
        }
        if (parent[j] != -1) ancestor[j] = parent[j];
    }
    for (long j = 0; j < n; ++j)
        if (parent[j] != -1) counts[parent[j]] += counts[j];
}

template <class T> long* lap_etree(const CscMatrix<T>* A, long ata)
{
    std::unique_ptr<long[]> parent(new long[static_cast<std::size_t>(A->n)]());
    etree_pattern(A->m, A->n, A->p, A->i, ata != 0, parent.get());
    return parent.release();
}

template <class T> long* lap_column_counts(const CscMatrix<T>* A, const long* parent, const long* post, long ata)
{
    std::unique_ptr<long[]> counts(new long[static_cast<std::size_t>(A->n)]());
    colcounts_pattern(A->m, A->n, A->p, A->i, parent, post, ata != 0, counts.get());
    return counts.release();
}

template <class T> long* lap_colcounts(const CscMatrix<T>* A, const long* parent, const long* post, long ata)
{
    return lap_column_counts(A, parent, post, ata);
}

// p (n entries) listed in the postorder of the elimination tree of A(:,p) (ata) or of the upper
// triangle of A(p,p): the fill stays the same and every subtree gets consecutive numbers.
template <class T> void lap_postorder_permutation(const CscMatrix<T>& A, long* p, long ata)
{
    const long n = A.n;
    std::unique_ptr<long[]> pinv(ata ? nullptr : lap_inverse_perm(p, n));
    std::unique_ptr<CscMatrix<T>> B(A.permute(pinv.get(), p, 0));
    std::unique_ptr<long[]> parent(lap_etree(B.get(), ata));
    std::unique_ptr<long[]> post(lap_postorder(parent.get(), n));
    std::vector<long> q(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) q[k] = p[post[k]];
    std::copy(q.begin(), q.end(), p);
}

}  // namespace zelv::LAP
