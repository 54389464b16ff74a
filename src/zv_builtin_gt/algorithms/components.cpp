// condensation, conncomp and biconncomp: strong, weak and biconnected components.
#include <map>
#include <set>

#include <boost/graph/biconnected_components.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/strong_components.hpp>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "algorithms/results.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// Component numbers in the order the search completes them: an edge between two components
// runs from the higher number to the lower.
long strong_numbers(const DirectGraph& g, std::vector<int>& component) {
    const auto n = static_cast<std::size_t>(g.node_count());
    component.assign(n, 0);
    // An empty graph has no components, and component stays empty.
    if (n == 0) return 0;
    // Working maps for Boost's search; only the component numbers are used afterwards.
    std::vector<std::size_t> root(n), discover(n);
    // For the single edge 1 -> 2, node 2's component completes first and gets 0, and node 1's gets
    // 1.
    return static_cast<long>(boost::strong_components(
        g.storage(), boost::make_iterator_property_map(component.begin(), boost::get(boost::vertex_index, g.storage())),
        boost::root_map(boost::make_iterator_property_map(root.begin(), boost::get(boost::vertex_index, g.storage())))
            .discover_time_map(
                boost::make_iterator_property_map(discover.begin(), boost::get(boost::vertex_index, g.storage())))));
}

// Weak components of a digraph, edges taken either way, numbered by their smallest node.
long weak_numbers(const DirectGraph& g, std::vector<int>& component) {
    const auto n = static_cast<std::size_t>(g.node_count());
    // -1 marks a node not reached yet, so component also serves as the visited list.
    component.assign(n, -1);
    const auto& s = g.storage();
    int k = 0;
    std::vector<std::size_t> stack;
    // Roots are tried in ascending order, so the first unreached node is the smallest of its
    // component. With three nodes and the edge 3 -> 1, the numbers are 0, 1, 0 and the result is
    // 2.
    for (std::size_t root = 0; root < n; ++root) {
        if (component[root] >= 0) continue;
        component[root] = k;
        stack.push_back(root);
        // An explicit stack keeps a long chain of nodes from exhausting the call stack. Nodes are
        // numbered when pushed, so each enters the stack once.
        while (!stack.empty()) {
            const std::size_t u = stack.back();
            stack.pop_back();
            auto reach = [&](std::size_t v) {
                if (component[v] < 0) {
                    component[v] = k;
                    stack.push_back(v);
                }
            };
            // Both lists are followed because the direction of an edge does not matter here; with
            // out_list alone, a node that only points into the component would be missed.
            for (const auto& e : s.out_list(u)) reach(e.other);
            for (const auto& e : s.in_list(u)) reach(e.other);
        }
        ++k;
    }
    return k;
}

// Components numbered by their smallest node.
long reach_numbers(const UndirectGraph& g, std::vector<int>& component) {
    const auto n = static_cast<std::size_t>(g.node_count());
    component.assign(n, 0);
    if (n == 0) return 0;
    // Boost starts its searches from the vertices in order, which gives the same numbering rule as
    // weak_numbers.
    return static_cast<long>(boost::connected_components(
        g.storage(), boost::make_iterator_property_map(component.begin(), boost::get(boost::vertex_index, g.storage()))));
}

// Turns 0-based component numbers into the outputs; every number must lie in 0..k-1, since it
// indexes members. For numbers 0, 1, 0 and k = 2, the vector form is 1 2 1, the cell form holds
// the names of nodes 1 and 3, then of node 2, and the sizes are 2 1.
template <class Graph>
void bins_output(const Graph& g, const std::vector<int>& component, long k, bool as_cells, outputs& out) {
    // Filled for both forms, because the sizes in the second output come from it too. Nodes are
    // added in ascending order, so each list is sorted.
    std::vector<std::vector<long>> members(static_cast<std::size_t>(k));
    for (std::size_t v = 0; v < component.size(); ++v)
        members[static_cast<std::size_t>(component[v])].push_back(static_cast<long>(v));
    if (as_cells) {
        std::vector<std::shared_ptr<za_obj>> bins;
        for (const auto& m : members) bins.push_back(name_cell_row(g, m));
        out[0] = cells(1, k, bins);
    } else {
        std::vector<double> bins(component.size());
        for (std::size_t v = 0; v < component.size(); ++v) bins[v] = component[v] + 1.0;
        out[0] = double_row(bins);
    }
    if (out.size() > 1) {
        std::vector<double> sizes;
        for (const auto& m : members) sizes.push_back(static_cast<double>(m.size()));
        out[1] = double_row(sizes);
    }
}

}  // namespace

