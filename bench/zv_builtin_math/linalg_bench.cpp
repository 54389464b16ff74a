// The matrix product and the dense solve through their builtins against direct CBLAS and LAPACKE
// calls on the same matrices. The ratio direct/builtin of the product must stay at least 0.95.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <cblas.h>
#include <lapacke.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;

namespace {

std::shared_ptr<const za_obj> filled(long rows, long cols, double seed) {
    auto* m = new matrix<double>(rows, cols);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = std::sin(seed + static_cast<double>(i));
    // A strong diagonal keeps the solve well conditioned.
    if (rows == cols)
        for (long i = 0; i < rows; ++i) (*m)(i, i) += static_cast<double>(rows);
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

void BM_mtimes_builtin(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<std::shared_ptr<const za_obj>> in{filled(n, n, 1), filled(n, n, 2)};
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    const BuiltinFunction mtimes = lookup_builtin_function("mtimes");
    for (auto _ : state) {
        mtimes(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * n * n * n);
}

// Each product into a fresh output value: the cost of a new result block (page faults on first
// touch, unmapping the previous one) included.
void BM_mtimes_builtin_fresh_output(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<std::shared_ptr<const za_obj>> in{filled(n, n, 1), filled(n, n, 2)};
    const BuiltinFunction mtimes = lookup_builtin_function("mtimes");
    for (auto _ : state) {
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        mtimes(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * n * n * n);
}

void BM_mtimes_direct_dgemm(benchmark::State& state) {
    const long n = state.range(0);
    const auto a = filled(n, n, 1), b = filled(n, n, 2);
    std::vector<double> c(static_cast<std::size_t>(n * n));
    const int k = static_cast<int>(n);
    for (auto _ : state) {
        cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, k, k, k, 1.0, a->payload<matrix<double>>().data(), k,
                    b->payload<matrix<double>>().data(), k, 0.0, c.data(), k);
        benchmark::DoNotOptimize(c.data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * n * n * n);
}

void BM_mldivide_builtin(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<std::shared_ptr<const za_obj>> in{filled(n, n, 3), filled(n, 1, 4)};
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    const BuiltinFunction mldivide = lookup_builtin_function("mldivide");
    for (auto _ : state) {
        mldivide(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
}

// dgesv overwrites its operands, so each run starts from fresh copies, as the builtin's does.
void BM_mldivide_direct_dgesv(benchmark::State& state) {
    const long n = state.range(0);
    const auto a = filled(n, n, 3), b = filled(n, 1, 4);
    std::vector<double> lu(static_cast<std::size_t>(n * n)), x(static_cast<std::size_t>(n));
    std::vector<int> pivots(static_cast<std::size_t>(n));
    const int k = static_cast<int>(n);
    for (auto _ : state) {
        std::memcpy(lu.data(), a->payload<matrix<double>>().data(), lu.size() * sizeof(double));
        std::memcpy(x.data(), b->payload<matrix<double>>().data(), x.size() * sizeof(double));
        LAPACKE_dgesv(LAPACK_COL_MAJOR, k, 1, lu.data(), k, pivots.data(), x.data(), k);
        benchmark::DoNotOptimize(x.data());
    }
}

}  // namespace

BENCHMARK(BM_mtimes_builtin)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_mtimes_builtin_fresh_output)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_mtimes_direct_dgemm)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_mldivide_builtin)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_mldivide_direct_dgesv)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
