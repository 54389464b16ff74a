#pragma once
// Reverse Cuthill-McKee ordering of the pattern of A + A' (square A, plain index arrays).
// Breadth-first searches from a pseudo-peripheral node of each component; the new neighbours
// of a node are queued by increasing degree through a binary min-heap.
#include <algorithm>
#include <memory>
#include <vector>

namespace zelv::LAP {

// Neighbours of each node in A + A' (the node itself excepted), increasing, as one array.
struct rcm_graph {
    long n;
    const long* p;  // column starts
    const long* i;  // rows of each column, increasing
    std::vector<long> ap, deg;
    std::unique_ptr<long[]> adj;

    template <class F> void neighbours(long v, F&& f) const
    {
        for (long q = ap[v]; q < ap[v + 1]; ++q) f(adj[q]);
    }
};

// Adjacency and degrees (entries of row v of A + A', the stored diagonal included); returns
// the largest degree.
inline long rcm_prepare(rcm_graph& g)
{
    const long n = g.n;
    std::vector<long> rp(static_cast<std::size_t>(n + 1), 0);
    std::unique_ptr<long[]> rj(new long[static_cast<std::size_t>(g.p[n])]);
    for (long q = 0; q < g.p[n]; ++q) ++rp[g.i[q] + 1];
    for (long r = 0; r < n; ++r) rp[r + 1] += rp[r];
    {
        std::vector<long> w(rp.begin(), rp.end() - 1);
        for (long j = 0; j < n; ++j)
            for (long q = g.p[j]; q < g.p[j + 1]; ++q) rj[w[g.i[q]]++] = j;
    }
    g.ap.assign(static_cast<std::size_t>(n + 1), 0);
    g.adj.reset(new long[static_cast<std::size_t>(2 * g.p[n])]);
    g.deg.assign(static_cast<std::size_t>(n), 0);
    long D = 0, t = 0;
    for (long v = 0; v < n; ++v) {
        g.ap[v] = t;
        long a = g.p[v], ae = g.p[v + 1], b = rp[v], be = rp[v + 1];
        bool diagonal = false;
        while (a < ae || b < be) {
            long u;
            if (b >= be || (a < ae && g.i[a] < rj[b])) u = g.i[a++];
            else if (a >= ae || rj[b] < g.i[a]) u = rj[b++];
            else {
                u = g.i[a++];
                ++b;
            }
            if (u == v) diagonal = true;
            else if (t == g.ap[v] || g.adj[t - 1] != u) g.adj[t++] = u;
        }
        g.deg[v] = t - g.ap[v] + (diagonal ? 1 : 0);
        D = std::max(D, g.deg[v]);
    }
    g.ap[n] = t;
    return D;
}

// Start node of the component of s0: repeated level searches from the widest-degree node of
// the deepest level until the depth stops growing.
inline long rcm_start_node(const rcm_graph& g, long s0, std::vector<long>& mark, long& stamp, long* queue,
                           long* level)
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
    std::vector<long> mark(static_cast<std::size_t>(n), 0);
    std::unique_ptr<long[]> queue(new long[static_cast<std::size_t>(n)]), level(new long[static_cast<std::size_t>(n)]);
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
        const long s = rcm_start_node(g, s0, mark, stamp, queue.get(), level.get());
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
