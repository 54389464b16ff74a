// sprintf('%d,', 1:1e6) through the registered builtin against a plain snprintf loop.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

// Both benchmarks ask for the same text, the integers 1 to count with a comma after each, and
// report items per second, so their rates compare directly. The builtin is looked up by name once
// and its format and row vector are made before the timing starts.
constexpr long count = 1000000;

std::shared_ptr<const zelv::za_obj> one_to_n() {
    auto* m = new zelv::matrix<double>(1, count);
    for (long i = 0; i < count; ++i) (*m)[i] = static_cast<double>(i + 1);
    return std::make_shared<const zelv::za_obj>(zelv::za_obj(zelv::ZA_DOUBLE, m));
}

void BM_sprintf_builtin(benchmark::State& state) {
    std::vector<std::shared_ptr<const zelv::za_obj>> in{
        std::make_shared<const zelv::za_obj>(zelv::za_obj("%d,", zelv::ZA_CHAR)), one_to_n()};
    const zelv::BuiltinFunction f = zelv::lookup_builtin_function("sprintf");
    for (auto _ : state) {
        // Each pass gets a new output slot, so no pass starts with the result of the one before
        // it.
        std::vector<std::shared_ptr<zelv::za_obj>> out{std::make_shared<zelv::za_obj>()};
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_sprintf_plain_loop(benchmark::State& state) {
    for (auto _ : state) {
        std::string s;
        char buf[32];
        for (long i = 1; i <= count; ++i) {
            // The longest text, 1000000 and its comma, takes 8 characters plus the terminator, so
            // it fits in buf and n is the number of characters written.
            const int n = std::snprintf(buf, sizeof buf, "%lld,", static_cast<long long>(i));
            s.append(buf, static_cast<std::size_t>(n));
        }
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_sprintf_builtin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sprintf_plain_loop)->Unit(benchmark::kMillisecond);
