#pragma once
// The edge order of every graph: edges sorted by (source, target) position, an undirected edge
// stored with its smaller end first, parallel edges in the order they were given. New edges are
// sorted once and merged behind the existing edges of equal ends.
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// A key (a, b) and its position k among the keys given.
struct sorted_key {
    node_id a, b;
    edge_id k;
};

// The keys (a[k], b[k]) in ascending order, equal keys in their given order. Every key is a node
// position below bound. Linear in keys plus bound (two counting passes) unless bound is far above
// the key count.
flat_array<sorted_key> stable_key_order(const std::vector<node_id>& a, const std::vector<node_id>& b, long bound);

// merge_edges with no rows for the new edges.
struct no_new_rows {
    void operator()(long, EdgeProperties&) const {}
};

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
    const flat_array<sorted_key> order = stable_key_order(a, b, to.node_count());
    const double* w = weights.data();
    const auto wc = static_cast<std::size_t>(weights.size());
    auto weight = [&](std::size_t k) { return wc == 0 ? 1.0 : w[wc == 1 ? 0 : k]; };
    flat_array<node_id> s(m + n), t(m + n);
    flat_array<double> ws(m + n);
    std::vector<property_map> rows;
    if (from && from->has_edge_rows()) rows.resize(m + n);
    constexpr bool no_rows = std::is_same_v<std::decay_t<NewRows>, no_new_rows>;
    auto take_new = [&](std::size_t p, const sorted_key& key) {
        s[p] = key.a;
        t[p] = key.b;
        ws[p] = weight(key.k);
        if constexpr (!no_rows) {
            EdgeProperties q;
            new_rows(static_cast<long>(key.k), q);
            if (!q.props.empty()) {
                if (rows.empty()) rows.resize(m + n);
                rows[p] = std::move(q.props);
            }
        }
    };
    if (m == 0) {
        for (std::size_t p = 0; p < n; ++p) take_new(p, order[p]);
    } else {
        std::size_t e = 0, i = 0;
        for (std::size_t p = 0; p < m + n; ++p) {
            // Only a new edge with smaller ends goes before an existing one.
            if (i < n && (e == m || std::pair{order[i].a, order[i].b} <
                                        std::pair{static_cast<node_id>(from->edge_source(static_cast<long>(e))),
                                                  static_cast<node_id>(from->edge_target(static_cast<long>(e)))})) {
                take_new(p, order[i++]);
                continue;
            }
            const auto old = static_cast<long>(e++);
            s[p] = static_cast<node_id>(from->edge_source(old));
            t[p] = static_cast<node_id>(from->edge_target(old));
            ws[p] = from->edge_weight(old);
            if (!rows.empty()) rows[p] = from->edge_props(old);
        }
    }
    to.append_edges(std::move(s), std::move(t), std::move(ws), std::move(rows));
}

}  // namespace zelv::graphtheory
