#pragma once
// The edge order of every graph: edges sorted by (source, target) position, an undirected edge
// stored with its smaller end first, parallel edges in the order they were given. New edges are
// sorted once and merged behind the existing edges of equal ends.
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// The positions of the keys (a[k], b[k]) in ascending order of key, equal keys in their given
// order. Every key is a node position below bound. Linear in keys plus bound (two counting
// passes) unless bound is far above the key count.
std::vector<edge_id> stable_key_order(const std::vector<node_id>& a, const std::vector<node_id>& b, long bound);

// The edges of a graph of this kind between source and target positions u and v: stored as
// given when directed, smaller end first when undirected.
template <class Graph>
std::pair<long, long> stored_ends(long u, long v) {
    if constexpr (std::is_same_v<Graph, UndirectGraph>) return u <= v ? std::pair{u, v} : std::pair{v, u};
    return {u, v};
}

// Fills to's edges (to holds the nodes and no edge yet): the edges of from (null: none), with
// the new edges whose stored ends are a[k], b[k] merged in, each behind the existing edges of
// equal ends and the new ones in ascending order of (a, b), equal ones in given order. New edge k
// gets weights[k] (weights[0] when there is one weight, 1 when there is none) and
// new_rows(k, properties) sets its rows.
template <class Graph, class NewRows>
void merge_edges(Graph& to, const Graph* from, const std::vector<node_id>& a, const std::vector<node_id>& b,
                 const matrix<double>& weights, NewRows&& new_rows) {
    const std::size_t m = from ? static_cast<std::size_t>(from->edge_count()) : 0;
    const std::size_t n = a.size();
    const std::vector<edge_id> order = stable_key_order(a, b, to.node_count());
    const double* w = weights.data();
    const auto wc = static_cast<std::size_t>(weights.size());
    auto weight = [&](std::size_t k) { return wc == 0 ? 1.0 : w[wc == 1 ? 0 : k]; };
    std::vector<node_id> s(m + n), t(m + n);
    std::vector<double> ws(m + n);
    std::vector<property_map> rows;
    if (from && from->has_edge_rows()) rows.resize(m + n);
    std::size_t e = 0, i = 0;
    for (std::size_t p = 0; p < m + n; ++p) {
        // Only a new edge with smaller ends goes before an existing one.
        if (i < n && (e == m || std::pair{a[order[i]], b[order[i]]} <
                                    std::pair{static_cast<node_id>(from->edge_source(static_cast<long>(e))),
                                              static_cast<node_id>(from->edge_target(static_cast<long>(e)))})) {
            const std::size_t k = order[i++];
            s[p] = a[k];
            t[p] = b[k];
            ws[p] = weight(k);
            EdgeProperties q;
            new_rows(static_cast<long>(k), q);
            if (!q.props.empty()) {
                if (rows.empty()) rows.resize(m + n);
                rows[p] = std::move(q.props);
            }
            continue;
        }
        const auto old = static_cast<long>(e++);
        s[p] = static_cast<node_id>(from->edge_source(old));
        t[p] = static_cast<node_id>(from->edge_target(old));
        ws[p] = from->edge_weight(old);
        if (!rows.empty()) rows[p] = from->edge_props(old);
    }
    to.append_edges(std::move(s), std::move(t), std::move(ws), std::move(rows));
}

}  // namespace zelv::graphtheory
