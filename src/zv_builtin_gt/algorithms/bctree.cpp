// bctree: the block-cut tree, one node per biconnected component and per cut vertex.
#include <map>
#include <set>

#include <boost/graph/biconnected_components.hpp>

#include "algorithms/results.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

// Tree nodes 0..m-1 are the components, followed by the cut vertices in ascending order. The path
// 1-2-3 has two components and the cut vertex 2, so its tree has nodes 1 and 2 for the components
// and 3 for the cut vertex, with an edge from 3 to each.
void builtin_bctree(inputs& in, outputs& out) {
    check_counts(in, out, 1, 1, 1, 2);
    constexpr const char* k_undirected = "输入图形必须为无向图。";
    if (graph_is_directed(in[0], dgettext("zelv_builtin", k_undirected))) fail(k_undirected);
    const auto& g = static_cast<const UndirectGraph&>(*graph_in(*in[0]));
    std::map<UndirectGraph::edge_descriptor, std::size_t> numbers;
    std::vector<std::size_t> cut_list;
    const std::size_t m =
        boost::biconnected_components(g.storage(), boost::make_assoc_property_map(numbers), std::back_inserter(cut_list))
            .first;
    // Boost numbers edge descriptors; this keys the numbers by edge record so that number_of can
    // look them up by edge number.
    std::map<std::size_t, std::size_t> by_record;
    for (const auto& [e, c] : numbers) by_record[edge_index_of(e)] = c;
    auto number_of = [&](long e) -> std::size_t {
        const auto it = by_record.find(static_cast<std::size_t>(e));
        return it == by_record.end() ? 0 : it->second;
    };
    // The set puts the cut vertices in ascending order, which fixes their tree nodes, and makes
    // the membership tests below quick.
    const std::set<std::size_t> cut(cut_list.begin(), cut_list.end());
    // Self-loops join no two nodes and belong to no component.
    std::vector<std::set<long>> members(m);
    for (long e = 0; e < g.edge_count(); ++e) {
        // Skipping them also keeps the fallback 0 of number_of from indexing an empty members
        // list, as in a graph with only self-loops.
        if (g.edge_source(e) == g.edge_target(e)) continue;
        members[number_of(e)].insert(g.edge_source(e));
        members[number_of(e)].insert(g.edge_target(e));
    }

    auto tree = new_graph<UndirectGraph>();
    tree->add_node_variables(0, {"Name", "IsComponent", "ComponentIndex", "CutVertexIndex"},
                             {ZA_CELL, ZA_LOGICAL, ZA_DOUBLE, ZA_DOUBLE});
    tree->add_edge_variables(0, {"EndNodes", "Weight"}, {ZA_CELL, ZA_DOUBLE});
    // The name is the 1-based node number, while the returned index is used 0-based. The index
    // that does not apply to the node's kind is 0.
    auto add = [&](bool component, double component_index, double cut_index) {
        const long t = tree->add_node(std::to_string(tree->node_count() + 1));
        auto& props = tree->node_props(t);
        props["IsComponent"] = std::make_shared<za_obj>(component);
        props["ComponentIndex"] = std::make_shared<za_obj>(component_index);
        props["CutVertexIndex"] = std::make_shared<za_obj>(cut_index);
        return t;
    };
    // Components go in first, so component k is tree node k; the edge list and the second output
    // both rely on this.
    for (std::size_t k = 0; k < m; ++k) add(true, k + 1.0, 0.0);
    std::map<std::size_t, long> cut_node;
    for (std::size_t v : cut) cut_node[v] = add(false, 0.0, v + 1.0);
    std::vector<std::pair<long, long>> ends;
    // Edges join a component only to a cut vertex inside it, never two components or two cut
    // vertices.
    for (std::size_t k = 0; k < m; ++k)
        for (long v : members[k])
            if (cut.count(static_cast<std::size_t>(v))) ends.push_back({static_cast<long>(k), cut_node[static_cast<std::size_t>(v)]});
    std::size_t next = 0;
    tree->append_edges(ends.size(), [&](EdgeProperties& p) {
        p.weight = 1.0;
        return ends[next++];
    });
    out[0] = graph_value(std::move(tree));

    if (out.size() > 1) {
        const auto n = static_cast<std::size_t>(g.node_count());
        std::vector<double> ind(n, 0.0);
        for (std::size_t v = 0; v < n; ++v) {
            if (cut.count(v)) {
                ind[v] = cut_node[v] + 1.0;
                continue;
            }
            // The edges of a node that is not a cut vertex all lie in one component, so the first
            // one leading to another node decides. A node without such an edge keeps 0.
            for (const auto& entry : g.storage().out_list(v))
                if (entry.other != v) {
                    ind[v] = number_of(static_cast<long>(entry.edge)) + 1.0;
                    break;
                }
        }
        out[1] = double_row(ind);
    }
}

}  // namespace zelv::graphtheory
