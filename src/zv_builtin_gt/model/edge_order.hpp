#pragma once
// The edge order of every graph: edges sorted by (source, target) position, an undirected edge
// stored with its smaller end first, parallel edges in the order they were given. New edges are
// sorted once and merged behind the existing edges of equal ends.
#include <utility>
#include <vector>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// Positions 0 .. n-1 in ascending (a, b) order, equal keys in their given order. Every key is a
// node position below bound.
std::vector<long> stable_key_order(const std::vector<long>& a, const std::vector<long>& b, long bound);

// The edges of a graph of this kind between source and target positions u and v: stored as
// given when directed, smaller end first when undirected.
template <class Graph>
std::pair<long, long> stored_ends(long u, long v) {
    if constexpr (std::is_same_v<Graph, UndirectGraph>) return u <= v ? std::pair{u, v} : std::pair{v, u};
    return {u, v};
}

// Fills to's edges (to holds the nodes and no edge yet): the edges of from (null: none), with
// the new edges whose stored ends are a[k], b[k] merged in, each behind the existing edges of
// equal ends and the new ones in ascending order of (a, b), equal ones in given order.
// new_edge(k, properties) sets the weight and rows of new edge k. Every edge gets its position
// as its index.
template <class Graph, class NewEdge>
void merge_edges(Graph& to, const Graph* from, const std::vector<long>& a, const std::vector<long>& b,
                 NewEdge&& new_edge) {
    const long m = from ? from->edge_count() : 0;
    const long n = static_cast<long>(a.size());
    const std::vector<long> order = stable_key_order(a, b, to.node_count());
    // The result in order: ends, and the existing edge (k >= 0) or new edge (-1 - k) behind it.
    std::vector<long> u, v, tag;
    u.reserve(static_cast<std::size_t>(m + n));
    v.reserve(static_cast<std::size_t>(m + n));
    tag.reserve(static_cast<std::size_t>(m + n));
    long i = 0;
    auto take_new = [&] {
        const long k = order[static_cast<std::size_t>(i++)];
        u.push_back(a[static_cast<std::size_t>(k)]);
        v.push_back(b[static_cast<std::size_t>(k)]);
        tag.push_back(-1 - k);
    };
    for (long e = 0; e < m; ++e) {
        const std::pair<long, long> key{from->edge_source(e), from->edge_target(e)};
        while (i < n) {
            const long k = order[static_cast<std::size_t>(i)];
            if (key <= std::pair{a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)]}) break;
            take_new();
        }
        u.push_back(key.first);
        v.push_back(key.second);
        tag.push_back(e);
    }
    while (i < n) take_new();

    to.reserve_edges(u, v);
    for (std::size_t p = 0; p < u.size(); ++p) {
        EdgeProperties properties;
        if (tag[p] >= 0) {
            const EdgeProperties& old = from->edge(tag[p]);
            properties.weight = old.weight;
            properties.props = old.props;
        } else {
            new_edge(-1 - tag[p], properties);
        }
        properties.index = static_cast<std::int64_t>(p);
        to.append_edge(u[p], v[p], std::move(properties));
    }
}

}  // namespace zelv::graphtheory
