// sum over a 1e7-element double array through the registered builtin against a plain loop.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

// Times the registered sum against a simple accumulating loop over the same column. Both
// benchmarks build the column before timing starts. The builtin also pays for a new output object
// on each pass, while the plain loop keeps its total in a local variable.
constexpr long count = 10000000;

// The terms fall from 1 to 1e-7 and total about 16.695. Since they differ in size, the last bits
// of the sum depend on the order of addition.
std::shared_ptr<const zelv::za_obj> column() {
    auto* m = new zelv::matrix<double>(count, 1);
    for (long i = 0; i < count; ++i) (*m)[i] = 1.0 / static_cast<double>(i + 1);
    return std::make_shared<const zelv::za_obj>(zelv::za_obj(zelv::ZA_DOUBLE, m));
}

void BM_sum_builtin(benchmark::State& state) {
    std::vector<std::shared_ptr<const zelv::za_obj>> in{column()};
    const zelv::BuiltinFunction f = zelv::lookup_builtin_function("sum");
    for (auto _ : state) {
        std::vector<std::shared_ptr<zelv::za_obj>> out{std::make_shared<zelv::za_obj>()};
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_sum_plain_loop(benchmark::State& state) {
    const auto v = column();
    const double* a = v->payload<zelv::matrix<double>>().data();
    for (auto _ : state) {
        // Reset on each pass so that every iteration does the same sum from zero.
        double s = 0;
        for (long i = 0; i < count; ++i) s += a[i];
        // Marks the total as used, otherwise the compiler could drop the whole loop.
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_sum_builtin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sum_plain_loop)->Unit(benchmark::kMillisecond);
