// inedges, outedges, predecessors, successors, graphneighbors, degree, indegree and outdegree:
// what the per-node edge lists hold. The lists keep edge order, so an undirected self-loop's two
// entries stand next to each other.
#include <algorithm>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "model/graph_model.hpp"
#include "model/node_lookup.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

[[noreturn]] void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

std::shared_ptr<za_obj> column(const std::vector<double>& values) {
    auto m = std::make_unique<matrix<double>>(static_cast<long>(values.size()), 1);
    std::copy(values.begin(), values.end(), m->data());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

// Selects which of a directed node's two lists is read.
enum class side { out, in };

// The node's out-edge list (undirected: its incidence list) or its in-edge list.
template <class Graph>
incidence_list edge_list(const Graph& g, long v, side which) {
    const auto u = static_cast<std::size_t>(v);
    // Only a directed graph has a separate in-edge list, and if constexpr keeps in_list out of the
    // undirected instantiation. For an undirected graph which has no effect.
    if constexpr (std::is_same_v<Graph, DirectGraph>) {
        if (which == side::in) return g.storage().in_list(u);
    }
    return g.storage().out_list(u);
}

// The one node a node argument designates; message (empty: the count message) when it
// designates none or several.
template <class Graph>
long single_node(const Graph& g, const value& id, const char* message) {
    if (!is_node_identifier(*id)) fail("节点 ID 必须是数值节点索引或节点名称。");
    std::vector<long> found;
    node_ids_to_indices(g, id, found);
    // An empty argument or a list of several nodes falls through to the errors below.
    if (found.size() == 1) return found[0];
    if (message) fail(message);
    throw std::invalid_argument(string_format("节点 ID 必须为不大于图中的节点数(%d)的正整数标量。", g.node_count()));
}

// Fills the edge numbers and the nodes at their other ends in step, so row i of both outputs
// describes the same edge.
template <class Graph>
void incident_edges(const Graph& g, const inputs& in, outputs& out, side which) {
    const long v = single_node(g, in[1], nullptr);
    std::vector<double> eid, nid;
    for (const auto& entry : edge_list(g, v, which)) {
        const double k = static_cast<double>(entry.edge) + 1;
        // An undirected self-loop has two adjacent entries with the same edge number, so comparing
        // with the last one kept is enough. Entries for edges 0, 2, 2, 5 give 1, 3, 6. Parallel
        // edges have different numbers and all stay.
        if (!eid.empty() && eid.back() == k) continue;
        eid.push_back(k);
        nid.push_back(entry.other + 1.0);
    }
    out[0] = column(eid);
    if (out.size() == 2) out[1] = column(nid);
}

// Shared by predecessors and successors, which differ only in the list read.
void adjacent_nodes(const inputs& in, outputs& out, side which) {
    check_counts(in, out, 2, 2);
    const GraphBase* base = graph_in(*in[0]);
    // The null test comes first because the value may not be a graph. Together the two tests make
    // the static_cast below valid.
    if (!base || !base->is_directed()) fail("只支持输入有向图。");
    const auto& g = static_cast<const DirectGraph&>(*base);
    const value& id = in[1];
    if (!is_node_identifier(*id)) fail("节点 ID 必须是数值节点索引或节点名称。");
    // A char vector is one name however many characters it has, so it is exempt from the scalar
    // test.
    if (!id->is_char_vector() && !internal::is_scalar(id))
        throw std::invalid_argument(
            string_format("数值节点 ID 必须为不大于图中的节点数(%d)的正整数标量。", g.node_count()));
    std::vector<long> found;
    node_ids_to_indices(g, id, found);
    std::vector<long> nodes;
    // at(0) throws if the lookup yielded no node, where plain indexing would read past the end.
    for (const auto& entry : edge_list(g, found.at(0), which)) nodes.push_back(static_cast<long>(entry.other));
    // Parallel edges repeat a neighbour, and std::unique drops only equal values that stand
    // together, so the sort must come first. {4, 1, 4} becomes {1, 4}.
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    // The answer has the same kind as the question: a numeric ID gives node numbers, a name gives
    // a cell column of names.
    if (is_numeric_id(*id)) {
        std::vector<double> ids(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) ids[i] = static_cast<double>(nodes[i] + 1);
        out[0] = column(ids);
        return;
    }
    auto cells = std::make_unique<cell_array>(cell_array::for_overwrite, std::vector<long>{static_cast<long>(nodes.size()), 1});
    // The loop fills every cell of the array created for overwriting. Names follow the ascending
    // node order left by the sort.
    for (std::size_t i = 0; i < nodes.size(); ++i) cells->data()[static_cast<long>(i)] = char_row(g.node_name(nodes[i]));
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells.release());
}

