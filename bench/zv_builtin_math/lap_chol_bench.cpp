// Sparse Cholesky of the 5-point Laplacian of a 1000 x 1000 grid and the 7-point Laplacian of a
// 50^3 grid, in the settings of [R,f,P] = chol(S) (default ordering, supernodal, final packed
// simplicial L L'), beside the same collection's supernodal Cholesky in the same process.
// Counters: lnz (the predicted nnz(L)), entries (the stored entries of the factor, explicit zeros
// of the relaxed supernodes included), peak_mb (the peak of the counted memory during the
// factorization, in MB; ours sums the peaks of the value and the index arrays) and rss_mb (the
// growth of the process's resident peak during the factorization, in MB). The peer runs with
// its factor left supernodal and, as chol needs it, converted to packed simplicial L L'.
#include <benchmark/benchmark.h>

#include <cholmod.h>

#include <fstream>
#include <string>

#include "linear_algebra_package/lap_chol.hpp"
#include "linear_algebra_package/lap_sparse_ops.hpp"

using namespace zelv::LAP;

namespace {

// Resident kB: the peak since the last reset (VmHWM) or now (VmRSS).
double resident_kb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(line.find(':') + 1));
    return 0;
}

// Starts a resident peak measure; returns the resident size it starts from.
double resident_start()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    return resident_kb("VmRSS:");
}

// Upper triangle of the Laplacian of a k^d grid, rows ascending, values 2d on the diagonal.
void laplacian_upper(long k, int d, std::vector<long>& p, std::vector<long>& i, std::vector<double>& x)
{
    const long n = d == 2 ? k * k : k * k * k;
    const long strides[3] = {1, k, k * k};
    p.assign(1, 0);
    i.clear();
    x.clear();
    for (long v = 0; v < n; ++v) {
        const long coord[3] = {v % k, (v / k) % k, v / (k * k)};
        for (int a = d - 1; a >= 0; --a)
            if (coord[a] > 0) {
                i.push_back(v - strides[a]);
                x.push_back(-1);
            }
        i.push_back(v);
        x.push_back(2.0 * d);
        p.push_back(static_cast<long>(i.size()));
    }
}

struct grid_data {
    long n;
    std::vector<long> p, i;
    std::vector<double> x;
};

const grid_data& grid(int which)
{
    static grid_data g[2];
    grid_data& G = g[which];
    if (G.p.empty()) {
        laplacian_upper(which == 0 ? 1000 : 50, which == 0 ? 2 : 3, G.p, G.i, G.x);
        G.n = static_cast<long>(G.p.size()) - 1;
    }
    return G;
}

void chol_settings(lap_common<double>& c)
{
    c.final_as_is = 0;
    c.final_supernodal = 0;
    c.final_ll = 1;
    c.final_packed = 1;
    c.final_monotonic = 1;
    c.supernodal_mode = 2;
}

void BM_analyze(benchmark::State& state)
{
    const grid_data& G = grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lap_common<double> c;
        chol_settings(c);
        lap_sparse<double> A;
        lap_make_sparse(c, A, G.p.data(), G.i.data(), G.x.data(), static_cast<const double*>(nullptr), G.n, G.n, G.i.size(), 1, 1, 1, 1);
        SparseFactor<double>* L = lap_chol_analyze(c, &A);
        state.counters["lnz"] = c.lnz;
        lap_free_factor(c, *L);
        delete L;
        lap_free_sparse(c, A);
    }
}

