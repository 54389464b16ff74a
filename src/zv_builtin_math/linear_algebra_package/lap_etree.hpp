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
#include "lap_memory.hpp"

namespace zelv::LAP {

// parent[0..n-1] of an m x n pattern whose column j holds rows i[p[j]] .. i[pend[j]-1]; -1 marks a
// root. work holds n + (ata ? m : 0) entries.
inline void etree_pattern(long m, long n, const long* p, const long* pend, const long* i, bool ata, long* parent,
                          long* work)
{
    long* ancestor = work;
    long* prev = work + n;
    if (ata) std::fill(prev, prev + m, -1L);
    for (long k = 0; k < n; ++k) {
        parent[k] = -1;
        ancestor[k] = -1;
        for (long q = p[k]; q < pend[k]; ++q) {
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

inline void etree_pattern(long m, long n, const long* p, const long* i, bool ata, long* parent)
{
    std::vector<long> work(static_cast<std::size_t>(n + (ata ? m : 0)));
    etree_pattern(m, n, p, p + 1, i, ata, parent, work.data());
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

// Column counts of L (diagonal included) over n nodes from row lists: list r holds the nodes
// ri[rs[r]] .. ri[re[r]-1]. Symmetric case (ata false): list j holds the rows of column j of the
// lower triangle (entries at or above the diagonal are ignored), for j < nr. ata case: the lists
// are the rows of an nr x n pattern whose M'M is factored; sel (nsel entries) picks the lists
// taken, all when null. parent and post describe the tree; first receives the postorder position
// of each node's first descendant. work holds 3n + (ata ? n + 1 + nr : 0) entries.
inline void colcounts_core(long n, long nr, const long* rs, const long* re, const long* ri, const long* parent,
                           const long* post, bool ata, const long* sel, long nsel, long* counts, long* first,
                           long* work)
{
    long* ancestor = work;
    long* maxfirst = ancestor + n;
    long* prevleaf = maxfirst + n;
    long* head = prevleaf + n;
    long* next = head + (ata ? n + 1 : 0);
    std::fill(work, work + 3 * n, -1L);
    std::fill(first, first + n, -1L);
    long* delta = counts;
    for (long k = 0; k < n; ++k) {
        long j = post[k];
        delta[j] = first[j] == -1 ? 1 : 0;
        for (; j != -1 && first[j] == -1; j = parent[j]) first[j] = k;
    }
    if (ata) {
        std::fill(head, head + n + 1, -1L);
        for (long k = 0; k < n; ++k) ancestor[post[k]] = k;
        const long lists = sel ? nsel : nr;
        for (long t = lists - 1; t >= 0; --t) {
            const long r = sel ? sel[t] : t;
            long k = n;
            for (long q = rs[r]; q < re[r]; ++q) k = std::min(k, ancestor[ri[q]]);
            next[r] = head[k];
            head[k] = r;
        }
    }
    for (long j = 0; j < n; ++j) ancestor[j] = j;
    for (long k = 0; k < n; ++k) {
        const long j = post[k];
        if (parent[j] != -1) --delta[parent[j]];
        for (long J = ata ? head[k] : j; J != -1; J = ata ? next[J] : -1) {
            if (J >= nr) break;  // no list for node j
            for (long q = rs[J]; q < re[J]; ++q) {
                long jleaf = 0;
                const long c = lap_leaf(ri[q], j, first, maxfirst, prevleaf, ancestor, &jleaf);
                if (jleaf >= 1) ++delta[j];
                if (jleaf == 2) --delta[c];
            }
        }
        if (parent[j] != -1) ancestor[j] = parent[j];
    }
    for (long j = 0; j < n; ++j)
        if (parent[j] != -1) counts[parent[j]] += counts[j];
}

// counts[0..n-1] for the m x n pattern p, i (the same two cases as etree_pattern), on the tree
// parent and its postorder post.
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
    std::vector<long> first(static_cast<std::size_t>(n));
    std::vector<long> work(static_cast<std::size_t>(3 * n + (ata ? n + 1 + m : 0)));
    colcounts_core(n, m, tp.data(), tp.data() + 1, ti.data(), parent, post, ata, nullptr, 0, counts, first.data(),
                   work.data());
}

// Postorder of the forest parent (n nodes) into post; returns the nodes placed. Children are
// visited by increasing weight (clamped into 0..n-1; equal weights by number), or by number
// without weights; roots by number. A node whose parent is neither -1 nor a node is not placed,
// nor are its descendants. head is n entries of -1 (left so); work holds 2n entries.
inline long postorder_pattern(const long* parent, long n, const long* weight, long* post, long* head, long* work)
{
    long* next = work;
    long* stack = work + n;
    auto link = [&](long j) {
        const long p = parent[j];
        if (p >= 0 && p < n) {
            next[j] = head[p];
            head[p] = j;
        }
    };
    if (!weight) {
        for (long j = n - 1; j >= 0; --j) link(j);
    } else {
        long* bucket = stack;  // free until the traversal
        std::fill(bucket, bucket + n, -1L);
        for (long j = 0; j < n; ++j) {
            const long w = std::clamp(weight[j], 0L, n - 1);
            next[j] = bucket[w];
            bucket[w] = j;
        }
        for (long w = n - 1; w >= 0; --w)
            for (long j = bucket[w]; j != -1;) {
                const long after = next[j];
                link(j);
                j = after;
            }
    }
    long k = 0;
    for (long r = 0; r < n; ++r) {
        if (parent[r] != -1) continue;
        long top = 0;
        stack[0] = r;
        while (top >= 0) {
            const long v = stack[top];
            const long ch = head[v];
            if (ch == -1) {
                --top;
                post[k++] = v;
            } else {
                head[v] = next[ch];
                stack[++top] = ch;
            }
        }
    }
    std::fill(head, head + n, -1L);
    return k;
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
    // The tree is read from A's columns in the order p (rows renumbered by the inverse for the
    // symmetric case); A(:,p) is not formed. The tree does not depend on the order of the rows
    // within a column.
    const long n = A.n, m = A.m;
    std::unique_ptr<long[]> pinv(ata ? nullptr : lap_inverse_perm(p, n));
    // Every entry of these is written before it is read.
    lap_work_vec<long> parent(static_cast<std::size_t>(n)), work(static_cast<std::size_t>(n + (ata ? m : 0)));
    long* ancestor = work.data();
    long* prev = ancestor + n;
    if (ata) std::fill(prev, prev + m, -1L);
    // The columns are read out of order: the pointers, rows and row records of the columns some
    // steps ahead are touched early, so that their cache misses overlap.
    const long* rec = ata ? prev : pinv.get();
    for (long k = 0; k < n; ++k) {
        if (k + 24 < n) __builtin_prefetch(A.p + p[k + 24]);
        if (k + 12 < n) __builtin_prefetch(A.i + A.p[p[k + 12]]);
        if (k + 6 < n) {
            const long c6 = p[k + 6];
            for (long q = A.p[c6], qe = std::min(q + 8, A.p[c6 + 1]); q < qe; ++q) __builtin_prefetch(rec + A.i[q]);
        }
        parent[k] = -1;
        ancestor[k] = -1;
        const long c = p[k];
        for (long q = A.p[c]; q < A.p[c + 1]; ++q) {
            const long r = ata ? A.i[q] : pinv[A.i[q]];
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
    std::unique_ptr<long[]> post(lap_postorder(parent.data(), n));
    lap_work_vec<long> q(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) q[k] = p[post[k]];
    std::copy(q.begin(), q.end(), p);
}

}  // namespace zelv::LAP
