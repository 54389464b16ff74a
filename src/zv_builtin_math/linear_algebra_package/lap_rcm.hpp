#pragma once
// Reverse Cuthill-McKee ordering of the pattern of A + A' (square A, plain index arrays).
// Breadth-first searches from a pseudo-peripheral node of each component; the new neighbours
// of a node are queued by increasing degree through a binary min-heap.
// Work arrays use 32-bit indices when n and nnz allow it; the merged neighbour lists are built
// once (a symmetric pattern's straight from its columns) and walked by every search, each
// search fetching the lists of the nodes a few queue slots ahead.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "linear_algebra_package/lap_memory.hpp"

namespace zelv::LAP {

// Neighbour lists: node v's list is idx[start[v] .. start[v+1]), increasing, without v.
template <class P, class J> struct rcm_view {
    const P* start;
    const J* idx;
};

// Row-wise pattern (rs, rj) of the n x n pattern (p, i): counts, prefix sums, one pass.
template <class I> void rcm_transpose(long n, const long* p, const long* i, std::vector<I>& rs, std::vector<I>& rj)
{
    const long nnz = p[n];
    rs.assign(static_cast<std::size_t>(n + 1), 0);
    rj.resize(static_cast<std::size_t>(nnz));
    for (long q = 0; q < nnz; ++q) ++rs[i[q] + 1];
    for (long r = 0; r < n; ++r) rs[r + 1] += rs[r];
    std::vector<I> w(rs.begin(), rs.end() - 1);
    for (long j = 0; j < n; ++j)
        for (long q = p[j]; q < p[j + 1]; ++q) rj[w[i[q]]++] = static_cast<I>(j);
}

constexpr long rcm_ahead = 8;

// Start node of the component of s0: repeated level searches from the widest-degree node of
// the deepest level until the depth stops growing. mark is 0 outside the searched component
// on entry and again on return.
template <class I, class P, class J>
long rcm_start_node(const rcm_view<P, J>& g, const I* deg, long n, long s0, unsigned char* mark, I* queue)
{
    long root = s0, best = s0, ecc = 0;
    I bestdeg = deg[s0];
    for (;;) {
        long head = 0, tail = 1, m = 0;
        mark[root] = 1;
        queue[0] = static_cast<I>(root);
        for (long L = 0; head < tail; ++L) {
            const long end = tail;
            if (L > m) {
                m = L;
                best = queue[head];
                bestdeg = deg[best];
            }
            for (; head < end; ++head) {
                // The list starts and degrees of the nodes two strides ahead are fetched early,
                // the lists of those one stride ahead.
                if (head + 2 * rcm_ahead < tail) {
                    const long w = queue[head + 2 * rcm_ahead];
                    __builtin_prefetch(g.start + w);
                    __builtin_prefetch(deg + w);
                }
                if (head + rcm_ahead < tail) __builtin_prefetch(g.idx + g.start[queue[head + rcm_ahead]]);
                const long u = queue[head];
                if (deg[u] > bestdeg) {
                    best = u;
                    bestdeg = deg[u];
                }
                for (P q = g.start[u], qe = g.start[u + 1]; q < qe; ++q) {
                    const long x = g.idx[q];
                    // Branch-free enqueue: the slot is taken only by a new node (queue has n+1).
                    const unsigned char seen = mark[x];
                    mark[x] = 1;
                    queue[tail] = static_cast<I>(x);
                    tail += 1 - seen;
                }
            }
        }
        // A search that reached every node leaves no other mark: cleared in one sweep.
        if (tail == n) std::fill(mark, mark + n, static_cast<unsigned char>(0));
        else
            for (long k = 0; k < tail; ++k) mark[queue[k]] = 0;
        if (m <= ecc) return best;
        ecc = m;
        root = best;
    }
}

// queue: n + 1 slots of scratch.
template <class I, class P, class J> void rcm_search(const rcm_view<P, J>& g, const I* deg, long n, long* order, I* queue)
{
    // 0 free, 1 reached by the current start-node search, 2 ordered.
    lap_work_vec<unsigned char> mark(static_cast<std::size_t>(n), 0);
    constexpr unsigned char visited = 2;
    std::vector<std::pair<I, I>> heap;  // (degree, node)
    auto push = [&](I node) {
        heap.push_back({deg[node], node});
        for (std::size_t c = heap.size() - 1; c > 0;) {
            const std::size_t par = (c - 1) / 2;
            if (heap[par].first <= heap[c].first) break;
            std::swap(heap[par], heap[c]);
            c = par;
        }
    };
    auto pop = [&]() {
        const I node = heap[0].second;
        heap[0] = heap.back();
        heap.pop_back();
        const std::size_t size = heap.size();
        for (std::size_t at = 0;;) {
            std::size_t c = 2 * at + 1;
            if (c >= size) break;
            if (c + 1 < size && heap[c + 1].first < heap[c].first) ++c;
            if (heap[c].first >= heap[at].first) break;
            std::swap(heap[c], heap[at]);
            at = c;
        }
        return node;
    };
    long count = 0, s0 = 0;
    while (count < n) {
        while (mark[s0] == visited) ++s0;
        const long s = rcm_start_node<I>(g, deg, n, s0, mark.data(), queue);
        mark[s] = visited;
        long head = count, tail = count;
        order[tail++] = s;
        while (head < tail) {
            if (head + 2 * rcm_ahead < tail) {
                const long w = order[head + 2 * rcm_ahead];
                __builtin_prefetch(g.start + w);
                __builtin_prefetch(deg + w);
            }
            if (head + rcm_ahead < tail) __builtin_prefetch(g.idx + g.start[order[head + rcm_ahead]]);
            const long v = order[head++];
            for (P q = g.start[v], qe = g.start[v + 1]; q < qe; ++q) {
                const I u = static_cast<I>(g.idx[q]);
                if (mark[u] == visited) continue;
                mark[u] = visited;
                push(u);
            }
            while (!heap.empty()) order[tail++] = pop();
        }
        count = tail;
    }
    std::reverse(order, order + n);
}

// The lists and degrees of a pattern whose every column equals its row, found without the
// row-wise copy: row u is column u when the columns, walked in order, hand u the nodes that
// column u holds, in its stored order. False (the outputs partial) otherwise; cur: n of scratch.
template <class I>
bool rcm_lists_if_symmetric(long n, const long* p, const long* i, I* ap, I* deg, I* adj, long& D, I* cur)
{
    for (long v = 0; v < n; ++v) cur[v] = static_cast<I>(p[v]);
    long t = 0;
    D = 0;
    for (long v = 0; v < n; ++v) {
        ap[v] = static_cast<I>(t);
        bool diagonal = false;
        for (long a = p[v], ae = p[v + 1]; a < ae; ++a) {
            const long u = i[a];
            const long c = cur[u];
            if (c >= p[u + 1] || i[c] != v) return false;
            cur[u] = static_cast<I>(c + 1);
            if (u == v) diagonal = true;
            else adj[t++] = static_cast<I>(u);
        }
        const long d = t - ap[v] + (diagonal ? 1 : 0);
        deg[v] = static_cast<I>(d);
        D = std::max(D, d);
    }
    for (long v = 0; v < n; ++v)
        if (cur[v] != p[v + 1]) return false;
    ap[n] = static_cast<I>(t);
    return true;
}

// Lists and degrees from the merge of each column with its row.
template <class I> void rcm_lists_merged(long n, const long* p, const long* i, I* ap, I* deg, I* adj, long& D)
{
    std::vector<I> rs, rj;
    rcm_transpose<I>(n, p, i, rs, rj);
    // Merged lists without v and the degrees (entries of row v of A + A', the stored diagonal
    // included); a column equal to its row is copied.
    long t = 0;
    D = 0;
    for (long v = 0; v < n; ++v) {
        ap[v] = static_cast<I>(t);
        long a = p[v], ae = p[v + 1], b = rs[v], be = rs[v + 1];
        bool diagonal = false;
        if (ae - a == be - b && std::equal(i + a, i + ae, rj.begin() + b, [](long x, I y) { return x == y; })) {
            for (; a < ae; ++a) {
                const long u = i[a];
                if (u == v) diagonal = true;
                else adj[t++] = static_cast<I>(u);
            }
        } else {
            while (a < ae || b < be) {
                long u;
                if (b >= be || (a < ae && i[a] < rj[b])) u = i[a++];
                else if (a >= ae || rj[b] < i[a]) u = rj[b++];
                else u = i[a++], ++b;
                if (u == v) diagonal = true;
                else adj[t++] = static_cast<I>(u);
            }
        }
        const long d = t - ap[v] + (diagonal ? 1 : 0);
        deg[v] = static_cast<I>(d);
        D = std::max(D, d);
    }
    ap[n] = static_cast<I>(t);
}

template <class I> void rcm_order_typed(long n, const long* p, const long* i, long* order)
{
    // Every array is written before it is read; the scratch is the list building's cursors,
    // then the searches' queue.
    lap_work_vec<I> ap(static_cast<std::size_t>(n + 1)), deg(static_cast<std::size_t>(n));
    lap_work_vec<I> adj(static_cast<std::size_t>(2 * p[n] + 1)), scratch(static_cast<std::size_t>(n + 1));
    long D = 0;
    if (!rcm_lists_if_symmetric<I>(n, p, i, ap.data(), deg.data(), adj.data(), D, scratch.data()))
        rcm_lists_merged<I>(n, p, i, ap.data(), deg.data(), adj.data(), D);
    if (D == 0) {
        for (long k = 0; k < n; ++k) order[k] = k;
        return;
    }
    rcm_search<I>(rcm_view<I, I>{ap.data(), adj.data()}, deg.data(), n, order, scratch.data());
}

// order[0..n-1]; the identity when A stores nothing.
inline void rcm_order_pattern(long n, const long* p, const long* i, long* order)
{
    if (n <= 0) return;
    // 32-bit work arrays need room for n + 1 queue slots and 2 nnz list entries.
    constexpr long small = std::numeric_limits<std::int32_t>::max() / 2 - 2;
    if (n < small && p[n] < small)
        rcm_order_typed<std::int32_t>(n, p, i, order);
    else
        rcm_order_typed<long>(n, p, i, order);
}

}  // namespace zelv::LAP
