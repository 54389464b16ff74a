#include "model/rebuild.hpp"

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
    // The weights are gathered in the same pass, so that the edges are read in order; the rows
    // only when some edge holds any.
    std::vector<long> a, b, old;
    std::vector<double> weights;
    a.reserve(static_cast<std::size_t>(m));
    b.reserve(static_cast<std::size_t>(m));
    old.reserve(static_cast<std::size_t>(m));
    weights.reserve(static_cast<std::size_t>(m));
    bool sorted = true, rows = false;
    for (long k = 0; k < m; ++k) {
        if (!edit.drop.empty() && edit.drop[static_cast<std::size_t>(k)]) continue;
        long u = position[static_cast<std::size_t>(g.edge_source(k))];
        long v = position[static_cast<std::size_t>(g.edge_target(k))];
        if (u < 0 || v < 0) continue;
        if (!edit.flip.empty() && edit.flip[static_cast<std::size_t>(k)]) std::swap(u, v);
        const auto [x, y] = stored_ends<Graph>(u, v);
        if (!a.empty() && std::pair{x, y} < std::pair{a.back(), b.back()}) sorted = false;
        a.push_back(x);
        b.push_back(y);
        old.push_back(k);
        weights.push_back(g.edge(k).weight);
        rows = rows || !g.edge(k).props.empty();
    }

    auto h = new_graph<Graph>();
    h->copy_schema(g);
    h->reserve_nodes(static_cast<long>(edit.nodes.size()));
    for (long v : edit.nodes) {
        const long w = h->add_node(g.node_name(v));
        h->node_props(w) = g.node_props(v);
    }

    // A kept order that is already sorted (removals, ascending selections) needs no sort.
    std::vector<sorted_key> order;
    if (!sorted) order = stable_key_order(a, b, h->node_count(), weights.data(), weights.size());
    std::size_t i = 0;
    if (origin) origin->resize(a.size());
    h->append_edges(a.size(), [&](EdgeProperties& p) -> std::pair<long, long> {
        // The sorted keys carry their ends and weights: only rows and origins go back by position.
        if (sorted) {
            p.weight = weights[i];
            if (rows) p.props = g.edge(old[i]).props;
            if (origin) (*origin)[i] = old[i];
            ++i;
            return {a[i - 1], b[i - 1]};
        }
        const sorted_key& key = order[i];
        p.weight = key.weight;
        if (rows) p.props = g.edge(old[static_cast<std::size_t>(key.k)]).props;
        if (origin) (*origin)[i] = old[static_cast<std::size_t>(key.k)];
        ++i;
        return {key.a, key.b};
    });
    return h;
}

template std::unique_ptr<UndirectGraph> rebuild<UndirectGraph>(const UndirectGraph&, const graph_edit&,
                                                               std::vector<long>*);
template std::unique_ptr<DirectGraph> rebuild<DirectGraph>(const DirectGraph&, const graph_edit&, std::vector<long>*);

}  // namespace zelv::graphtheory