// Node i of the result stands for strong component i, so its edges run from higher to lower node
// numbers. For the edges 1 -> 2, 2 -> 1 and 2 -> 3, node 3 is component 1 and nodes 1 and 2 form
// component 2, which leaves the single edge 2 -> 1.
void builtin_condensation(inputs& in, outputs& out) {
    check_counts(in, out, 1, 1);
    constexpr const char* k_directed = "输入图形必须为有向图。";
    if (!graph_is_directed(in[0], dgettext("zelv_builtin", k_directed))) fail(k_directed);
    const auto& g = static_cast<const DirectGraph&>(*graph_in(*in[0]));
    std::vector<int> component;
    const long k = strong_numbers(g, component);
    auto c = new_graph<DirectGraph>();
    for (long i = 0; i < k; ++i) c->add_node(std::to_string(i + 1));
    std::set<std::pair<long, long>> seen;
    std::vector<std::pair<long, long>> ends;
    for (long e = 0; e < g.edge_count(); ++e) {
        const long a = component[static_cast<std::size_t>(g.edge_source(e))];
        const long b = component[static_cast<std::size_t>(g.edge_target(e))];
        // Edges inside a component are dropped, so the result has no self-loops, and seen lets
        // only the first edge between two components through.
        if (a != b && seen.insert({a, b}).second) ends.push_back({a, b});
    }
    std::size_t next = 0;
    // The callback hands out ends in order through next, so it counts on one call per edge.
    c->append_edges(ends.size(), [&](EdgeProperties& p) {
        p.weight = 1.0;
        return ends[next++];
    });
    c->add_edge_variables(0, {"EndNodes", "Weight"}, {ZA_CELL, ZA_DOUBLE});
    c->add_node_variables(0, {"Name"}, {ZA_CELL});
    out[0] = graph_value(std::move(c));
}

// Digraphs get strong or weak components, undirected graphs their connected ones; bins_output then
// writes both kinds the same way.
void builtin_conncomp(inputs& in, outputs& out) {
    if (in.empty()) count_error("输入参数过少。");
    if (out.empty()) count_error("输出参数过少。");
    if (out.size() > 2) count_error("输出参数过多。");
    const bool directed = graph_is_directed(in[0], dgettext("zelv_builtin", "只支持输入 Graph 对象。"));
    // Parsing starts at input 1, after the graph. An option's value is read back as its position
    // in the list given here, so 1 means "cell" or "weak".
    internal::NameValueParser parser;
    parser.add_string_opt_option("OutputForm", {"vector", "cell"});
    parser.add_string_opt_option("Type", {"strong", "weak"});
    auto options = parser.parse(in, 1);
    const bool as_cells = std::get<int>(options["OutputForm"]) == 1;
    std::vector<int> component;
    if (directed) {
        const auto& g = static_cast<const DirectGraph&>(*graph_in(*in[0]));
        // The two numberings differ: weak components are ordered by smallest node, strong ones by
        // the order in which the search completes them.
        const long k = std::get<int>(options["Type"]) == 1 ? weak_numbers(g, component) : strong_numbers(g, component);
        bins_output(g, component, k, as_cells, out);
        return;
    }
    // For an undirected graph a given Type only causes a warning; the result is still computed
    // without it.
    if (!parser.is_default_value("Type"))
        write_io_flush(ZELV_IO_WARNING, dgettext("zelv_builtin", "警告: 无向图不支持参数名称 'Type'。\n"));
    const auto& g = static_cast<const UndirectGraph&>(*graph_in(*in[0]));
    bins_output(g, component, reach_numbers(g, component), as_cells, out);
}

