// numnodes, numedges, isdirected, ismultigraph, getnodes and getedges: sizes, kinds and the
// node and edge tables.
#include "model/graph_model.hpp"
#include "model/graph_tables.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

constexpr const char* k_graph_only = "只支持输入 Graph 对象。";

// Parallel edges stand next to each other in edge order, so one comparison per edge finds them.
template <class Graph>
bool has_parallel_edges(const Graph& g) {
    for (long k = 1; k < g.edge_count(); ++k)
        if (g.edge_source(k) == g.edge_source(k - 1) && g.edge_target(k) == g.edge_target(k - 1)) return true;
    return false;
}

template <class F>
void graph_query(inputs& in, outputs& out, F&& answer) {
    check_counts(in, out, 1, 1);
    out[0] = visit_graph(in[0], k_graph_only, answer);
}

}  // namespace

void builtin_numnodes(inputs& in, outputs& out) {
    graph_query(in, out, [](const auto& g) {
        return std::make_shared<za_obj>(static_cast<double>(g.node_count()));
    });
}

void builtin_numedges(inputs& in, outputs& out) {
    graph_query(in, out, [](const auto& g) {
        return std::make_shared<za_obj>(static_cast<double>(g.edge_count()));
    });
}

void builtin_isdirected(inputs& in, outputs& out) {
    graph_query(in, out, [](const auto& g) { return std::make_shared<za_obj>(g.is_directed()); });
}

void builtin_ismultigraph(inputs& in, outputs& out) {
    graph_query(in, out, [](const auto& g) { return std::make_shared<za_obj>(has_parallel_edges(g)); });
}

void builtin_getnodes(inputs& in, outputs& out) {
    graph_query(in, out, [](const auto& g) { return std::const_pointer_cast<za_obj>(make_node_table(g)); });
}

void builtin_getedges(inputs& in, outputs& out) {
    graph_query(in, out, [](const auto& g) { return std::const_pointer_cast<za_obj>(make_edge_table(g)); });
}

}  // namespace zelv::graphtheory
