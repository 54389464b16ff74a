// conncomp, bfsearch, shortestpath, distances, minspantree (Prim, and Kruskal) and maxflow on 1e6 weighted edges over
// 1e5 nodes and toposort of a DAG of the same edges, each through the builtin beside the same
// Boost call made directly on an adjacency list of the same graph (copied once), with the plain
// result the builtin returns (a vector of doubles). maxflow's direct side builds the residual
// network from the edges as the call needs it; direct_maxflow_call times the Boost call alone on
// a network built once. All in one run.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>
// The max-flow's edge iterators draw a false maybe-uninitialized warning from the optimiser.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/graph/boykov_kolmogorov_max_flow.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/graph/kruskal_min_spanning_tree.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>
#include <boost/graph/topological_sort.hpp>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "adjacency_reference.hpp"

namespace {

using namespace zelv;
using bench_gt::DirectStorage;
using bench_gt::EdgeProperties;
using bench_gt::UndirectStorage;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

constexpr long nodes = 100000;
constexpr long edges = 1000000;

// Copies x into a new n x 1 value, or 1 x n when row is set: three numbers give 3 x 1 or 1 x 3.
// The direct benchmarks that produce a vector end with this call, so they too pay for building a
// result value.
std::shared_ptr<const za_obj> doubles(const std::vector<double>& x, bool row = false) {
    const auto k = static_cast<long>(x.size());
    auto m = std::make_unique<matrix<double>>(row ? 1L : k, row ? k : 1L);
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

std::shared_ptr<const za_obj> call(const char* name, list in) {
    outs out(1);
    lookup_builtin_function(name)(in, out);
    return out[0];
}

// The edges of the side-by-side script, 1-based; for the DAG each pair runs from its smaller end
// and self-loops are left out.
std::shared_ptr<const za_obj> make_graph(const char* kind, bool dag) {
    std::vector<double> s, t, w;
    // For k = 0 the ends are 14 and 8 with weight 1, for k = 1 they are 7933 and 4737 with weight
    // 2; the DAG turns these pairs into 8 to 14 and 4737 to 7933. The products reach about 1e11,
    // so long must have 64 bits.
    for (long k = 0; k < edges; ++k) {
        double a = static_cast<double>((k * 7919 + 13) % 999983 % nodes + 1);
        double b = static_cast<double>((k * 104729 + 7) % 1000003 % nodes + 1);
        if (dag) {
            if (a == b) continue;
            if (a > b) std::swap(a, b);
        }
        s.push_back(a);
        t.push_back(b);
        w.push_back(static_cast<double>(k % 97 + 1));
    }
    // The DAG goes without weights or a node count; the other graphs state the count, so that it
    // does not hang on the largest end drawn.
    if (dag) return call(kind, {doubles(s), doubles(t)});
    return call(kind, {doubles(s), doubles(t), doubles(w), std::make_shared<za_obj>(static_cast<double>(nodes))});
}

// Each of these three graphs is built on first use and kept for good. adjacency_of looks lists up
// by the value's address, so the same object must come back every time.
const std::shared_ptr<const za_obj>& undirected() {
    static const auto g = make_graph("graph", false);
    return g;
}
const std::shared_ptr<const za_obj>& directed() {
    static const auto g = make_graph("digraph", false);
    return g;
}
const std::shared_ptr<const za_obj>& dag() {
    static const auto g = make_graph("digraph", true);
    return g;
}

const UndirectStorage& storage_of_undirected() {
    return bench_gt::adjacency_of<UndirectStorage>(undirected());
}
// Asks for the directed kind, so only digraph values may be passed here.
const DirectStorage& storage_of(const std::shared_ptr<const za_obj>& g) {
    return bench_gt::adjacency_of<DirectStorage>(g);
}

// Times one builtin on one of the graphs. The graph comes as a function, so it is built when the
// benchmark runs and not when it is registered; that, the argument list and the lookup by name are
// all done before the loop.
void builtin(benchmark::State& state, const std::shared_ptr<const za_obj>& (*graph)(), const char* name, list extra,
             int results) {
    list in{graph()};
    in.insert(in.end(), extra.begin(), extra.end());
    const BuiltinFunction f = lookup_builtin_function(name);
    for (auto _ : state) {
        outs out(static_cast<std::size_t>(results));
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}

template <class Storage>
auto index_map(const Storage& s) {
    // Turns a vertex into its position, which lets the plain vectors below serve as Boost property
    // maps.
    return boost::get(boost::vertex_index, s);
}

void direct_conncomp(benchmark::State& state) {
    const auto& s = storage_of_undirected();
    for (auto _ : state) {
        std::vector<int> c(boost::num_vertices(s));
        boost::connected_components(s, boost::make_iterator_property_map(c.begin(), index_map(s)));
        std::vector<double> bins(c.begin(), c.end());
        // Boost numbers the components from 0, the result counts them from 1.
        for (double& b : bins) b += 1;
        benchmark::DoNotOptimize(doubles(bins, true));
    }
}

// Boost takes visitors by value and copies them, so this one holds a pointer and its copies append
// to one vector. Vertices are written 1-based, in the order they are first met.
struct discoverer : boost::default_bfs_visitor {
    std::vector<double>* order;
    template <class V, class G>
    void discover_vertex(V v, const G&) const {
        order->push_back(static_cast<double>(v) + 1);
    }
};

void direct_bfsearch(benchmark::State& state) {
    const auto& s = storage_of_undirected();
    for (auto _ : state) {
        std::vector<double> order;
        order.reserve(boost::num_vertices(s));
        std::vector<boost::default_color_type> color(boost::num_vertices(s), boost::white_color);
        // Vertex 0 is node 1, the start given to the builtin; nodes it cannot reach stay out of
        // order.
        boost::breadth_first_search(s, 0, boost::visitor(discoverer{{}, &order})
                                              .color_map(boost::make_iterator_property_map(color.begin(), index_map(s))));
        benchmark::DoNotOptimize(doubles(order, true));
    }
}

// One Dijkstra run from start, distances and predecessors.
template <class Storage>
void dijkstra_from(const Storage& s, std::size_t start, std::vector<double>& dist, std::vector<std::size_t>& pred) {
    const auto n = boost::num_vertices(s);
    // The largest double stands for unreached, and callers compare against exactly this value.
    // dist and pred are refilled on each call, so a caller may reuse them from run to run.
    dist.assign(n, std::numeric_limits<double>::max());
    pred.resize(n);
    boost::dijkstra_shortest_paths(
        s, start,
        boost::weight_map(boost::get(&EdgeProperties::weight, s))
            .distance_map(boost::make_iterator_property_map(dist.begin(), index_map(s)))
            .predecessor_map(boost::make_iterator_property_map(pred.begin(), index_map(s)))
            .distance_inf(std::numeric_limits<double>::max()));
}

void direct_shortestpath(benchmark::State& state) {
    const auto& s = storage_of_undirected();
    const std::size_t last = boost::num_vertices(s) - 1;
    for (auto _ : state) {
        std::vector<double> dist;
        std::vector<std::size_t> pred;
        dijkstra_from(s, 0, dist, pred);
        std::vector<double> path;
        // An unreached node is its own predecessor, so without this test the walk would never get
        // to 0. With last = 99999, pred[99999] = 7 and pred[7] = 0 it pushes 100000, 8, 1,
        // reversed below to 1, 8, 100000.
        if (dist[last] < std::numeric_limits<double>::max())
            for (std::size_t v = last;; v = pred[v]) {
                path.push_back(static_cast<double>(v) + 1);
                if (v == 0) break;
            }
        std::reverse(path.begin(), path.end());
        benchmark::DoNotOptimize(doubles(path, true));
    }
}

void direct_distances(benchmark::State& state) {
    const auto& s = storage_of_undirected();
    const std::size_t n = boost::num_vertices(s);
    for (auto _ : state) {
        // Column-major, so source i and node v meet at v * 100 + i: i = 2, v = 3 is element 302.
        // With 1e5 nodes this holds 1e7 doubles.
        std::vector<double> d(100 * n), dist;
        std::vector<std::size_t> pred;
        for (std::size_t i = 0; i < 100; ++i) {
            dijkstra_from(s, i, dist, pred);
            // Row i of a 100 x n result, unreached as Inf.
            for (std::size_t v = 0; v < n; ++v)
                d[v * 100 + i] = dist[v] == std::numeric_limits<double>::max() ? HUGE_VAL : dist[v];
        }
        benchmark::DoNotOptimize(doubles(d));
    }
}

// Prim from node 1: the predecessor of every node.
void direct_minspantree(benchmark::State& state) {
    const auto& s = storage_of_undirected();
    for (auto _ : state) {
        std::vector<std::size_t> pred(boost::num_vertices(s));
        boost::prim_minimum_spanning_tree(s, boost::make_iterator_property_map(pred.begin(), index_map(s)),
                                          boost::weight_map(boost::get(&EdgeProperties::weight, s)));
        std::vector<double> w;
        // The root, vertex 0 by default, and nodes it cannot reach are their own predecessor and
        // are skipped; what is collected are 1-based predecessors, not weights.
        for (std::size_t v = 0; v < pred.size(); ++v)
            if (pred[v] != v) w.push_back(static_cast<double>(pred[v]) + 1);
        benchmark::DoNotOptimize(doubles(w));
    }
}

void direct_kruskal(benchmark::State& state) {
    const auto& s = storage_of_undirected();
    for (auto _ : state) {
        std::vector<boost::graph_traits<UndirectStorage>::edge_descriptor> tree;
        // A spanning forest has fewer edges than nodes, so this does not have to grow.
        tree.reserve(boost::num_vertices(s));
        boost::kruskal_minimum_spanning_tree(s, std::back_inserter(tree),
                                             boost::weight_map(boost::get(&EdgeProperties::weight, s)));
        std::vector<double> w;
        for (const auto& e : tree) w.push_back(s[e].weight);
        benchmark::DoNotOptimize(doubles(w));
    }
}

using network_traits = boost::adjacency_list_traits<boost::vecS, boost::vecS, boost::directedS>;
using arc = network_traits::edge_descriptor;
using flow_network = boost::adjacency_list<
    boost::vecS, boost::vecS, boost::directedS,
    boost::property<boost::vertex_color_t, boost::default_color_type,
                    boost::property<boost::vertex_distance_t, long, boost::property<boost::vertex_predecessor_t, arc>>>,
    boost::property<boost::edge_capacity_t, double,
                    boost::property<boost::edge_residual_capacity_t, double, boost::property<boost::edge_reverse_t, arc>>>>;

// The residual network of a digraph: one arc pair per node pair (the edges are sorted, so
// parallel edges are neighbours and their weights are summed on the way), self-loops left out.
void build_network(const DirectStorage& s, flow_network& net) {
    net = flow_network(boost::num_vertices(s));
    auto capacity = boost::get(boost::edge_capacity, net);
    auto residual = boost::get(boost::edge_residual_capacity, net);
    auto reverse = boost::get(boost::edge_reverse, net);
    const auto& list = s.m_edges;
    // The header has no step: the inner loop takes at least the edge it starts on and stops after
    // the last parallel one. Edges 3-5 of weight 2, 3-5 of weight 4 and 3-6 of weight 1 give c = 6
    // with k = 2, then c = 1 with k = 3.
    for (std::size_t k = 0; k < list.size();) {
        const std::size_t u = list[k].m_source, v = list[k].m_target;
        double c = 0;
        for (; k < list.size() && list[k].m_source == u && list[k].m_target == v; ++k) c += list[k].get_property().weight;
        // Tested after the inner loop, so k is already past the self-loops.
        if (u == v) continue;
        const arc forward = boost::add_edge(u, v, net).first;
        // The back arc starts with no capacity and gains some as flow is pushed forward; an edge v
        // to u in the digraph gets a pair of its own. The two arcs point at each other through
        // reverse, as the max-flow call requires.
        const arc back = boost::add_edge(v, u, net).first;
        capacity[forward] = residual[forward] = c;
        capacity[back] = residual[back] = 0;
        reverse[forward] = back;
        reverse[back] = forward;
    }
}

void direct_maxflow(benchmark::State& state) {
    const auto& s = storage_of(directed());
    for (auto _ : state) {
        // The flow call uses up residual capacities, so each run starts from a new network, and
        // building it is timed.
        flow_network net;
        build_network(s, net);
        benchmark::DoNotOptimize(boost::boykov_kolmogorov_max_flow(net, 0, boost::num_vertices(s) - 1));
    }
}

void direct_maxflow_call(benchmark::State& state) {
    const auto& s = storage_of(directed());
    flow_network net;
    build_network(s, net);
    auto capacity = boost::get(boost::edge_capacity, net);
    auto residual = boost::get(boost::edge_residual_capacity, net);
    for (auto _ : state) {
        state.PauseTiming();
        // Puts back the capacity the previous run used up, with the clock stopped, so each run
        // solves the same problem.
        for (auto [e, end] = boost::edges(net); e != end; ++e) residual[*e] = capacity[*e];
        state.ResumeTiming();
        benchmark::DoNotOptimize(boost::boykov_kolmogorov_max_flow(net, 0, boost::num_vertices(s) - 1));
    }
}

void direct_toposort(benchmark::State& state) {
    const auto& s = storage_of(dag());
    for (auto _ : state) {
        std::vector<std::size_t> order;
        order.reserve(boost::num_vertices(s));
        // Boost emits a node after everything it leads to, so the list is read backwards: for the
        // single edge 0 to 1 it yields {1, 0} and ids becomes {1, 2}. A cycle would make the call
        // throw; dag() has none, as its edges run from smaller to larger numbers.
        boost::topological_sort(s, std::back_inserter(order));
        std::vector<double> ids(order.rbegin(), order.rend());
        for (double& v : ids) v += 1;
        benchmark::DoNotOptimize(doubles(ids, true));
    }
}

std::shared_ptr<const za_obj> number(double x) { return std::make_shared<za_obj>(x); }

std::shared_ptr<const za_obj> first_hundred() {
    std::vector<double> x(100);
    std::iota(x.begin(), x.end(), 1.0);
    return doubles(x, true);
}

// Written after an arrow, as in ->MS, which is why it carries no arrow of its own.
#define MS Unit(benchmark::kMillisecond)
BENCHMARK_CAPTURE(builtin, conncomp, undirected, "conncomp", list{}, 1)->MS;
BENCHMARK(direct_conncomp)->MS;
BENCHMARK_CAPTURE(builtin, bfsearch, undirected, "bfsearch", list{number(1)}, 1)->MS;
BENCHMARK(direct_bfsearch)->MS;
// Nodes 1 and 100000 are vertices 0 and last in the direct version; here two output slots are
// passed.
BENCHMARK_CAPTURE(builtin, shortestpath, undirected, "shortestpath", list{number(1), number(nodes)}, 2)->MS;
BENCHMARK(direct_shortestpath)->MS;
BENCHMARK_CAPTURE(builtin, distances, undirected, "distances", list{first_hundred()}, 1)->Iterations(3)->MS;
BENCHMARK(direct_distances)->Iterations(3)->MS;
BENCHMARK_CAPTURE(builtin, minspantree, undirected, "minspantree", list{}, 1)->MS;
BENCHMARK(direct_minspantree)->MS;
// The counterpart of direct_kruskal; the plain minspantree above is set beside Prim.
BENCHMARK_CAPTURE(builtin, minspantree_sparse, undirected, "minspantree",
                  list{std::make_shared<za_obj>("Method", ZA_CHAR), std::make_shared<za_obj>("sparse", ZA_CHAR)}, 1)
    ->MS;
BENCHMARK(direct_kruskal)->MS;
BENCHMARK_CAPTURE(builtin, maxflow, directed, "maxflow", list{number(1), number(nodes)}, 1)->MS;
BENCHMARK(direct_maxflow)->MS;
BENCHMARK(direct_maxflow_call)->MS;
BENCHMARK_CAPTURE(builtin, toposort, dag, "toposort", list{}, 1)->MS;
BENCHMARK(direct_toposort)->MS;

}  // namespace
