// graph(s,t,w) and digraph(s,t,w) of 1e6 edges over 1e5 nodes, beside the same adjacency list
// built directly: the edges sorted stably by their ends and added one by one with their index
// and weight, the nodes named as the builtins name them. Also findnode of 1e4 and 1e5 names, for
// the cost per name. All in one run.
#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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

// The edges of the side-by-side script: two congruential sequences of coprime periods, 0-based.
struct edge_lists {
    std::vector<long> s, t;
    std::vector<double> w;
    edge_lists() : s(edges), t(edges), w(edges) {
        for (long k = 0; k < edges; ++k) {
            // k = 0 gives 13 to 7 with weight 1. The products reach about 1e11, so long must have
            // 64 bits.
            s[k] = (k * 7919 + 13) % 999983 % nodes;
            t[k] = (k * 104729 + 7) % 1000003 % nodes;
            w[k] = static_cast<double>(k % 97 + 1);
        }
    }
};
const edge_lists& data() {
    // Made on first use, which both construction benchmarks reach before their timed loops.
    static const edge_lists d;
    return d;
}

std::shared_ptr<const za_obj> column(const std::vector<double>& x) {
    auto m = std::make_unique<matrix<double>>(static_cast<long>(x.size()), 1);
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

// Shifts the 0-based ends to the 1-based node numbers the builtins take: 13 becomes 14.
std::shared_ptr<const za_obj> ids(const std::vector<long>& x) {
    std::vector<double> d(x.size());
    for (std::size_t k = 0; k < x.size(); ++k) d[k] = static_cast<double>(x[k] + 1);
    return column(d);
}

void builtin(benchmark::State& state, const char* name) {
    const BuiltinFunction f = lookup_builtin_function(name);
    list in{ids(data().s), ids(data().t), column(data().w)};
    for (auto _ : state) {
        outs out(1);
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}

// Builds the list from raw vectors in four steps: orient, sort, name the nodes, add the edges. An
// undirected edge is first turned so that its smaller end leads, which puts 13-7 and 7-13 among
// the same parallel edges; a directed one keeps its ends.
template <class Storage>
void direct(benchmark::State& state) {
    const auto& d = data();
    constexpr bool undirected = std::is_same_v<Storage, UndirectStorage>;
    for (auto _ : state) {
        std::vector<long> a(edges), b(edges), order(edges);
        for (long k = 0; k < edges; ++k) {
            a[k] = undirected ? std::min(d.s[k], d.t[k]) : d.s[k];
            b[k] = undirected ? std::max(d.s[k], d.t[k]) : d.t[k];
        }
        std::iota(order.begin(), order.end(), 0L);
        // Sorts positions, not edges, so that ends and weights stay in place. Stability keeps
        // parallel edges in input order, and so settles which weight gets which index.
        std::stable_sort(order.begin(), order.end(),
                         [&](long x, long y) { return a[x] != a[y] ? a[x] < a[y] : b[x] < b[y]; });
        auto g = std::make_shared<Storage>(nodes);
        for (long v = 0; v < nodes; ++v) (*g)[static_cast<std::size_t>(v)].name = std::to_string(v + 1);
        g->m_edges.reserve(edges);
        for (long i = 0; i < edges; ++i) {
            // i is the place after sorting and becomes the index; k is the place in the input,
            // where the weight is read.
            const long k = order[i];
            EdgeProperties p;
            p.index = i;
            p.weight = d.w[k];
            boost::add_edge(static_cast<std::size_t>(a[k]), static_cast<std::size_t>(b[k]), p, *g);
        }
        benchmark::DoNotOptimize(g);
    }
}

// Looks up all n names of a graph in one findnode call. The second list is the first turned by
// one, so the edges form a ring from n1 to n2 and on, back to n1, and a graph of n names needs
// only n edges.
void names_lookup(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<std::string> names(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) names[k] = "n" + std::to_string(k + 1);
    auto s = std::make_shared<const za_obj>(names, n, 1);
    std::vector<std::string> shifted(names.begin() + 1, names.end());
    shifted.push_back(names[0]);
    auto t = std::make_shared<const za_obj>(shifted, n, 1);
    outs g(1);
    list in{s, t};
    lookup_builtin_function("graph")(in, g);
    const BuiltinFunction findnode = lookup_builtin_function("findnode");
    list query{g[0], s};
    for (auto _ : state) {
        outs out(1);
        findnode(query, out);
        benchmark::DoNotOptimize(out[0]);
    }
    // Counts names rather than calls, so 10000 and 100000 names can be compared by items per
    // second.
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK_CAPTURE(builtin, graph, "graph")->Unit(benchmark::kMillisecond);
BENCHMARK(direct<UndirectStorage>)->Name("direct/undirected")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(builtin, digraph, "digraph")->Unit(benchmark::kMillisecond);
BENCHMARK(direct<DirectStorage>)->Name("direct/directed")->Unit(benchmark::kMillisecond);
BENCHMARK(names_lookup)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
