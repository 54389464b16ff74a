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

    // The kept edges with their new stored ends, in old edge order.
    std::vector<node_id> a, b;
    std::vector<edge_id> old;
    a.reserve(static_cast<std::size_t>(m));
    b.reserve(static_cast<std::size_t>(m));
    old.reserve(static_cast<std::size_t>(m));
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
        old.push_back(static_cast<edge_id>(k));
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
    flat_array<node_id> s(count), t(count);
    flat_array<double> w(count);
    std::vector<property_map> rows;
    if (g.has_edge_rows()) rows.resize(count);
    if (origin) origin->resize(count);
    if (sorted) {
        for (std::size_t i = 0; i < count; ++i) {
            s[i] = a[i];
            t[i] = b[i];
            w[i] = g.edge_weight(old[i]);
        }
        if (!rows.empty())
            for (std::size_t i = 0; i < count; ++i) rows[i] = g.edge_props(old[i]);
        if (origin) std::copy(old.begin(), old.end(), origin->begin());
    } else {
        const flat_array<sorted_key> order = stable_key_order(a, b, h->node_count());
        for (std::size_t i = 0; i < count; ++i) {
            const edge_id k = order[i].k;
            s[i] = order[i].a;
            t[i] = order[i].b;
            w[i] = g.edge_weight(old[k]);
            if (!rows.empty()) rows[i] = g.edge_props(old[k]);
            if (origin) (*origin)[i] = old[k];
        }
    }
    h->append_edges(std::move(s), std::move(t), std::move(w), std::move(rows));
    return h;
}

template std::unique_ptr<UndirectGraph> rebuild<UndirectGraph>(const UndirectGraph&, const graph_edit&,
                                                               std::vector<long>*);
template std::unique_ptr<DirectGraph> rebuild<DirectGraph>(const DirectGraph&, const graph_edit&, std::vector<long>*);

}  // namespace zelv::graphtheory
