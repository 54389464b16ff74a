#pragma once
// Reverse Cuthill-McKee ordering of the pattern of A + A' (square A, plain index arrays).
// Breadth-first searches from a pseudo-peripheral node of each component; the new neighbours
// of a node are queued by increasing degree through a binary min-heap.
#include <algorithm>
#include <vector>

namespace zelv::LAP {

struct rcm_graph {
    long n;
    const long* p;   // column starts
    const long* i;   // rows of each column, increasing
    std::vector<long> rp, rj;  // row starts and the columns of each row, increasing
    std::vector<long> deg;

    // f(u) for each neighbour u != v of v in increasing order (column and row merged).
    template <class F> void neighbours(long v, F&& f) const
    {
        long a = p[v], ae = p[v + 1], b = rp[v], be = rp[v + 1];
        while (a < ae || b < be) {
            long u;
            if (b >= be || (a < ae && i[a] < rj[b])) u = i[a++];
            else if (a >= ae || rj[b] < i[a]) u = rj[b++];
            else {
                u = i[a++];
                ++b;
            }
            if (u != v) f(u);
        }
    }
};

// Row-wise copy and degrees (entries of row v of A + A', the stored diagonal included);
// returns the largest degree.
inline long rcm_prepare(rcm_graph& g)
{
    const long n = g.n;
    g.rp.assign(static_cast<std::size_t>(n + 1), 0);
    g.rj.resize(static_cast<std::size_t>(g.p[n]));
    for (long q = 0; q < g.p[n]; ++q) ++g.rp[g.i[q] + 1];
    for (long r = 0; r < n; ++r) g.rp[r + 1] += g.rp[r];
    std::vector<long> w(g.rp.begin(), g.rp.end() - 1);
    for (long j = 0; j < n; ++j)
        for (long q = g.p[j]; q < g.p[j + 1]; ++q) g.rj[w[g.i[q]]++] = j;
    g.deg.assign(static_cast<std::size_t>(n), 0);
    long D = 0;
    for (long j = 0; j < n; ++j)
        for (long q = g.p[j]; q < g.p[j + 1]; ++q) {
            const long r = g.i[q];
            ++g.deg[r];
            if (r == j) continue;
            // Mirror (j, r) unless column r holds row j.
            bool mirrored = false;
            for (long t = g.p[r]; t < g.p[r + 1] && g.i[t] <= j; ++t)
                if (g.i[t] == j) mirrored = true;
            if (!mirrored) ++g.deg[j];
        }
    for (long v = 0; v < n; ++v) D = std::max(D, g.deg[v]);
    return D;
}

// Start node of the component of s0: repeated level searches from the widest-degree node of
// the deepest level until the depth stops growing.
inline long rcm_start_node(const rcm_graph& g, long s0, std::vector<long>& mark, long& stamp,
                           std::vector<long>& queue, std::vector<long>& level)
{
    long root = s0, best = s0, bestdeg = g.deg[s0], ecc = 0;
    for (;;) {
        ++stamp;
        long head = 0, tail = 0, m = 0;
        mark[root] = stamp;
        queue[tail] = root;
        level[tail++] = 0;
        while (head < tail) {
            const long u = queue[head], L = level[head++];
            if (L > m) {
                m = L;
                best = u;
                bestdeg = g.deg[u];
            } else if (g.deg[u] > bestdeg) {
                best = u;
                bestdeg = g.deg[u];
            }
            g.neighbours(u, [&](long x) {
                if (mark[x] == stamp) return;
                mark[x] = stamp;
                queue[tail] = x;
                level[tail++] = L + 1;
            });
        }
        if (m <= ecc) return best;
        ecc = m;
        root = best;
    }
}

// order[0..n-1]; the identity when A stores nothing.
inline void rcm_order_pattern(long n, const long* p, const long* i, long* order)
{
    if (n <= 0) return;
    rcm_graph g{n, p, i, {}, {}, {}};
    const long D = rcm_prepare(g);
    if (D == 0) {
        for (long k = 0; k < n; ++k) order[k] = k;
        return;
    }
    std::vector<char> visited(static_cast<std::size_t>(n), 0);
    std::vector<long> mark(static_cast<std::size_t>(n), 0), queue(static_cast<std::size_t>(n)),
        level(static_cast<std::size_t>(n));
    long stamp = 0;
    std::vector<std::pair<long, long>> heap;  // (degree, node)
    heap.reserve(static_cast<std::size_t>(D));
    auto push = [&](long node) {
        heap.push_back({g.deg[node], node});
        for (std::size_t c = heap.size() - 1; c > 0;) {
            const std::size_t par = (c - 1) / 2;
            if (heap[par].first <= heap[c].first) break;
            std::swap(heap[par], heap[c]);
            c = par;
        }
    };
    auto pop = [&]() {
        const long node = heap[0].second;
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
        while (visited[s0]) ++s0;
        const long s = rcm_start_node(g, s0, mark, stamp, queue, level);
        visited[s] = 1;
        long head = count, tail = count;
        order[tail++] = s;
        while (head < tail) {
            const long v = order[head++];
            g.neighbours(v, [&](long u) {
                if (visited[u]) return;
                visited[u] = 1;
                push(u);
            });
            while (!heap.empty()) order[tail++] = pop();
        }
        count = tail;
    }
    std::reverse(order, order + n);
}

}  // namespace zelv::LAP