void BM_factorize(benchmark::State& state)
{
    const grid_data& G = grid(static_cast<int>(state.range(0)));
    lap_common<double> c;
    chol_settings(c);
    lap_sparse<double> A;
    lap_make_sparse(c, A, G.p.data(), G.i.data(), G.x.data(), static_cast<const double*>(nullptr), G.n, G.n, G.i.size(), 1, 1, 1, 1);
    const double shift[2] = {0, 0};
    double nnz = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SparseFactor<double>* L = lap_chol_analyze(c, &A);
        c.memory_peak = c.memory_in_use;
        c.index_memory.peak = c.index_memory.in_use;
        const std::uint64_t base = c.memory_in_use + c.index_memory.in_use;
        const double rss = resident_start();
        state.ResumeTiming();
        lap_chol_factorize(c, &A, shift, L);
        state.PauseTiming();
        state.counters["rss_mb"] = (resident_kb("VmHWM:") - rss) / 1e3;
        nnz = c.lnz;
        state.counters["entries"] = static_cast<double>(L->col_start[L->dim]);
        state.counters["peak_mb"] = static_cast<double>(c.memory_peak + c.index_memory.peak - base) / 1e6;
        lap_free_factor(c, *L);
        delete L;
        state.ResumeTiming();
    }
    state.counters["lnz"] = nnz;
    lap_free_sparse(c, A);
}

struct oracle {
    cholmod_common cm;
    oracle() { cholmod_l_start(&cm); }
    ~oracle() { cholmod_l_finish(&cm); }
};

cholmod_sparse* oracle_matrix(oracle& o, const grid_data& G)
{
    cholmod_sparse* S = cholmod_l_allocate_sparse(G.n, G.n, G.i.size(), 1, 1, 1, CHOLMOD_REAL, &o.cm);
    std::copy(G.p.begin(), G.p.end(), static_cast<SuiteSparse_long*>(S->p));
    std::copy(G.i.begin(), G.i.end(), static_cast<SuiteSparse_long*>(S->i));
    std::copy(G.x.begin(), G.x.end(), static_cast<double*>(S->x));
    return S;
}

// range(1) 1: the oracle orders by AMD alone (the strategy ours has), 0: by its own default.
void oracle_settings(oracle& o, const benchmark::State& state)
{
    o.cm.supernodal = CHOLMOD_SUPERNODAL;
    if (state.range(1)) {
        o.cm.nmethods = 1;
        o.cm.method[0].ordering = CHOLMOD_AMD;
        o.cm.postorder = 1;
    }
}

void BM_oracle_analyze(benchmark::State& state)
{
    const grid_data& G = grid(static_cast<int>(state.range(0)));
    oracle o;
    oracle_settings(o, state);
    cholmod_sparse* S = oracle_matrix(o, G);
    for (auto _ : state) {
        cholmod_factor* L = cholmod_l_analyze(S, &o.cm);
        state.counters["lnz"] = o.cm.lnz;
        cholmod_l_free_factor(&L, &o.cm);
    }
    cholmod_l_free_sparse(&S, &o.cm);
}

void BM_oracle_factorize(benchmark::State& state)
{
    const grid_data& G = grid(static_cast<int>(state.range(0)));
    oracle o;
    oracle_settings(o, state);
    cholmod_sparse* S = oracle_matrix(o, G);
    double nnz = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cholmod_factor* L = cholmod_l_analyze(S, &o.cm);
        const double base = static_cast<double>(o.cm.memory_inuse);
        o.cm.memory_usage = o.cm.memory_inuse;
        const double rss = resident_start();
        state.ResumeTiming();
        cholmod_l_factorize(S, L, &o.cm);
        if (state.range(2)) cholmod_l_change_factor(CHOLMOD_REAL, 1, 0, 1, 1, L, &o.cm);
        state.PauseTiming();
        state.counters["rss_mb"] = (resident_kb("VmHWM:") - rss) / 1e3;
        nnz = o.cm.lnz;
        state.counters["entries"] = static_cast<double>(L->xsize);
        state.counters["peak_mb"] = (static_cast<double>(o.cm.memory_usage) - base) / 1e6;
        cholmod_l_free_factor(&L, &o.cm);
        state.ResumeTiming();
    }
    state.counters["lnz"] = nnz;
    cholmod_l_free_sparse(&S, &o.cm);
}

}  // namespace

BENCHMARK(BM_analyze)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_oracle_analyze)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_factorize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
// range(2) 1: the peer's factor converted to packed simplicial L L' as well.
BENCHMARK(BM_oracle_factorize)
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 1})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
