// rmnode, rmedge, subgraph, reordernodes and flipedge: each checks its arguments, says which
// nodes and edges stay (and which edges turn round) and leaves the new graph to rebuild.
#include <zelvara/zv_core/matrix.hpp>

#include "model/arguments.hpp"
#include "model/graph_model.hpp"
#include "model/node_lookup.hpp"
#include "model/rebuild.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

constexpr const char* k_graph_only = "只支持输入 Graph 对象。";
constexpr const char* k_not_node_id = "节点 ID 必须是数值节点索引或节点名称。";

[[noreturn]] void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

// The translated message with its "%d" placeholders filled in order.
std::string format_numbers(const char* id, std::initializer_list<long> numbers) {
    // Works on a copy of the translated text, so replacing placeholders never touches the message
    // catalogue.
    std::string text = dgettext("zelv_builtin", id);
    std::size_t from = 0;
    for (long n : numbers) {
        // The search starts at from, just past the digits put in last, so each number takes the
        // next placeholder. With {2, 15} the first "%d" becomes 2 and the second becomes 15.
        // Numbers left over once no placeholder is found are dropped.
        const auto at = text.find("%d", from);
        if (at == std::string::npos) break;
        const std::string digits = std::to_string(n);
        text.replace(at, 2, digits);
        from = at + digits.size();
    }
    return text;
}

// The edges between the node pairs (s(i), t(i)), a one-element side paired with every element
// of the other; missing(u, v) is called for a pair joined by no edge.
template <class Graph, class Missing>
void pair_edges(const Graph& g, const value& s, const value& t, std::vector<char>& marks, Missing&& missing) {
    // Both sides must be the same kind of ID, numbers or names, before either is turned into
    // indices.
    if (!same_node_id_kind(*s, *t))
        throw std::invalid_argument(
            string_format("节点 ID 必须均为不大于图中的节点数(%d)的正整数或均为节点名称。", g.node_count()));
    std::vector<long> a, b;
    node_ids_to_indices(g, s, a);
    node_ids_to_indices(g, t, b);
    // Accepts equal lengths or a single node on either side. Two empty sides pass, and so does an
    // empty side against a single node, but an empty side against three nodes fails here.
    if (a.size() != 1 && b.size() != a.size() && b.size() != 1)
        fail("源节点和目标节点的元素数目必须相同，除非一个节点为标量。");
    // Has to stand before the loop: with an empty side and a one-element side, n would be 1 and
    // the loop would read element 0 of an empty vector.
    if (a.empty() || b.empty()) return;
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // A one-element side stays at index 0 while the other advances. For a = {2} and b = {0, 4,
        // 5}, n is 3 and the pairs are (2,0), (2,4) and (2,5).
        const long u = a[a.size() == 1 ? 0 : i], v = b[b.size() == 1 ? 0 : i];
        const std::vector<long> found = edges_between(g, u, v);
        // missing may throw, which ends the whole call, or return, in which case the loop below
        // has nothing to mark.
        if (found.empty()) missing(u, v);
        // Each edge found for the pair is marked, so parallel edges are treated alike. marks must
        // already hold one entry per edge of g, as nothing here resizes it.
        for (long k : found) marks[static_cast<std::size_t>(k)] = 1;
    }
}

// One mark per edge, set for each numeric edge ID.
template <class Graph>
void index_marks(const Graph& g, const value& ids, std::vector<char>& marks) {
    std::vector<long> indices;
    edge_ids_to_indices(g, ids, indices);
    // Setting a mark twice changes nothing, so a repeated edge ID is harmless. As in pair_edges,
    // the caller sizes marks to the edge count beforehand.
    for (long k : indices) marks[static_cast<std::size_t>(k)] = 1;
}

// Turns the list of nodes to remove into the list of nodes to keep, which is what rebuild takes.
template <class Graph>
std::shared_ptr<za_obj> remove_nodes(const Graph& g, const value& ids) {
    if (!is_node_identifier(*ids)) fail(k_not_node_id);
    std::vector<long> listed;
    node_ids_to_indices(g, ids, listed);
    // Marks indexed by node make repeated IDs harmless and leave the survivors in ascending order.
    // With 5 nodes and listed = {3, 1, 3}, edit.nodes becomes {0, 2, 4}.
    std::vector<char> removed(static_cast<std::size_t>(g.node_count()), 0);
    for (long v : listed) removed[static_cast<std::size_t>(v)] = 1;
    graph_edit edit;
    edit.nodes.reserve(static_cast<std::size_t>(g.node_count()));
    for (long v = 0; v < g.node_count(); ++v)
        if (!removed[static_cast<std::size_t>(v)]) edit.nodes.push_back(v);
    return graph_value(rebuild(g, edit));
}

// Keeps every node and marks the edges to drop. Two inputs name edges by number; otherwise inputs
// 1 and 2 are read as end nodes.
template <class Graph>
std::shared_ptr<za_obj> remove_edges(const Graph& g, const inputs& in) {
    graph_edit edit;
    edit.nodes = all_nodes(g.node_count());
    // One zero per edge, sized before index_marks or pair_edges writes into it.
    edit.drop.assign(static_cast<std::size_t>(g.edge_count()), 0);
    if (in.size() == 2) {
        if (!is_numeric_id(*in[1]))
            throw std::invalid_argument(string_format("边索引必须为不大于图中的边数(%d)的正整数。", g.edge_count()));
        index_marks(g, in[1], edit.drop);
    } else {
        // The empty callback makes a pair with no edge between its nodes a no-op rather than an
        // error, unlike in flip_edges.
        pair_edges(g, in[1], in[2], edit.drop, [](long, long) {});
    }
    return graph_value(rebuild(g, edit));
}

