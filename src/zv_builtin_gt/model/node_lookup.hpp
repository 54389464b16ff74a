#pragma once
// Node arguments of existing nodes (numeric IDs or names) to node positions, and the edges
// between two nodes.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// A node by name or by 0-based position.
using NodeKey = std::variant<std::string, std::int64_t>;

// The node's position, -1 when the key designates none.
template <class Graph>
long find_node(const NodeKey& key, const Graph& g);

// Appends the positions that a node argument designates, element by element in column-major
// order. A numeric ID must be a whole number from 1 to the node count and a name must be a
// node's; other types append nothing (callers test the argument's type first).
template <class Graph>
void node_ids_to_indices(const Graph& g, const value& nodes, std::vector<long>& indices);

// Appends the 0-based indices of numeric edge IDs (code 1 to 10), each a whole number from 1 to
// the edge count, in column-major order.
template <class Graph>
void edge_ids_to_indices(const Graph& g, const value& ids, std::vector<long>& indices);

// The edge of a 0-based index: its ends as stored and its properties. An index outside the
// edges throws.
struct indexed_edge {
    long source, target;
    edge_view properties;
};
template <class Graph>
indexed_edge edge_by_index(const Graph& g, long k);

// The indices of the edges from a to b (directed) or joining a and b (undirected), ascending,
// each once; a self-loop counts once.
template <class Graph>
std::vector<long> edges_between(const Graph& g, long a, long b);

}  // namespace zelv::graphtheory