// The lengths of one list per node: of every node, or of the nodes an argument designates.
template <class Graph>
std::shared_ptr<za_obj> list_lengths(const Graph& g, const inputs& in, side which) {
    std::vector<long> nodes;
    if (in.size() == 2) {
        if (!is_node_identifier(*in[1])) fail("节点 ID 必须是数值节点索引或节点名称。");
        node_ids_to_indices(g, in[1], nodes);
    }
    // The number of inputs decides, not whether nodes is empty. An empty ID argument therefore
    // gives an empty column instead of the lengths for every node.
    const bool all = in.size() == 1;
    const long n = all ? g.node_count() : static_cast<long>(nodes.size());
    auto m = std::make_unique<matrix<double>>(n, 1);
    double* d = m->data();
    // Nodes are taken in the order given, and a repeated node gets a repeated row. An undirected
    // self-loop has two entries in its list and so adds 2 to the degree.
    for (long i = 0; i < n; ++i)
        d[i] = static_cast<double>(edge_list(g, all ? i : nodes[static_cast<std::size_t>(i)], which).size());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

// Graph is the type the calling builtin requires, and message is the error for anything else.
template <class Graph>
void degrees(inputs& in, outputs& out, const char* message, side which) {
    check_counts(in, out, 1, 2);
    const GraphBase* g = graph_in(*in[0]);
    // Compares the graph's actual direction with the one Graph stands for, which makes the
    // static_cast below valid. For degree on a directed graph this is true != false, so it fails.
    if (!g || g->is_directed() != std::is_same_v<Graph, DirectGraph>) fail(message);
    out[0] = list_lengths(static_cast<const Graph&>(*g), in, which);
}

}  // namespace

void builtin_inedges(inputs& in, outputs& out) {
    check_counts(in, out, 2, 2, 1, 2);
    const GraphBase* g = graph_in(*in[0]);
    // An undirected graph is refused here, as edge_list would otherwise ignore side::in and return
    // the incidence list.
    if (!g || !g->is_directed()) fail("根据约定，无向图中的节点仅包含出向边。请改用 outedges。");
    incident_edges(static_cast<const DirectGraph&>(*g), in, out, side::in);
}

void builtin_outedges(inputs& in, outputs& out) {
    check_counts(in, out, 2, 2, 1, 2);
    // Works for both graph kinds: a directed node gives its out-edges, an undirected one all its
    // incident edges.
    visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) { incident_edges(g, in, out, side::out); });
}

void builtin_predecessors(inputs& in, outputs& out) { adjacent_nodes(in, out, side::in); }

void builtin_successors(inputs& in, outputs& out) { adjacent_nodes(in, out, side::out); }

void builtin_graphneighbors(inputs& in, outputs& out) {
    check_counts(in, out, 2, 2);
    const GraphBase* base = graph_in(*in[0]);
    if (!base) fail("只支持输入 Graph 对象。");
    if (base->is_directed()) fail("有向图不支持节点邻点，请改用 predecessors 或 successors。");
    const auto& g = static_cast<const UndirectGraph&>(*base);
    const long v = single_node(g, in[1], "节点 ID 必须为正整数标量。");
    std::vector<double> nodes;
    // The list is passed on entry by entry, without the sort and unique of adjacent_nodes. A
    // neighbour joined by two parallel edges therefore appears twice, as does the node itself for
    // a self-loop.
    for (const auto& entry : edge_list(g, v, side::out)) nodes.push_back(entry.other + 1.0);
    out[0] = column(nodes);
}

// For an undirected graph edge_list reads the incidence list whichever side is passed.
void builtin_degree(inputs& in, outputs& out) { degrees<UndirectGraph>(in, out, "只支持输入无向图。", side::out); }

void builtin_indegree(inputs& in, outputs& out) { degrees<DirectGraph>(in, out, "只支持输入有向图。", side::in); }

void builtin_outdegree(inputs& in, outputs& out) { degrees<DirectGraph>(in, out, "只支持输入有向图。", side::out); }

}  // namespace zelv::graphtheory
