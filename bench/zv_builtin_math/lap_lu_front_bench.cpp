// The Schur update of a 2000 x 2000 front with 32 pending pivots beside a direct dgemm of the
// same shape (the update is that product after a 2000 x 32 triangular solve). Counter: GFLOP/s
// of the 2 m n p product.
#include <benchmark/benchmark.h>

#include <cblas.h>

#include <vector>

#include "linear_algebra_package/lap_lu_front.hpp"

namespace {

constexpr long m = 2000, n = 2000, p = 32;

void BM_schur_update(benchmark::State& state)
{
    using namespace zelv::LAP;
    lap_common<double> c;
    std::vector<double> block(static_cast<std::size_t>((m + p) * (n + p)), 0.001);
    LuWork<double> W;
    W.block_size = p;
    W.front_pivot_count = p;
    W.front_row_count = m;
    W.front_col_count = n;
    W.front_row_capacity = m;
    W.front_col_capacity = n;
    W.lu_block = block.data();
    W.l_block = W.lu_block + p * p;
    W.u_block = W.l_block + m * p;
    W.contrib_block = W.u_block + p * n;
    for (auto _ : state) {
        if (!LAP_LU_schur_update(c, W)) state.SkipWithError("update failed");
        benchmark::DoNotOptimize(W.contrib_block[0]);
    }
    state.counters["GFLOPs"] = benchmark::Counter(2.0 * m * n * p * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_schur_update)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_peer_dgemm(benchmark::State& state)
{
    std::vector<double> a(static_cast<std::size_t>(m * p), 0.001), b(static_cast<std::size_t>(n * p), 0.001),
        cc(static_cast<std::size_t>(m * n), 0.001);
    for (auto _ : state) {
        cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, m, n, p, -1.0, a.data(), m, b.data(), n, 1.0, cc.data(), m);
        benchmark::DoNotOptimize(cc[0]);
    }
    state.counters["GFLOPs"] = benchmark::Counter(2.0 * m * n * p * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_peer_dgemm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
