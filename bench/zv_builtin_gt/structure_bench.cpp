// degree of a multigraph, adjacency, laplacian and incidence of a simple graph, and subgraph, rmnode,
// reordernodes and simplify of a multigraph, of 1e6 edges over 1e5 nodes, each beside a plain
// pass over the same Boost adjacency list that gives the same result (degrees, compressed
// columns, a new adjacency list). The edits also run at a tenth and a hundredth of the size, for
// their growth. All in one run.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "adjacency_reference.hpp"

namespace {

using namespace zelv;
using bench_gt::EdgeProperties;
using bench_gt::UndirectStorage;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

std::shared_ptr<const za_obj> column(const std::vector<double>& x) {
    auto m = std::make_unique<matrix<double>>(static_cast<long>(x.size()), 1);
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

std::shared_ptr<const za_obj> call(const char* name, list in) {
    outs out(1);
    lookup_builtin_function(name)(in, out);
    return out[0];
}

// The edges of the side-by-side script over nodes nodes (a tenth of the edges): a multigraph, or
// the simple graph of its distinct pairs without self-loops.
std::shared_ptr<const za_obj> make_graph(long edges, bool simple) {
    // 10000 edges give 1000 nodes, and k = 0 then joins 14 and 8. At least 10 edges are needed, or
    // the remainder would be taken by 0.
    const long nodes = edges / 10;
    std::vector<double> s(edges), t(edges), w(edges);
    for (long k = 0; k < edges; ++k) {
        s[k] = static_cast<double>((k * 7919 + 13) % 999983 % nodes + 1);
        t[k] = static_cast<double>((k * 104729 + 7) % 1000003 % nodes + 1);
        w[k] = static_cast<double>(k % 97 + 1);
    }
    auto g = call("graph", {column(s), column(t), column(w), std::make_shared<za_obj>(static_cast<double>(nodes))});
    return simple ? call("simplify", {g}) : g;
}

// Makes a graph once per size and kind and keeps it, so benchmarks of the same input share it. The
// kept value also holds its address steady, which adjacency_of relies on to find its list again.
const std::shared_ptr<const za_obj>& graph_of(long edges, bool simple) {
    static std::map<std::pair<long, bool>, std::shared_ptr<const za_obj>> made;
    auto& g = made[{edges, simple}];
    if (!g) g = make_graph(edges, simple);
    return g;
}

const UndirectStorage& storage_of(const std::shared_ptr<const za_obj>& g) {
    return bench_gt::adjacency_of<UndirectStorage>(g);
}

// The benchmark's argument is the number of edges. Graph, arguments and function are fetched
// before the loop, so only the call and the release of its result are timed.
void builtin(benchmark::State& state, const char* name, bool simple, list extra) {
    const auto& g = graph_of(state.range(0), simple);
    list in{g};
    in.insert(in.end(), extra.begin(), extra.end());
    const BuiltinFunction f = lookup_builtin_function(name);
    for (auto _ : state) {
        outs out(1);
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}

void direct_degree(benchmark::State& state) {
    const UndirectStorage& s = storage_of(graph_of(state.range(0), false));
    for (auto _ : state) {
        const std::size_t n = boost::num_vertices(s);
        std::vector<double> d(n);
        // add_edge enters an undirected edge in the lists of both ends, so a self-loop adds 2 to
        // its node's degree.
        for (std::size_t v = 0; v < n; ++v) d[v] = static_cast<double>(boost::out_degree(v, s));
        benchmark::DoNotOptimize(d.data());
    }
}

// Compressed columns of the symmetric matrix: one counting pass, one filling pass over the edges.
void direct_adjacency(benchmark::State& state) {
    const UndirectStorage& s = storage_of(graph_of(state.range(0), true));
    for (auto _ : state) {
        const std::size_t n = boost::num_vertices(s);
        // Counts go one slot up so that the running sum turns them into column starts: for edges
        // 0-1 and 0-2 on three nodes, {0, 2, 1, 1} becomes {0, 2, 3, 4}, and the last value is the
        // number of entries. A simple graph is needed, since a self-loop would enter the same row
        // twice.
        std::vector<long> jc(n + 1, 0);
        for (auto [e, end] = boost::edges(s); e != end; ++e) {
            ++jc[boost::target(*e, s) + 1];
            ++jc[boost::source(*e, s) + 1];
        }
        std::partial_sum(jc.begin(), jc.end(), jc.begin());
        std::vector<long> ir(static_cast<std::size_t>(jc[n])), at(jc.begin(), jc.end() - 1);
        std::vector<double> pr(ir.size());
        // The edges come sorted with the smaller end first, so each column gets its lower rows
        // first and needs no sort: edges 0-1 and 0-2 make ir {1, 2, 0, 0}. The position moves on
        // with the write to pr, so ir has to be written before it.
        for (auto [e, end] = boost::edges(s); e != end; ++e) {
            const auto u = boost::source(*e, s), v = boost::target(*e, s);
            const double w = s[*e].weight;
            ir[static_cast<std::size_t>(at[v])] = static_cast<long>(u);
            pr[static_cast<std::size_t>(at[v]++)] = w;
            ir[static_cast<std::size_t>(at[u])] = static_cast<long>(v);
            pr[static_cast<std::size_t>(at[u]++)] = w;
        }
        benchmark::DoNotOptimize(pr.data());
    }
}

// The same, with the degrees on the diagonal and -1 elsewhere: column j's rows below j, then j,
// then its rows above j.
void direct_laplacian(benchmark::State& state) {
    const UndirectStorage& s = storage_of(graph_of(state.range(0), true));
    for (auto _ : state) {
        const std::size_t n = boost::num_vertices(s);
        std::vector<long> jc(n + 1, 0), below(n, 0);
        // Counts j's neighbours with smaller numbers, as the target is the larger end.
        for (auto [e, end] = boost::edges(s); e != end; ++e) ++below[boost::target(*e, s)];
        std::vector<long> low(n), high(n);
        long at = 0;
        // Room for two entries per edge and a full diagonal; nodes without edges get no diagonal
        // entry, so the end may stay unused and jc[n] holds the true count.
        std::vector<long> ir(2 * boost::num_edges(s) + n);
        std::vector<double> pr(ir.size());
        // Lays out each column and sets its diagonal before the other rows are filled in. For
        // edges 0-1 and 0-2 the columns start at 0, 3 and 5 and end at 7: column 1 has room for
        // row 0 at 3, its diagonal at 4, and nothing after that.
        for (std::size_t j = 0; j < n; ++j) {
            jc[j] = at;
            low[j] = at;
            at += below[j];
            const auto d = static_cast<long>(boost::out_degree(j, s));
            if (d > 0) {
                ir[static_cast<std::size_t>(at)] = static_cast<long>(j);
                pr[static_cast<std::size_t>(at++)] = static_cast<double>(d);
            }
            high[j] = at;
            at += d - below[j];
        }
        jc[n] = at;
        // Edge u-v puts row u in the first part of column v and row v in the last part of column
        // u; sorted edges keep both parts ascending.
        for (auto [e, end] = boost::edges(s); e != end; ++e) {
            const auto u = boost::source(*e, s), v = boost::target(*e, s);
            ir[static_cast<std::size_t>(low[v])] = static_cast<long>(u);
            pr[static_cast<std::size_t>(low[v]++)] = -1;
            ir[static_cast<std::size_t>(high[u])] = static_cast<long>(v);
            pr[static_cast<std::size_t>(high[u]++)] = -1;
        }
        benchmark::DoNotOptimize(pr.data());
    }
}

void direct_incidence(benchmark::State& state) {
    const UndirectStorage& s = storage_of(graph_of(state.range(0), true));
    for (auto _ : state) {
        const std::size_t m = boost::num_edges(s);
        std::vector<long> ir(2 * m);
        std::vector<double> pr(2 * m);
        std::size_t k = 0;
        // Each edge is a column of exactly two entries, so no column starts are needed: edge
        // number 3 sits in slots 6 and 7, -1 at its source and 1 at its target.
        for (auto [e, end] = boost::edges(s); e != end; ++e, k += 2) {
            ir[k] = static_cast<long>(boost::source(*e, s));
            ir[k + 1] = static_cast<long>(boost::target(*e, s));
            pr[k] = -1;
            pr[k + 1] = 1;
        }
        benchmark::DoNotOptimize(pr.data());
    }
}

// A new adjacency list of the kept nodes (keep[v] >= 0: its new number) and of the edges between
// them, in the old edge order, smaller end first.
std::shared_ptr<UndirectStorage> direct_copy(const UndirectStorage& s, const std::vector<long>& keep, long kept) {
    auto h = std::make_shared<UndirectStorage>(static_cast<std::size_t>(kept));
    for (std::size_t v = 0; v < keep.size(); ++v)
        if (keep[v] >= 0) (*h)[static_cast<std::size_t>(keep[v])] = s[v];
    h->m_edges.reserve(boost::num_edges(s));
    long index = 0;
    for (auto [e, end] = boost::edges(s); e != end; ++e) {
        const long u = keep[boost::source(*e, s)], v = keep[boost::target(*e, s)];
        // An edge survives only with both ends kept, and survivors are numbered without gaps. With
        // keep = {-1, 0, 1}, edge 0-1 is dropped and edge 1-2 becomes 0-1 with index 0.
        if (u < 0 || v < 0) continue;
        EdgeProperties p = s[*e];
        p.index = index++;
        boost::add_edge(static_cast<std::size_t>(std::min(u, v)), static_cast<std::size_t>(std::max(u, v)), p, *h);
    }
    return h;
}

void direct_subgraph(benchmark::State& state) {
    const UndirectStorage& s = storage_of(graph_of(state.range(0), false));
    const long n = static_cast<long>(boost::num_vertices(s));
    for (auto _ : state) {
        std::vector<long> keep(static_cast<std::size_t>(n), -1);
        // Keeps the first half under its old numbers; the rest stays at -1. The builtin is given
        // the same nodes as 1 to n / 2.
        std::iota(keep.begin(), keep.begin() + n / 2, 0L);
        benchmark::DoNotOptimize(direct_copy(s, keep, n / 2));
    }
}

void direct_rmnode(benchmark::State& state) {
    const UndirectStorage& s = storage_of(graph_of(state.range(0), false));
    const long n = static_cast<long>(boost::num_vertices(s));
    for (auto _ : state) {
        std::vector<long> keep(static_cast<std::size_t>(n), -1);
        // Drops the first hundredth and moves the others down: with n = 100000, nodes 0 to 999 go
        // and node 1000 becomes 0.
        std::iota(keep.begin() + n / 100, keep.end(), 0L);
        benchmark::DoNotOptimize(direct_copy(s, keep, n - n / 100));
    }
}

// The renumbered edges sorted stably by their ends, then added one by one.
void direct_reorder(benchmark::State& state) {
    const UndirectStorage& s = storage_of(graph_of(state.range(0), false));
    const long n = static_cast<long>(boost::num_vertices(s));
    for (auto _ : state) {
        std::vector<long> to(static_cast<std::size_t>(n));
        // Maps old numbers to new: place p is taken by old node p * 7919 % n, so with n = 100000
        // to[7919] is 1. 7919 is prime and does not divide n, so every node gets exactly one
        // place. permutation gives the builtin the same order.
        for (long p = 0; p < n; ++p) to[static_cast<std::size_t>(p * 7919 % n)] = p;
        std::vector<std::pair<long, long>> ends;
        std::vector<const EdgeProperties*> props;
        for (auto [e, end] = boost::edges(s); e != end; ++e) {
            const long u = to[boost::source(*e, s)], v = to[boost::target(*e, s)];
            ends.emplace_back(std::min(u, v), std::max(u, v));
            // Points into s, which is not changed here, so the pointers stay good until the copies
            // are made below.
            props.push_back(&s[*e]);
        }
        std::vector<long> order(ends.size());
        std::iota(order.begin(), order.end(), 0L);
        std::stable_sort(order.begin(), order.end(), [&](long x, long y) { return ends[x] < ends[y]; });
        auto h = std::make_shared<UndirectStorage>(static_cast<std::size_t>(n));
        for (long p = 0; p < n; ++p) (*h)[static_cast<std::size_t>(to[static_cast<std::size_t>(p)])] = s[static_cast<std::size_t>(p)];
        h->m_edges.reserve(ends.size());
        long index = 0;
        for (long k : order) {
            EdgeProperties p = *props[static_cast<std::size_t>(k)];
            p.index = index++;
            boost::add_edge(static_cast<std::size_t>(ends[k].first), static_cast<std::size_t>(ends[k].second), p, *h);
        }
        benchmark::DoNotOptimize(h);
    }
}

// The first of each run of equal ends (the edges are sorted), self-loops left out.
void direct_simplify(benchmark::State& state) {
    const UndirectStorage& s = storage_of(graph_of(state.range(0), false));
    for (auto _ : state) {
        auto h = std::make_shared<UndirectStorage>(boost::num_vertices(s));
        for (std::size_t v = 0; v < boost::num_vertices(s); ++v) (*h)[v] = s[v];
        long index = 0;
        // No vertex has this number, so the first edge cannot pass for a repeat.
        std::size_t pu = ~std::size_t{0}, pv = 0;
        for (auto [e, end] = boost::edges(s); e != end; ++e) {
            const auto u = boost::source(*e, s), v = boost::target(*e, s);
            // Comparing with the last kept edge is enough because equal ends are neighbours. Of
            // 2-5, 2-5, 3-3 and 3-4, the first and last are kept, with index 0 and 1.
            if (u == v || (u == pu && v == pv)) continue;
            pu = u;
            pv = v;
            EdgeProperties p = s[*e];
            p.index = index++;
            boost::add_edge(u, v, p, *h);
        }
        benchmark::DoNotOptimize(h);
    }
}

// A row of 1 to last: 5 gives 1, 2, 3, 4, 5, and 0 an empty row.
std::shared_ptr<const za_obj> range_of(double last) {
    std::vector<double> x(static_cast<std::size_t>(last));
    std::iota(x.begin(), x.end(), 1.0);
    auto m = std::make_unique<matrix<double>>(1L, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

// The order given to reordernodes, 1-based: with n = 1000 it starts 1, 920, 839. n must not be a
// multiple of 7919, or numbers would repeat.
std::shared_ptr<const za_obj> permutation(long n) {
    std::vector<double> p(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) p[static_cast<std::size_t>(k)] = static_cast<double>(k * 7919 % n + 1);
    auto m = std::make_unique<matrix<double>>(1L, n);
    std::copy(p.begin(), p.end(), m->data());
    return std::make_shared<const za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

constexpr long big = 1000000;

// Adds the arguments the named edit needs and leaves the timing to builtin. For 10000 edges there
// are 1000 nodes, so subgraph gets 1 to 500 and rmnode 1 to 10; simplify falls through with none.
void edit(benchmark::State& state, const char* name) {
    const long m = state.range(0), n = m / 10;
    list extra;
    if (std::string(name) == "subgraph") extra = {range_of(static_cast<double>(n / 2))};
    else if (std::string(name) == "rmnode") extra = {range_of(static_cast<double>(n / 100))};
    else if (std::string(name) == "reordernodes") extra = {permutation(n)};
    builtin(state, name, false, extra);
}

#define MS Unit(benchmark::kMillisecond)
BENCHMARK_CAPTURE(builtin, degree, "degree", false, list{})->Arg(big)->MS;
BENCHMARK(direct_degree)->Arg(big)->MS;
BENCHMARK_CAPTURE(builtin, adjacency, "adjacency", true, list{})->Arg(big)->MS;
BENCHMARK_CAPTURE(builtin, adjacency_weighted, "adjacency", true, list{std::make_shared<za_obj>("weighted", ZA_CHAR)})->Arg(big)->MS;
BENCHMARK(direct_adjacency)->Arg(big)->MS;
BENCHMARK_CAPTURE(builtin, laplacian, "laplacian", true, list{})->Arg(big)->MS;
BENCHMARK(direct_laplacian)->Arg(big)->MS;
BENCHMARK_CAPTURE(builtin, incidence, "incidence", true, list{})->Arg(big)->MS;
BENCHMARK(direct_incidence)->Arg(big)->MS;
// The builtin runs at 10000, 100000 and 1000000 edges, the direct version only at the largest.
BENCHMARK_CAPTURE(edit, subgraph, "subgraph")->Arg(big / 100)->Arg(big / 10)->Arg(big)->MS;
BENCHMARK(direct_subgraph)->Arg(big)->MS;
BENCHMARK_CAPTURE(edit, rmnode, "rmnode")->Arg(big / 100)->Arg(big / 10)->Arg(big)->MS;
BENCHMARK(direct_rmnode)->Arg(big)->MS;
BENCHMARK_CAPTURE(edit, reordernodes, "reordernodes")->Arg(big / 100)->Arg(big / 10)->Arg(big)->MS;
BENCHMARK(direct_reorder)->Arg(big)->MS;
BENCHMARK_CAPTURE(edit, simplify, "simplify")->Arg(big / 100)->Arg(big / 10)->Arg(big)->MS;
BENCHMARK(direct_simplify)->Arg(big)->MS;

}  // namespace
