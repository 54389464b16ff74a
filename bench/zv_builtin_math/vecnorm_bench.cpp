// vecnorm of a 2000 x 2000 double along dimensions 1 and 2 through the registered builtin against
// a direct cblas_dnrm2 loop over the same vectors (stride 1 for columns, 2000 for rows).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <cblas.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;

namespace {

constexpr long n = 2000;

std::shared_ptr<const za_obj> square() {
    auto* m = new matrix<double>(n, n);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = std::sin(static_cast<double>(i + 1));
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

void BM_vecnorm_builtin(benchmark::State& state) {
    std::vector<std::shared_ptr<const za_obj>> in{square(), std::make_shared<const za_obj>(2.0),
                                                   std::make_shared<const za_obj>(static_cast<double>(state.range(0)))};
    const BuiltinFunction vecnorm = lookup_builtin_function("vecnorm");
    for (auto _ : state) {
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        vecnorm(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_vecnorm_direct_dnrm2(benchmark::State& state) {
    const auto a = square();
    const double* x = a->payload<matrix<double>>().data();
    const bool rows = state.range(0) == 2;
    std::vector<double> r(n);
    for (auto _ : state) {
        for (long k = 0; k < n; ++k) r[k] = rows ? cblas_dnrm2(n, x + k, n) : cblas_dnrm2(n, x + k * n, 1);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

}  // namespace

BENCHMARK(BM_vecnorm_builtin)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vecnorm_direct_dnrm2)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
