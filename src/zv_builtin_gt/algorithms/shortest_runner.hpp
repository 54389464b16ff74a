#pragma once
// The single-source runner of distances, nearest, shortestpath and shortestpathtree: the method
// choice and its checks, and one run by hop counts, Dijkstra, Bellman-Ford or relaxation in
// topological order. A run records, for every node it reaches, the edge that last lowered its
// distance, so a walk back along those edges sums to the distance.
#include <cmath>
#include <limits>
#include <vector>

#include <boost/graph/bellman_ford_shortest_paths.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/dag_shortest_paths.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/graph/topological_sort.hpp>

#include "algorithms/results.hpp"

namespace zelv::graphtheory {

enum path_method : int { method_auto, method_unweighted, method_positive, method_mixed, method_acyclic };

constexpr double unreached = std::numeric_limits<double>::max();

struct source_run {
    std::vector<double> dist;  // unreached where the run does not reach
    std::vector<long> pred;    // node before, -1 for the start and unreached nodes
    std::vector<long> edge;    // 0-based index of the edge from pred, -1 likewise
};

namespace detail {

template <class Tag>
struct step_recorder {
    using event_filter = Tag;
    source_run* run;
    template <class Edge, class G>
    void operator()(const Edge& e, const G& g) const {
        const auto v = target(e, g);
        run->pred[v] = static_cast<long>(source(e, g));
        run->edge[v] = static_cast<long>(edge_index_of(e));
        if constexpr (std::is_same_v<Tag, boost::on_tree_edge>) run->dist[v] = run->dist[run->pred[v]] + 1;
    }
};

template <class BG>
auto distance_map(const BG& g, std::vector<double>& d) {
    return boost::make_iterator_property_map(d.begin(), boost::get(boost::vertex_index, g));
}

}  // namespace detail

// Whether a negative cycle is reachable from a node with 0 in d (the others at unreached): one
// Bellman-Ford run from all of them at once.
template <class BG>
bool negative_cycle_from(const BG& g, std::vector<double> d) {
    const auto n = num_vertices(g);
    if (n == 0) return false;
    return !boost::bellman_ford_shortest_paths(
        g, n, boost::weight_map(edge_weights(g)).distance_map(detail::distance_map(g, d)));
}

template <class BG>
bool is_acyclic(const BG& g, bool directed) {
    if (!directed) return num_edges(g) == 0;
    try {
        std::vector<std::size_t> sink;
        boost::topological_sort(g, std::back_inserter(sink));
    } catch (const boost::not_a_dag&) {
        return false;
    }
    return true;
}

// Settles the method: NaN weights fail, then the method is checked against the graph and
// method_auto replaced. The negative-cycle test, from the nodes at 0 in starts (unreached
// elsewhere), runs only when some weight is negative and the decision needs it.
// positive_message is the builtin's refusal of 'positive' with negative weights.
template <class Graph, class BG>
int settle_method(const Graph& g, const BG& bg, const std::vector<double>& starts, int method,
                  const char* positive_message) {
    bool negative = false;
    for (long e = 0; e < g.edge_count(); ++e) {
        const double w = g.edge(e).weight;
        if (std::isnan(w)) fail("图的边权重不能包含 NaN。");
        if (w < 0) negative = true;
    }
    const bool directed = g.is_directed();
    const bool weighted = g.is_weighted();
    auto cycle = [&] { return negative && negative_cycle_from(bg, starts); };
    switch (method) {
    case method_unweighted: return method;
    case method_positive:
        if (negative) fail(positive_message);
        return method;
    case method_mixed:
        if (!directed) fail("指定算法为 'mixed' 时只支持传入有向图。");
        if (cycle()) fail("图中包含负循环，不能指定 'mixed' 方法。");
        return method;
    case method_acyclic:
        if (!is_acyclic(bg, directed)) fail("当 Method 值为 'acyclic' 时，有向图必须是无环的。");
        return method;
    default:
        if (!weighted) return method_unweighted;
        if (!negative) return method_positive;
        if (!directed) fail("图形边权重必须为非负值。");
        if (cycle()) fail("未定义最短路径距离，因为图形包含负循环。");
        return method_mixed;
    }
}

// One run from start by a settled method.
template <class BG>
source_run run_from(const BG& g, std::size_t start, int method) {
    const auto n = num_vertices(g);
    source_run r{std::vector<double>(n, unreached), std::vector<long>(n, -1), std::vector<long>(n, -1)};
    r.dist[start] = 0;
    auto dist = detail::distance_map(g, r.dist);
    auto weight = edge_weights(g);
    std::vector<std::size_t> pred(n);
    auto pred_map = boost::make_iterator_property_map(pred.begin(), boost::get(boost::vertex_index, g));
    switch (method) {
    case method_unweighted: {
        std::vector<boost::default_color_type> color(n, boost::white_color);
        boost::breadth_first_search(
            g, start,
            boost::visitor(boost::make_bfs_visitor(detail::step_recorder<boost::on_tree_edge>{&r}))
                .color_map(boost::make_iterator_property_map(color.begin(), boost::get(boost::vertex_index, g))));
        break;
    }
    case method_positive:
        boost::dijkstra_shortest_paths(
            g, start,
            boost::weight_map(weight).distance_map(dist).predecessor_map(pred_map).distance_inf(unreached).visitor(
                boost::make_dijkstra_visitor(detail::step_recorder<boost::on_edge_relaxed>{&r})));
        break;
    case method_mixed:
        boost::bellman_ford_shortest_paths(
            g, n,
            boost::weight_map(weight).distance_map(dist).predecessor_map(pred_map).visitor(
                boost::make_bellman_visitor(detail::step_recorder<boost::on_edge_relaxed>{&r})));
        break;
    default:
        boost::dag_shortest_paths(
            g, start,
            boost::weight_map(weight).distance_map(dist).predecessor_map(pred_map).distance_inf(unreached).visitor(
                boost::make_dijkstra_visitor(detail::step_recorder<boost::on_edge_relaxed>{&r})));
        break;
    }
    return r;
}

// starts for settle_method: 0 at the given nodes, unreached elsewhere.
inline std::vector<double> start_marks(long n, const std::vector<long>& nodes) {
    std::vector<double> d(static_cast<std::size_t>(n), unreached);
    for (long v : nodes) d[static_cast<std::size_t>(v)] = 0;
    return d;
}

}  // namespace zelv::graphtheory
