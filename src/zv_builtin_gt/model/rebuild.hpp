#pragma once
// The one way an edit makes its new graph: a subset of the nodes in a new order, a subset of the
// edges, some of them turned round; the kept edges are renumbered into the edge order (stable, so
// parallel edges keep their order) and carry their weights and rows along.
#include <memory>
#include <vector>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

struct graph_edit {
    // Old node position of each new node, in the new order; every kept node once.
    std::vector<long> nodes;
    // Per old edge, 1 to leave it out (empty: keep every edge). An edge with an end that is not
    // kept is left out as well.
    std::vector<char> drop;
    // Per old edge, 1 to swap its ends (empty: none).
    std::vector<char> flip;
};

// The nodes 0 .. n-1 in order.
std::vector<long> all_nodes(long n);

// The edited graph; with origin, the old index of each of its edges, in its edge order.
template <class Graph>
std::unique_ptr<Graph> rebuild(const Graph& g, const graph_edit& edit, std::vector<long>* origin = nullptr);

// A copy of the graph whose nodes and edges can then be changed in place (properties only).
template <class Graph>
std::unique_ptr<Graph> copy_graph(const Graph& g) {
    auto h = new_graph<Graph>();
    *h = g;
    return h;
}

}  // namespace zelv::graphtheory