void builtin_biconncomp(inputs& in, outputs& out) {
    check_counts(in, out, 1, 3, 1, 2);
    // check_counts lets one to three inputs through, so a name without its value has to be refused
    // here.
    if (in.size() == 2)
        fail("输入参数个数只能为一个或三个。且输入个数为三个时，第二个参数名称必须为 'OutputForm'。");
    constexpr const char* k_undirected = "输入图形必须为无向图。";
    if (graph_is_directed(in[0], dgettext("zelv_builtin", k_undirected))) fail(k_undirected);
    bool as_cells = false;
    if (in.size() == 3) {
        unsigned long index = 0;
        if (!internal::is_text_scalar(*in[1]) || !internal::strings_input_match_prefix(in[1]->as_string(), {"outputform"}, index, false))
            fail("参数名称必须为 'OutputForm'。");
        if (!internal::is_text_scalar(*in[2]) ||
            !internal::strings_input_match_prefix(in[2]->as_string(), {"vector", "cell"}, index, false))
            fail("OutputForm 值必须为 'vector' 或 'cell'。");
        // index was overwritten by the second match and now holds the position in the list of
        // values, where 1 is "cell".
        as_cells = index == 1;
    }
    const auto& g = static_cast<const UndirectGraph&>(*graph_in(*in[0]));
    std::map<UndirectGraph::edge_descriptor, std::size_t> numbers;
    std::vector<std::size_t> cut;
    const std::size_t b =
        boost::biconnected_components(g.storage(), boost::make_assoc_property_map(numbers), std::back_inserter(cut))
            .first;
    // Each edge's number, found through its stored property record.
    std::map<std::size_t, std::size_t> by_record;
    for (const auto& [e, c] : numbers) by_record[edge_index_of(e)] = c;
    // An edge without a number falls back to 0, the same value as the first component; the vector
    // form below tells the two apart.
    auto number_of = [&](long e) -> std::size_t {
        const auto it = by_record.find(static_cast<std::size_t>(e));
        return it == by_record.end() ? 0 : it->second;
    };
    if (as_cells) {
        // A cut vertex appears in each component it joins. The sets keep a node from being listed
        // twice within one component and sort the nodes.
        std::vector<std::set<long>> members(b);
        for (long e = 0; e < g.edge_count(); ++e) {
            if (g.edge_source(e) == g.edge_target(e)) continue;
            auto& m = members[number_of(e)];
            m.insert(g.edge_source(e));
            m.insert(g.edge_target(e));
        }
        std::vector<std::shared_ptr<za_obj>> bins;
        for (const auto& m : members) bins.push_back(name_cell_row(g, std::vector<long>(m.begin(), m.end())));
        out[0] = cells(1, static_cast<long>(b), bins);
    } else {
        std::vector<double> bins(static_cast<std::size_t>(g.edge_count()));
        for (long e = 0; e < g.edge_count(); ++e) {
            const std::size_t c = number_of(e);
            // The result is placed by the edge's stored index, not by e. Number 2 becomes 3.
            // Number 0 is either the first component or the fallback, so it becomes 1 for an edge
            // between two different nodes and 0 for a self-loop.
            bins[static_cast<std::size_t>(g.edge(e).index)] =
                c != 0 ? c + 1.0 : (g.edge_source(e) != g.edge_target(e) ? 1.0 : 0.0);
        }
        out[0] = double_row(bins);
    }
    if (out.size() > 1) {
        // Cut vertices are listed as the search reports them, without sorting.
        std::vector<long> nodes(cut.begin(), cut.end());
        out[1] = name_cell_row(g, nodes);
    }
}

}  // namespace zelv::graphtheory
