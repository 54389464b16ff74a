#pragma once
// Maximum matching, strongly connected components and the Dulmage-Mendelsohn decomposition of
// the pattern of a compressed-column matrix. Values are never read.
#include <cstdlib>

#include "lap_csc_ops.hpp"
#include "lap_csc_solve.hpp"

namespace zelv::LAP {

// Null for seed 0 (the natural order); n-1..0 for seed -1; otherwise that order shuffled with
// the runtime's generator seeded with the low 32 bits of seed.
inline long* lap_random_perm(long n, long seed)
{
    if (seed == 0) return nullptr;
    auto* p = new long[static_cast<std::size_t>(n > 0 ? n : 0)];
    for (long k = 0; k < n; ++k) p[k] = n - 1 - k;
    if (seed == -1) return p;
    std::srand(static_cast<unsigned>(static_cast<std::uint64_t>(seed) & 0xffffffffu));
    for (long k = 0; k < n; ++k) {
        const long j = k + static_cast<long>(std::rand()) % (n - k);
        std::swap(p[k], p[j]);
    }
    return p;
}

// Columns marked `mark`, with their matched rows, appended at cc[set] and rr[set-1].
inline void lap_dm_collect_matched(long n, const long* wj, const long* imatch, long* p, long* q, long* cc, long* rr,
                                   long set, long mark)
{
    long kc = cc[set], kr = rr[set - 1];
    for (long j = 0; j < n; ++j) {
        if (wj[j] != mark) continue;
        p[kr++] = imatch[j];
        q[kc++] = j;
    }
    cc[set + 1] = kc;
    rr[set] = kr;
}

// Indices marked 0 appended to p at rr[set].
inline void lap_dm_collect_unmatched(long m, const long* wi, long* p, long* rr, long set)
{
    long kr = rr[set];
    for (long i = 0; i < m; ++i)
        if (wi[i] == 0) p[kr++] = i;
    rr[set + 1] = kr;
}

struct DmDecomposition {
    std::vector<long> p;  // m entries (none for m = 0)
    std::vector<long> q;  // n entries (none for n = 0)
    std::vector<long> r;  // m + 6
    std::vector<long> s;  // n + 6
    long nb = 0;
    long rr[5] = {};
    long cc[5] = {};

    DmDecomposition(long m, long n)
    {
        if (m < 0) lap_invalid("m 必须为非负数。");
        if (n < 0) lap_invalid("n 必须为非负数。");
        p.assign(static_cast<std::size_t>(m), 0);
        q.assign(static_cast<std::size_t>(n), 0);
        r.assign(static_cast<std::size_t>(m + 6), 0);
        s.assign(static_cast<std::size_t>(n + 6), 0);
    }
    long* p_or_null() { return p.empty() ? nullptr : p.data(); }
};

// Augmenting path from column k, with a cheap look-ahead per column.
template <class T>
void lap_dm_augment(long k, const CscMatrix<T>& B, long* jmatch, long* cheap, long* w, long* js, long* is, long* ps)
{
    const long* Bp = B.p;
    const long* Bi = B.i;
    bool found = false;
    long head = 0, r = -1;
    js[0] = k;
    while (head >= 0) {
        const long j = js[head];
        if (w[j] != k) {
            w[j] = k;
            long q = cheap[j];
            for (; q < Bp[j + 1] && !found; ++q) {
                r = Bi[q];
                found = jmatch[r] == -1;
            }
            cheap[j] = q;
            if (found) {
                is[head] = r;
                break;
            }
            ps[head] = Bp[j];
        }
        long q = ps[head];
        for (; q < Bp[j + 1]; ++q) {
            r = Bi[q];
            if (jmatch[r] < 0 || w[jmatch[r]] == k) continue;
            ps[head] = q + 1;
            is[head] = r;
            js[++head] = jmatch[r];
            break;
        }
        if (q == Bp[j + 1]) --head;
    }
    if (found)
        for (long l = head; l >= 0; --l) jmatch[is[l]] = js[l];
}

// Maximum matching: m + n entries, jmatch (row -> column) then imatch (column -> row), -1 for none.
template <class T> std::vector<long> lap_maxtrans(const CscMatrix<T>& A, long seed)
{
    const long m = A.m, n = A.n;
    std::vector<long> jim(static_cast<std::size_t>(m + n), 0);
    long diag = 0, n2 = 0, m2 = 0;
    for (long j = 0; j < n; ++j) {
        n2 += A.p[j] < A.p[j + 1];
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) {
            jim[A.i[q]] = 1;
            diag += A.i[q] == j;
        }
    }
    if (diag == std::min(m, n)) {
        for (long i = 0; i < m; ++i) jim[i] = i < diag ? i : -1;
        for (long j = 0; j < n; ++j) jim[m + j] = j < diag ? j : -1;
        return jim;
    }
    for (long i = 0; i < m; ++i) m2 += jim[i];
    // Search from the side with fewer nonempty lines.
    const bool flip = m2 < n2;
    std::unique_ptr<CscMatrix<T>> C(flip ? A.transpose(0) : nullptr);
    if (flip && !C) lap_runtime("C 为空。");
    const CscMatrix<T>& B = flip ? *C : A;
    const long nB = B.n, mB = B.m;
    // For the transpose, its row matches are the column matches of A and the other way round.
    long* jmatch = flip ? jim.data() + m : jim.data();
    long* imatch = flip ? jim.data() : jim.data() + m;
    std::vector<long> work(static_cast<std::size_t>(5 * nB));
    long* w = work.data();
    long* cheap = w + nB;
    long* js = w + 2 * nB;
    long* is = w + 3 * nB;
    long* ps = w + 4 * nB;
    for (long j = 0; j < nB; ++j) {
        cheap[j] = B.p[j];
        w[j] = -1;
    }
    for (long i = 0; i < mB; ++i) jmatch[i] = -1;
    std::unique_ptr<long[]> order(lap_random_perm(nB, seed));
    for (long k = 0; k < nB; ++k) lap_dm_augment(order ? order[k] : k, B, jmatch, cheap, w, js, is, ps);
    for (long j = 0; j < nB; ++j) imatch[j] = -1;
    for (long i = 0; i < mB; ++i)
        if (jmatch[i] >= 0) imatch[jmatch[i]] = i;
    return jim;
}

