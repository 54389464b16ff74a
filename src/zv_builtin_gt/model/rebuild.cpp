#include "model/rebuild.hpp"

#include <algorithm>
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
    const long m = g.edge_count();
    std::vector<long> position(static_cast<std::size_t>(n), -1);
    for (std::size_t p = 0; p < edit.nodes.size(); ++p) position[static_cast<std::size_t>(edit.nodes[p])] = static_cast<long>(p);

    // The kept edges with their new stored ends and weights, in old edge order: the edges are
    // read in order, and a sort then moves the weights by one read each.
    const bool need_old = origin || g.has_edge_rows();
    flat_array<node_id> a, b;
    std::vector<edge_id> old;
    flat_array<double> kept_weights;
    a.reserve(static_cast<std::size_t>(m));
    b.reserve(static_cast<std::size_t>(m));
    if (need_old) old.reserve(static_cast<std::size_t>(m));
    kept_weights.reserve(static_cast<std::size_t>(m));
    bool sorted = true;
    for (long k = 0; k < m; ++k) {
        if (!edit.drop.empty() && edit.drop[static_cast<std::size_t>(k)]) continue;
        long u = position[static_cast<std::size_t>(g.edge_source(k))];
        long v = position[static_cast<std::size_t>(g.edge_target(k))];
        if (u < 0 || v < 0) continue;
        if (!edit.flip.empty() && edit.flip[static_cast<std::size_t>(k)]) std::swap(u, v);
        const auto [x, y] = stored_ends<Graph>(u, v);
        if (!a.empty() && std::pair{static_cast<node_id>(x), static_cast<node_id>(y)} < std::pair{a.back(), b.back()})
            sorted = false;
        a.push_back(static_cast<node_id>(x));
        b.push_back(static_cast<node_id>(y));
        if (need_old) old.push_back(static_cast<edge_id>(k));
        kept_weights.push_back(g.edge_weight(k));
    }

    auto h = new_graph<Graph>();
    h->copy_schema(g);
    h->reserve_nodes(static_cast<long>(edit.nodes.size()));
    for (long v : edit.nodes) {
        const long w = h->add_node(g.node_name(v));
        h->node_props(w) = g.node_props(v);
    }

    // A kept order that is already sorted (removals, ascending selections) is its own order.
    const std::size_t count = a.size();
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
