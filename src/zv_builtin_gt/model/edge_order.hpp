#pragma once
// The edge order of every graph: edges sorted by (source, target) position, an undirected edge
// stored with its smaller end first, parallel edges in the order they were given. New edges are
// sorted once and merged behind the existing edges of equal ends.
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// Edges in edge order: ends, weights and, when asked for, each one's position among those given.
struct sorted_edges {
    flat_array<node_id> s, t;
    flat_array<double> w;
    flat_array<edge_id> k;
};

// The edges (a[k], b[k]) of weights[k] (weights[0] when there is one weight, 1 when there is
// none) in ascending order of ends, equal ends in their given order. Every end is a node position
// below bound. One pass splits them by the source's top bits; each part, in cache, is split into
// one run per source by a counting pass and each run sorted by target (where the packed values do
// not fit 64 bits, one counting pass by source and per-run sorts); with far more nodes than edges,
// a comparison sort.
sorted_edges sort_edges(const node_id* a, const node_id* b, std::size_t n, long bound, const double* weights,
                        std::size_t weight_count, bool positions);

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
    constexpr bool no_rows = std::is_same_v<std::decay_t<NewRows>, no_new_rows>;
    sorted_edges added = sort_edges(a.data(), b.data(), n, to.node_count(), weights.data(),
                                    static_cast<std::size_t>(weights.size()), !no_rows);
    std::vector<property_map> rows;
    if (from && from->has_edge_rows()) rows.resize(m + n);
    auto new_row = [&](std::size_t p, std::size_t i) {
        if constexpr (!no_rows) {
            EdgeProperties q;
            new_rows(static_cast<long>(added.k[i]), q);
            if (!q.props.empty()) {
                if (rows.empty()) rows.resize(m + n);
                rows[p] = std::move(q.props);
            }
        }
    };
    if (m == 0) {
        if constexpr (!no_rows)
            for (std::size_t i = 0; i < n; ++i) new_row(i, i);
        to.append_edges(std::move(added.s), std::move(added.t), std::move(added.w), std::move(rows));
        return;
    }
    flat_array<node_id> s(m + n), t(m + n);
    flat_array<double> ws(m + n);
    std::size_t e = 0, i = 0;
    for (std::size_t p = 0; p < m + n; ++p) {
        // Only a new edge with smaller ends goes before an existing one.
        if (i < n && (e == m || std::pair{added.s[i], added.t[i]} <
                                    std::pair{static_cast<node_id>(from->edge_source(static_cast<long>(e))),
                                              static_cast<node_id>(from->edge_target(static_cast<long>(e)))})) {
            s[p] = added.s[i];
            t[p] = added.t[i];
            ws[p] = added.w[i];
            new_row(p, i++);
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