// Breadth-first search along alternating paths from the unmatched nodes among `count` (columns
// of A for mark 1, rows for mark 3). Returns 1, or 0 when the transpose it needs is missing.
template <class T>
int lap_dm_bfs(const CscMatrix<T>& A, long count, long* wi, long* wj, long* queue, const long* imatch,
               const long* jmatch, long mark)
{
    if (count <= 0) return 1;
    long head = 0, tail = 0;
    for (long j = 0; j < count; ++j) {
        if (imatch[j] >= 0) continue;
        wj[j] = 0;
        queue[tail++] = j;
    }
    if (tail == 0) return 1;
    std::unique_ptr<CscMatrix<T>> AT(mark == 1 ? nullptr : A.transpose(0));
    if (mark != 1 && !AT) return 0;
    const CscMatrix<T>& C = mark == 1 ? A : *AT;
    while (head < tail) {
        const long j = queue[head++];
        for (long q = C.p[j]; q < C.p[j + 1]; ++q) {
            const long i = C.i[q];
            if (wi[i] >= 0) continue;
            wi[i] = mark;
            const long j2 = jmatch[i];
            if (j2 < 0 || wj[j2] >= 0) continue;
            wj[j2] = mark;
            queue[tail++] = j2;
        }
    }
    return 1;
}

// Strongly connected components of a square matrix: p lists the nodes by component (each in
// increasing order), r[0..nb] the component boundaries. A's pointers are restored on return.
template <class T> std::unique_ptr<DmDecomposition> lap_scc(CscMatrix<T>& A)
{
    const long n = A.n;
    auto D = std::make_unique<DmDecomposition>(n, 0);
    std::unique_ptr<CscMatrix<T>> AT(A.transpose(0));
    if (!AT) lap_runtime("分配内存时出错。");
    std::vector<long> xi(static_cast<std::size_t>(2 * n + 1), 0);
    long* blk = xi.data();
    long* pstack = xi.data() + n;
    long* p = D->p_or_null();
    long* r = D->r.data();
    long top = n;
    for (long i = 0; i < n; ++i)
        if (A.p[i] >= 0) top = lap_dfs(i, &A, top, xi.data(), pstack, static_cast<const long*>(nullptr));
    for (long i = 0; i < n; ++i) A.p[i] = lap_flip(A.p[i]);
    top = n;
    long nb = n;
    for (long k = 0; k < n; ++k) {
        const long i = xi[k];
        if (AT->p[i] < 0) continue;
        r[nb--] = top;
        top = lap_dfs(i, AT.get(), top, p, pstack, static_cast<const long*>(nullptr));
    }
    r[nb] = 0;
    for (long k = nb; k <= n; ++k) r[k - nb] = r[k];
    nb = n - nb;
    D->nb = nb;
    for (long b = 0; b < nb; ++b)
        for (long k = r[b]; k < r[b + 1]; ++k) blk[p[k]] = b;
    long* rcopy = pstack;
    for (long b = 0; b <= nb; ++b) rcopy[b] = r[b];
    for (long i = 0; i < n; ++i) p[rcopy[blk[i]]++] = i;
    return D;
}

