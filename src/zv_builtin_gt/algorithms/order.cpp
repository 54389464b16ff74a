// hascycles, isdag and toposort: cycle tests and topological orders.
#include <algorithm>
#include <list>
#include <queue>

#include <boost/graph/connected_components.hpp>
#include <boost/graph/topological_sort.hpp>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>

#include "algorithms/results.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// Shared by both orderings and by toposort itself, so an undirected graph and a directed one with
// a cycle give the same message.
constexpr const char* k_dag = "输入图形必须为有向无环图。";

// Roots in ascending order; the reverse of the finishing order.
std::vector<long> fast_order(const DirectGraph& g) {
    // Boost emits each node after all its successors. Inserting at the front reverses that: for an
    // edge 0 to 1 it emits 1, then 0, and the list reads 0, 1.
    std::list<std::size_t> order;
    try {
        boost::topological_sort(g.storage(), std::front_inserter(order));
    } catch (const boost::not_a_dag&) {
        fail(k_dag);
    }
    return {order.begin(), order.end()};
}

// The smallest order in dictionary order of the node numbers.
std::vector<long> stable_order(const DirectGraph& g) {
    const auto n = static_cast<std::size_t>(g.node_count());
    // Parallel edges are counted one by one, and the loop over out_list takes them off one by one
    // too, so a node becomes ready only when its last incoming edge is gone.
    std::vector<long> indegree(n, 0);
    for (long e = 0; e < g.edge_count(); ++e) ++indegree[static_cast<std::size_t>(g.edge_target(e))];
    // std::greater turns the queue into a min-heap, so the lowest-numbered ready node is taken
    // first. With three nodes and the single edge 2 to 0, nodes 1 and 2 are ready at first and the
    // order becomes 1, 2, 0.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
    for (std::size_t v = 0; v < n; ++v)
        if (indegree[v] == 0) ready.push(v);
    std::vector<long> order;
    while (!ready.empty()) {
        const std::size_t u = ready.top();
        ready.pop();
        order.push_back(static_cast<long>(u));
        for (const auto& e : g.storage().out_list(u))
            if (--indegree[e.other] == 0) ready.push(e.other);
    }
    // Nodes on a cycle, or behind one, never reach indegree 0 and are missing from the order. An
    // empty graph passes and gives an empty order.
    if (order.size() < n) fail(k_dag);
    return order;
}

// G with node k + 1 being node order[k] of G; parallel edges keep their order.
std::shared_ptr<za_obj> renumbered(const DirectGraph& g, const std::vector<long>& order) {
    auto h = new_graph<DirectGraph>();
    h->copy_schema(g);
    // The inverse of order: for the order 2, 0, 1 the positions of nodes 0, 1, 2 are 1, 2, 0. Edge
    // ends are translated through it.
    std::vector<long> position(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        h->add_node(g.node_name(order[k]));
        h->node_props(static_cast<long>(k)) = g.node_props(order[k]);
        position[static_cast<std::size_t>(order[k])] = static_cast<long>(k);
    }
    // Each entry holds the new ends and then the old edge index. Sorting compares the index last,
    // which keeps parallel edges in their former sequence.
    std::vector<std::pair<std::pair<long, long>, long>> edges;
    for (long e = 0; e < g.edge_count(); ++e)
        edges.push_back({{position[static_cast<std::size_t>(g.edge_source(e))],
                          position[static_cast<std::size_t>(g.edge_target(e))]},
                         e});
    std::sort(edges.begin(), edges.end());
    std::size_t next = 0;
    // The order of the calls ties each returned pair of ends to the weight and properties copied
    // in the same call.
    h->append_edges(edges.size(), [&](EdgeProperties& p) {
        const auto& edge = edges[next++];
        p.weight = g.edge(edge.second).weight;
        p.props = g.edge(edge.second).props;
        return edge.first;
    });
    return graph_value(std::move(h));
}

// Only whether the sort throws matters; the order it collects is discarded. A loop is a back edge
// too and counts as a cycle.
bool directed_cycle(const DirectGraph& g) {
    try {
        std::vector<std::size_t> sink;
        boost::topological_sort(g.storage(), std::back_inserter(sink));
    } catch (const boost::not_a_dag&) {
        return true;
    }
    return false;
}

// A loop, two edges on one pair, or more edges than a forest of its components holds.
bool undirected_cycle(const UndirectGraph& g) {
    // Comparing with the previous edge finds parallel edges only because edges are stored sorted
    // by their ends. Both tests are early exits, as the count below would also exceed its bound.
    for (long e = 0; e < g.edge_count(); ++e) {
        if (g.edge_source(e) == g.edge_target(e)) return true;
        if (e > 0 && g.edge_source(e) == g.edge_source(e - 1) && g.edge_target(e) == g.edge_target(e - 1)) return true;
    }
    const auto n = static_cast<std::size_t>(g.node_count());
    if (n == 0) return false;
    std::vector<int> component(n);
    const long k = static_cast<long>(boost::connected_components(
        g.storage(), boost::make_iterator_property_map(component.begin(), boost::get(boost::vertex_index, g.storage()))));
    // A forest with n nodes in k components has exactly n - k edges, and no graph with those
    // components has fewer. Four nodes in two components allow 2 edges, so a third one closes a
    // cycle.
    return g.edge_count() > g.node_count() - k;
}

}  // namespace

void builtin_hascycles(inputs& in, outputs& out) {
    check_counts(in, out, 1, 1);
    const bool directed = graph_is_directed(in[0], dgettext("zelv_builtin", "只支持输入 Graph 对象。"));
    const GraphBase& g = *graph_in(*in[0]);
    // The casts rely on the directed flag agreeing with the concrete graph class.
    const bool cycle = directed ? directed_cycle(static_cast<const DirectGraph&>(g))
                                : undirected_cycle(static_cast<const UndirectGraph&>(g));
    out[0] = std::make_shared<za_obj>(cycle);
}

void builtin_isdag(inputs& in, outputs& out) {
    check_counts(in, out, 1, 1);
    constexpr const char* k_directed = "输入图形必须为有向图。";
    // An undirected graph is an error here, not a false result.
    if (!graph_is_directed(in[0], dgettext("zelv_builtin", k_directed))) fail(k_directed);
    out[0] = std::make_shared<za_obj>(!directed_cycle(static_cast<const DirectGraph&>(*graph_in(*in[0]))));
}

void builtin_toposort(inputs& in, outputs& out) {
    check_counts(in, out, 1, 3, 1, 2);
    if (!graph_is_directed(in[0], dgettext("zelv_builtin", k_dag))) fail(k_dag);
    // Two inputs would be an option name without its value.
    if (in.size() == 2) fail("输入参数过少。");
    bool stable = false;
    if (in.size() == 3) {
        internal::NameValueParser parser;
        parser.add_string_opt_option("Order", {"fast", "stable"});
        auto options = parser.parse(in, 1);
        // The option yields the position of the chosen word, so 1 means "stable" and 0 means
        // "fast".
        stable = std::get<int>(options["Order"]) == 1;
    }
    const auto& g = static_cast<const DirectGraph&>(*graph_in(*in[0]));
    const std::vector<long> order = stable ? stable_order(g) : fast_order(g);
    std::vector<double> ids;
    for (long v : order) ids.push_back(v + 1.0);
    out[0] = double_row(ids);
    // The second output uses the same order as the first, so node k of the new graph is the k-th
    // number listed.
    if (out.size() > 1) out[1] = renumbered(g, order);
}

}  // namespace zelv::graphtheory