// The selection is either a logical mask over the nodes or a list of node IDs. A mask yields the
// nodes in ascending order, a list keeps the order in which it was given.
template <class Graph>
std::shared_ptr<za_obj> induced_subgraph(const Graph& g, const value& selection) {
    const char* k_selection = "节点必须为唯一节点索引向量、唯一节点名称向量，或者为长度等于节点数的逻辑向量。";
    const long n = g.node_count();
    graph_edit edit;
    if (selection->type() == ZA_LOGICAL) {
        const auto& mask = selection->payload<matrix<bool>>();
        // The size test guards the loop below, which reads exactly n mask elements.
        if (mask.ndims() > 2 || mask.rows() > 1 || mask.size() != n) fail(k_selection);
        // The loop indexes data() directly, so the mask is first brought into one contiguous
        // piece.
        const matrix<bool> flat = mask.contiguous();
        edit.nodes.reserve(static_cast<std::size_t>(n));
        for (long v = 0; v < n; ++v)
            if (flat.data()[v]) edit.nodes.push_back(v);
    } else {
        if (!is_node_identifier(*selection)) fail(k_not_node_id);
        node_ids_to_indices(g, selection, edit.nodes);
        std::vector<char> seen(static_cast<std::size_t>(n), 0);
        // std::exchange sets the mark and returns the old one, so the second appearance of a node
        // sees 1 and fails. {4, 2, 4} is rejected at its third element.
        for (long v : edit.nodes)
            if (std::exchange(seen[static_cast<std::size_t>(v)], 1)) fail(k_selection);
    }
    return graph_value(rebuild(g, edit));
}

// The order given becomes the node list for rebuild, so it has to be a permutation of all the
// nodes.
template <class Graph>
void reorder_nodes(const Graph& g, const value& order, outputs& out) {
    if (!is_node_identifier(*order)) fail(k_not_node_id);
    graph_edit edit;
    node_ids_to_indices(g, order, edit.nodes);
    const long n = g.node_count();
    // n entries without a repeat, each a valid node index, must cover every node, so no separate
    // search for absent nodes is needed. For n = 3, {2, 0, 2} has the right length but fails at
    // the second 2.
    bool complete = static_cast<long>(edit.nodes.size()) == n;
    std::vector<char> seen(static_cast<std::size_t>(n), 0);
    // Testing complete in the loop condition skips the scan when the length is wrong and stops it
    // at the first repeat.
    for (std::size_t i = 0; complete && i < edit.nodes.size(); ++i)
        if (std::exchange(seen[static_cast<std::size_t>(edit.nodes[i])], 1)) complete = false;
    if (!complete) fail("Order 必须为包含所有节点 ID (不含重复项)的向量。");
    std::vector<long> origin;
    // origin is requested only when the caller wants a second output; otherwise rebuild gets a
    // null pointer.
    auto h = rebuild(g, edit, out.size() == 2 ? &origin : nullptr);
    if (out.size() == 2) {
        auto idx = std::make_unique<matrix<double>>(static_cast<long>(origin.size()), 1);
        // origin holds indices from 0, while the values handed out count from 1.
        for (std::size_t k = 0; k < origin.size(); ++k) idx->data()[static_cast<long>(k)] = static_cast<double>(origin[k] + 1);
        out[1] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), idx.release());
    }
    out[0] = graph_value(std::move(h));
}

std::shared_ptr<za_obj> flip_edges(const DirectGraph& g, const inputs& in) {
    graph_edit edit;
    edit.nodes = all_nodes(g.node_count());
    // With the graph alone every edge starts marked and is turned round. With further inputs all
    // marks start at 0 and only the chosen edges are set.
    edit.flip.assign(static_cast<std::size_t>(g.edge_count()), in.size() == 1 ? 1 : 0);
    if (in.size() == 2) {
        if (!is_numeric_id(*in[1])) fail("边索引必须为数值。");
        index_marks(g, in[1], edit.flip);
    } else if (in.size() == 3) {
        // A pair without an edge is an error here, reported with node numbers from 1. The
        // exception leaves before rebuild runs, so no partly flipped graph is returned.
        pair_edges(g, in[1], in[2], edit.flip, [](long u, long v) {
            throw std::invalid_argument(format_numbers("边（%d，%d）不存在。", {u + 1, v + 1}));
        });
    }
    return graph_value(rebuild(g, edit));
}

}  // namespace

void builtin_rmnode(inputs& in, outputs& out) {
    check_counts(in, out, 2, 2);
    out[0] = visit_graph(in[0], k_graph_only, [&](const auto& g) { return remove_nodes(g, in[1]); });
}

void builtin_rmedge(inputs& in, outputs& out) {
    check_counts(in, out, 2, 5);
    out[0] = visit_graph(in[0], k_graph_only, [&](const auto& g) { return remove_edges(g, in); });
}

void builtin_subgraph(inputs& in, outputs& out) {
    check_counts(in, out, 2, 2);
    out[0] = visit_graph(in[0], k_graph_only, [&](const auto& g) { return induced_subgraph(g, in[1]); });
}

void builtin_reordernodes(inputs& in, outputs& out) {
    check_counts(in, out, 2, 2, 1, 2);
    visit_graph(in[0], k_graph_only, [&](const auto& g) { reorder_nodes(g, in[1], out); });
}

void builtin_flipedge(inputs& in, outputs& out) {
    check_counts(in, out, 1, 3);
    const GraphBase* g = graph_in(*in[0]);
    if (!g) fail(k_graph_only);
    // This test must come before the static_cast below, which does not check the type itself. The
    // null test above must in turn come before this call.
    if (!g->is_directed()) fail("输入图形必须为有向图。");
    out[0] = flip_edges(static_cast<const DirectGraph&>(*g), in);
}

}  // namespace zelv::graphtheory