// Keeps the rows in [rr[1], rr[2]).
template <class T> bool lap_dm_rprune(long i, long, const T&, void* context)
{
    const long* rr = static_cast<const long*>(context);
    return i >= rr[1] && i < rr[2];
}

template <class T> std::unique_ptr<DmDecomposition> lap_dmperm(const CscMatrix<T>& A, long seed)
{
    const long m = A.m, n = A.n;
    auto D = std::make_unique<DmDecomposition>(m, n);
    std::vector<long> match = lap_maxtrans(A, seed);
    if (static_cast<long>(match.size()) != m + n) lap_runtime("应为非零矩阵。");
    long* jmatch = match.data();
    long* imatch = match.data() + m;
    long* p = D->p_or_null();
    long* q = D->q.empty() ? nullptr : D->q.data();
    long* r = D->r.data();
    long* s = D->s.data();
    long* cc = D->cc;
    long* rr = D->rr;
    long* wi = r;
    long* wj = s;
    for (long j = 0; j < n; ++j) s[j] = -1;
    for (long i = 0; i < m; ++i) r[i] = -1;
    lap_dm_bfs(A, n, wi, wj, q, imatch, jmatch, 1);
    if (!lap_dm_bfs(A, m, wj, wi, p, jmatch, imatch, 3)) lap_runtime("搜寻时发生错误。");
    lap_dm_collect_unmatched(n, wj, q, cc, 0);
    lap_dm_collect_matched(n, wj, imatch, p, q, cc, rr, 1, 1);
    lap_dm_collect_matched(n, wj, imatch, p, q, cc, rr, 2, -1);
    lap_dm_collect_matched(n, wj, imatch, p, q, cc, rr, 3, 3);
    lap_dm_collect_unmatched(m, wi, p, rr, 3);
    match = {};
    std::unique_ptr<long[]> pinv(lap_inverse_perm(p, m));
    if (!pinv) lap_invalid("置换出错。");
    std::unique_ptr<CscMatrix<T>> C(A.permute(pinv.get(), q, 0));
    pinv.reset();
    if (!C) lap_runtime("置换出错。");
    // The square part C(rr[1]:rr[2]-1, cc[2]:cc[3]-1).
    const long nc = cc[3] - cc[2];
    if (cc[2] > 0)
        for (long j = cc[2]; j <= cc[3]; ++j) C->p[j - cc[2]] = C->p[j];
    C->n = nc;
    if (rr[2] - rr[1] < m) {
        C->keep_entries(&lap_dm_rprune<T>, rr);
        if (rr[1] > 0)
            for (long k = 0; k < C->p[nc]; ++k) C->i[k] -= rr[1];
    }
    C->m = nc;
    std::unique_ptr<DmDecomposition> scc = lap_scc(*C);
    if (!scc) lap_runtime("在搜索强连通分量时发生错误。");
    const long* ps = scc->p_or_null();
    const long* rs = scc->r.data();
    const long nb1 = scc->nb;
    for (long k = 0; k < nc; ++k) wj[k] = q[ps[k] + cc[2]];
    for (long k = 0; k < nc; ++k) q[k + cc[2]] = wj[k];
    for (long k = 0; k < nc; ++k) wi[k] = p[ps[k] + rr[1]];
    for (long k = 0; k < nc; ++k) p[k + rr[1]] = wi[k];
    long nb2 = 0;
    r[0] = s[0] = 0;
    if (cc[2] > 0) ++nb2;
    for (long k = 0; k < nb1; ++k) {
        r[nb2] = rs[k] + rr[1];
        s[nb2] = rs[k] + cc[2];
        ++nb2;
    }
    if (rr[2] < m) {
        r[nb2] = rr[2];
        s[nb2] = cc[3];
        ++nb2;
    }
    r[nb2] = m;
    s[nb2] = n;
    D->nb = nb2;
    return D;
}

}  // namespace zelv::LAP
