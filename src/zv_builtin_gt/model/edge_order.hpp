#pragma once
// The edge order of every graph: edges sorted by (source, target) position, an undirected edge
// stored with its smaller end first, parallel edges in the order they were given. New edges are
// sorted once and merged behind the existing edges of equal ends.
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// A key (a, b), its position k among the keys given and the weight that goes with it.
struct sorted_key {
    long a, b, k;
    double weight;
};

// The keys (a[k], b[k]) in ascending order, equal keys in their given order, each with weights[k]
// (weights[0] for all when there is one weight, 1 when there is none). Every key is a node
// position below bound.
std::vector<sorted_key> stable_key_order(const std::vector<long>& a, const std::vector<long>& b, long bound,
                                         const double* weights = nullptr, std::size_t weight_count = 0);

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
// gets weights[k] (weights[0] when there is one weight) and new_rows(k, properties) sets its
// rows. Every edge gets its position as its index.
template <class Graph, class NewRows>
void merge_edges(Graph& to, const Graph* from, const std::vector<long>& a, const std::vector<long>& b,
                 const matrix<double>& weights, NewRows&& new_rows) {
    const long m = from ? from->edge_count() : 0;
    const std::size_t n = a.size();
    const std::vector<sorted_key> order =
        stable_key_order(a, b, to.node_count(), weights.data(), static_cast<std::size_t>(weights.size()));
    long e = 0;
    std::size_t i = 0;
    to.append_edges(static_cast<std::size_t>(m) + n, [&](EdgeProperties& p) -> std::pair<long, long> {
        if (i < n) {
            const sorted_key& next = order[i];
            const std::pair<long, long> key{next.a, next.b};
            // Only a new edge with smaller ends goes before an existing one.
            if (e == m || key < std::pair{from->edge_source(e), from->edge_target(e)}) {
                ++i;
                p.weight = next.weight;
                new_rows(next.k, p);
                return key;
            }
        }
        const EdgeProperties& old = from->edge(e);
        p.weight = old.weight;
        p.props = old.props;
        const std::pair<long, long> key{from->edge_source(e), from->edge_target(e)};
        ++e;
        return key;
    });
}

}  // namespace zelv::graphtheory
