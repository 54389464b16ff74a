// vecnorm of a 2000 x 2000 double along dimensions 1 and 2 through the registered builtin against
// a direct cblas_dnrm2 loop over the same vectors (stride 1 for columns, 2000 for rows); and the
// threshold rows: k x k along dimension 1 or 2 with the vectors on one thread or shared.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <cblas.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;

namespace {

using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

constexpr long n = 2000;

// The parameter hides the namespace constant, hence ::n in the default. Starting at sin(1) avoids
// a leading zero, and the values stay within [-1, 1]. The raw matrix pointer is handed to the
// za_obj.
std::shared_ptr<const za_obj> square(long n = ::n) {
    auto* m = new matrix<double>(n, n);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = std::sin(static_cast<double>(i + 1));
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// The operands are the matrix, the norm order 2 and the dimension, which comes from range(0). The
// order must stay 2 for the comparison with cblas_dnrm2 to hold.
void BM_vecnorm_builtin(benchmark::State& state) {
    std::vector<std::shared_ptr<const za_obj>> in{square(), std::make_shared<const za_obj>(2.0),
                                                   std::make_shared<const za_obj>(static_cast<double>(state.range(0)))};
    const BuiltinFunction vecnorm = lookup_builtin_function("vecnorm");
    for (auto _ : state) {
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        vecnorm(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
    // Either dimension reads all 4000000 elements, so the item rates of columns, rows and the
    // direct loop compare directly.
    state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_vecnorm_direct_dnrm2(benchmark::State& state) {
    const auto a = square();
    // x points into the matrix held by a, so a must stay alive through the loop.
    const double* x = a->payload<matrix<double>>().data();
    const bool rows = state.range(0) == 2;
    // The result buffer is allocated once here, whereas the builtin's timing includes a new output
    // object on each pass.
    std::vector<double> r(n);
    for (auto _ : state) {
        // For k = 3 the row case reads x[3], x[2003], x[4003] and so on, while the column case
        // reads x[6000] to x[7999] in one run.
        for (long k = 0; k < n; ++k) r[k] = rows ? cblas_dnrm2(n, x + k, n) : cblas_dnrm2(n, x + k * n, 1);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

// range(0) is k, range(1) the dimension.
void vecnorm_in_mode(benchmark::State& state, elementwise_execution mode) {
    const long k = state.range(0);
    std::vector<std::shared_ptr<const za_obj>> in{square(k), std::make_shared<const za_obj>(2.0),
                                                   std::make_shared<const za_obj>(static_cast<double>(state.range(1)))};
    const BuiltinFunction vecnorm = lookup_builtin_function("vecnorm");
    // The mode must be in force while vecnorm runs, so the scope is opened before the loop and
    // lasts to the end of the function.
    elementwise_execution_scope scope(mode);
    for (auto _ : state) {
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        vecnorm(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
    state.SetItemsProcessed(state.iterations() * k * k);
}
void BM_threshold_serial(benchmark::State& s) { vecnorm_in_mode(s, elementwise_execution::serial); }
void BM_threshold_parallel(benchmark::State& s) { vecnorm_in_mode(s, elementwise_execution::parallel); }

// Gives each benchmark sixteen rows, and the order in Args must match the range(0) and range(1)
// that vecnorm_in_mode reads. From 128 on, k grows by about the square root of two, so the element
// count roughly doubles per step: 16384, 32761, 65536.
void threshold_rows(benchmark::internal::Benchmark* b) {
    for (long dim : {1, 2})
        for (long k : {64, 128, 181, 256, 362, 512, 724, 1024}) b->Args({k, dim});
}

}  // namespace

BENCHMARK(BM_threshold_serial)->Apply(threshold_rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_threshold_parallel)->Apply(threshold_rows)->Unit(benchmark::kMicrosecond);
// Here the argument is the dimension and not a size; the matrix is 2000 x 2000 in both rows.
BENCHMARK(BM_vecnorm_builtin)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vecnorm_direct_dnrm2)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
