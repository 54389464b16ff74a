#pragma once
// The node and edge tables of a graph, built column by column from its nodes and edges.
#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// One row per node, one variable per node variable: "Name" as a cell of char rows, the others
// from the nodes' rows.
template <class Graph>
value make_node_table(const Graph& g);

// One row per edge in edge order: "EndNodes" as an n x 2 cell of the end nodes' names,
// "Weight" only while the graph is weighted, the further variables from the edges' rows.
template <class Graph>
value make_edge_table(const Graph& g);

}  // namespace zelv::graphtheory
