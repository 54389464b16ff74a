// cyclebasis: a fundamental cycle basis, one cycle per edge outside a spanning forest of the
// graph renumbered by decreasing degree; parallel edges and self-loops give short cycles.
#include <algorithm>
#include <map>
#include <queue>
#include <set>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "algorithms/results.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// The other builtins, as a script calls them.
value call(const char* name, inputs args) {
    // result has one slot, so the builtin sees a call that asks for one output. args is a copy
    // because builtins take their inputs by non-const reference.
    const BuiltinFunction f = lookup_builtin_function(name);
    outputs result{nullptr};
    f(args, result);
    return result[0];
}

// The first edge of u's incidence list that leads to v.
long first_edge_between(const UndirectGraph& g, std::size_t u, std::size_t v) {
    // Of several parallel edges this picks the same one each time. The caller reads -1 as "not
    // joined".
    for (const auto& entry : g.storage().out_list(u))
        if (entry.other == v) return static_cast<long>(entry.edge);
    return -1;
}

}  // namespace

// node_lists and edge_lists grow together, so entry i of both describes the same cycle, in 1-based
// numbers of the input graph.
void builtin_cyclebasis(inputs& in, outputs& out) {
    check_counts(in, out, 1, 1, 1, 2);
    constexpr const char* k_undirected = "输入图形必须为无向图。";
    if (graph_is_directed(in[0], dgettext("zelv_builtin", k_undirected))) fail(k_undirected);
    const auto& g = static_cast<const UndirectGraph&>(*graph_in(*in[0]));
    const auto n = static_cast<std::size_t>(g.node_count());
    std::vector<std::vector<double>> node_lists, edge_lists;
    if (n > 0) {
        std::vector<long> order(n);
        for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<long>(i);
        auto degree = [&](long v) { return g.storage().out_list(static_cast<std::size_t>(v)).size(); };
        // order[i] is the original node that becomes node i of H; the stable sort keeps ties in
        // their original order. Degrees 1, 3, 2 give order 1, 2, 0 and the permutation 2 3 1.
        std::stable_sort(order.begin(), order.end(), [&](long a, long b) { return degree(a) > degree(b); });
        std::vector<double> permutation;
        for (long v : order) permutation.push_back(v + 1.0);
        const value h_value = call("reordernodes", {in[0], double_row(permutation)});
        const value t_value =
            call("minspantree", {h_value, std::make_shared<const za_obj>("Type", ZA_CHAR),
                                 std::make_shared<const za_obj>("forest", ZA_CHAR)});
        const auto& h = static_cast<const UndirectGraph&>(*graph_in(*h_value));
        const auto& t = static_cast<const UndirectGraph&>(*graph_in(*t_value));

        // Parallel edges and self-loops.
        std::map<std::pair<long, long>, long> pairs;
        for (long e = 0; e < g.edge_count(); ++e) ++pairs[{g.edge_source(e), g.edge_target(e)}];
        for (const auto& [ends, count] : pairs) {
            if (count < 2) continue;
            const std::vector<long> edges = edges_between(g, ends.first, ends.second);
            // Starts at 1 because the first edge of a group gives no cycle here. Three parallel
            // edges numbered 5, 6, 7 give the cycles {5, 6} and {5, 7}. The first self-loop of a
            // node is left to the forest loop below, where its walk is empty.
            for (std::size_t r = 1; r < edges.size(); ++r) {
                if (ends.first == ends.second) {
                    node_lists.push_back({ends.first + 1.0});
                    edge_lists.push_back({edges[r] + 1.0});
                } else {
                    node_lists.push_back({ends.first + 1.0, ends.second + 1.0});
                    edge_lists.push_back({edges[0] + 1.0, edges[r] + 1.0});
                }
            }
        }

        // One cycle through the forest for each edge of H outside it.
        std::set<std::set<long>> seen;
        std::vector<long> pred(n);
        std::vector<char> reached(n);
        for (long e = 0; e < h.edge_count(); ++e) {
            const auto u = static_cast<std::size_t>(h.edge_source(e)), v = static_cast<std::size_t>(h.edge_target(e));
            // The test is by node pair, so an edge parallel to a forest edge is skipped too; the
            // loop above already gave its two-edge cycle.
            if (first_edge_between(t, u, v) >= 0) continue;
            std::fill(pred.begin(), pred.end(), 0);
            // reached is needed beside pred because pred's initial 0 is also a valid node.
            std::fill(reached.begin(), reached.end(), 0);
            std::queue<std::size_t> q;
            q.push(u);
            reached[u] = 1;
            // A breadth-first search of the forest from u; pred then leads from any reached node
            // back to u.
            while (!q.empty()) {
                const std::size_t x = q.front();
                q.pop();
                for (const auto& entry : t.storage().out_list(x)) {
                    const std::size_t y = entry.other;
                    if (reached[y]) continue;
                    reached[y] = 1;
                    pred[y] = static_cast<long>(x);
                    q.push(y);
                }
            }
            // Without a path the walk along pred would not be a path of the forest.
            if (!reached[v]) continue;
            auto original = [&](std::size_t x) { return static_cast<std::size_t>(order[x]); };
            // The edge that closes the cycle comes first, then the forest edges from v back to u.
            // With u = 0, v = 2, the path 0-1-2 and nodes in their original order, nodes is 3 2 1
            // and edges holds those joining 1-3, 2-3 and 1-2.
            std::vector<double> nodes, edges{first_edge_between(g, original(u), original(v)) + 1.0};
            std::set<long> members;
            for (std::size_t x = v; x != u;) {
                nodes.push_back(original(x) + 1.0);
                members.insert(order[x]);
                const auto p = static_cast<std::size_t>(pred[x]);
                edges.push_back(first_edge_between(g, original(p), original(x)) + 1.0);
                x = p;
            }
            nodes.push_back(original(u) + 1.0);
            members.insert(order[u]);
            // A forest has one path between two nodes, so an equal node set means an equal end
            // pair. This drops further parallel edges whose pair is not in the forest.
            if (!seen.insert(members).second) continue;
            node_lists.push_back(nodes);
            edge_lists.push_back(edges);
        }
    }
    std::vector<std::shared_ptr<za_obj>> cycles, edges;
    for (const auto& c : node_lists) cycles.push_back(double_row(c));
    for (const auto& c : edge_lists) edges.push_back(double_row(c));
    // One cell per cycle in a single column; without cycles the cell array is 0 by 1.
    out[0] = cells(static_cast<long>(cycles.size()), 1, cycles);
    if (out.size() > 1) out[1] = cells(static_cast<long>(edges.size()), 1, edges);
}

}  // namespace zelv::graphtheory
