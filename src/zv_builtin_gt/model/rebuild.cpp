#include "model/rebuild.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

#include "model/edge_order.hpp"

namespace zelv::graphtheory {

std::vector<long> all_nodes(long n) {
    std::vector<long> nodes(static_cast<std::size_t>(n));
    std::iota(nodes.begin(), nodes.end(), 0L);
    return nodes;
}

template <class Graph>
std::unique_ptr<Graph> rebuild(const Graph& g, const graph_edit& edit, std::vector<long>* origin) {
    const long n = g.node_count();
    const auto m = static_cast<std::size_t>(g.edge_count());
    constexpr node_id gone = std::numeric_limits<node_id>::max();
    std::vector<node_id> position(static_cast<std::size_t>(n), gone);
    for (std::size_t p = 0; p < edit.nodes.size(); ++p)
        position[static_cast<std::size_t>(edit.nodes[p])] = static_cast<node_id>(p);

    // The kept edges with their new stored ends and weights, in old edge order: the edges are
    // read in order, and a sort then moves the weights by one read each.
    const bool need_old = origin || g.has_edge_rows();
    const node_id* src = g.storage().sources.data();
    const node_id* dst = g.storage().targets.data();
    const double* weight = g.storage().weights.data();
    const char* drop = edit.drop.empty() ? nullptr : edit.drop.data();
    const char* flip = edit.flip.empty() ? nullptr : edit.flip.data();
    flat_array<node_id> a(m), b(m);
    flat_array<double> kept_weights(m);
    flat_array<edge_id> old(need_old ? m : 0);
    std::size_t count = 0;
    bool sorted = true;
    // Kept nodes in their old order, no edge turned: the kept edges keep their order and their
    // ends' order, so they need no swap and no check.
    const bool in_order = !flip && std::adjacent_find(edit.nodes.begin(), edit.nodes.end(), std::greater_equal<>()) ==
                                       edit.nodes.end();
    // Kept nodes that are one run of positions (subgraph(G, i:j)): a node's new position is its
    // old one less the first, the kept sources are one stretch of the edge list, and a far end is
    // kept when its position falls in the run, with no table to look up.
    const bool run = in_order && !edit.nodes.empty() &&
                     edit.nodes.back() - edit.nodes.front() + 1 == static_cast<long>(edit.nodes.size());
    if (run) {
        const auto first = static_cast<node_id>(edit.nodes.front());
        const auto length = static_cast<node_id>(edit.nodes.size());
        const std::size_t begin = static_cast<std::size_t>(std::lower_bound(src, src + m, first) - src);
        const std::size_t end = static_cast<std::size_t>(std::lower_bound(src + begin, src + m, first + length) - src);
        for (std::size_t k = begin; k < end; ++k) {
            // Unsigned: a far end before the run wraps past its length.
            const node_id v = dst[k] - first;
            a[count] = src[k] - first;
            b[count] = v;
            kept_weights[count] = weight[k];
            if (need_old) old[count] = static_cast<edge_id>(k);
            count += v < length && !(drop && drop[k]);
        }
    } else if (in_order) {
        // One source at a time: the edges from a node that is not kept are passed over at once.
        for (std::size_t k = 0; k < m;) {
            std::size_t end = k + 1;
            while (end < m && src[end] == src[k]) ++end;
            const node_id u = position[src[k]];
            if (u == gone) {
                k = end;
                continue;
            }
            for (; k < end; ++k) {
                const node_id v = position[dst[k]];
                a[count] = u;
                b[count] = v;
                kept_weights[count] = weight[k];
                if (need_old) old[count] = static_cast<edge_id>(k);
                count += v != gone && !(drop && drop[k]);
            }
        }
    }
    for (std::size_t k = 0; k < m && !in_order; ++k) {
        node_id u = position[src[k]];
        if (u == gone) {
            // The edges that follow from the same source go too.
            while (k + 1 < m && src[k + 1] == src[k]) ++k;
            continue;
        }
        node_id v = position[dst[k]];
        // Written in any case and kept by counting, so that no branch hangs on the far end.
        const bool keep = v != gone && !(drop && drop[k]);
        if (flip && flip[k]) std::swap(u, v);
        if constexpr (std::is_same_v<Graph, UndirectGraph>) {
            // Smaller end first by masks: in a reordering the swap is a coin toss per edge.
            const node_id swap = (u ^ v) & -static_cast<node_id>(v < u);
            u ^= swap;
            v ^= swap;
        }
        if (sorted && keep && count > 0) sorted = !(std::pair{u, v} < std::pair{a[count - 1], b[count - 1]});
        a[count] = u;
        b[count] = v;
        kept_weights[count] = weight[k];
        if (need_old) old[count] = static_cast<edge_id>(k);
        count += keep;
    }
    a.resize(count);
    b.resize(count);
    kept_weights.resize(count);
    if (need_old) old.resize(count);

    auto h = new_graph<Graph>();
    h->copy_schema(g);
    h->reserve_nodes(static_cast<long>(edit.nodes.size()));
    for (long v : edit.nodes) {
        const long w = h->add_node(g.node_name(v));
        h->node_props(w) = g.node_props(v);
    }

    // A kept order that is already sorted (removals, ascending selections) is its own order.
    flat_array<node_id> s, t;
    std::vector<property_map> rows;
    if (g.has_edge_rows()) rows.resize(count);
    if (origin) origin->resize(count);
    if (sorted) {
        s = std::move(a);
        t = std::move(b);
        if (!rows.empty())
            for (std::size_t i = 0; i < count; ++i) rows[i] = g.edge_props(old[i]);
        if (origin) std::copy(old.begin(), old.end(), origin->begin());
    } else {
        sorted_edges order = sort_edges(a.data(), b.data(), count, h->node_count(), kept_weights.data(), count,
                                        need_old);
        s = std::move(order.s);
        t = std::move(order.t);
        kept_weights = std::move(order.w);
        if (!rows.empty())
            for (std::size_t i = 0; i < count; ++i) rows[i] = g.edge_props(old[order.k[i]]);
        if (origin)
            for (std::size_t i = 0; i < count; ++i) (*origin)[i] = old[order.k[i]];
    }
    h->append_edges(std::move(s), std::move(t), std::move(kept_weights), std::move(rows));
    return h;
}

template std::unique_ptr<UndirectGraph> rebuild<UndirectGraph>(const UndirectGraph&, const graph_edit&,
                                                               std::vector<long>*);
template std::unique_ptr<DirectGraph> rebuild<DirectGraph>(const DirectGraph&, const graph_edit&, std::vector<long>*);

}  // namespace zelv::graphtheory
