// The category counting kernel over 1e7 codes (four categories and undefined elements) of a
// 1x1e7 categorical counted along its second dimension, with the default threads and with one.
#include <vector>

#include <benchmark/benchmark.h>

#include "categorical/category_counts.hpp"

namespace {

void CountCategories(benchmark::State& state) {
    const long n = 10000000, categories = 4;
    std::vector<long> codes(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) codes[static_cast<std::size_t>(k)] = (k * 7919) % (categories + 1);
    std::vector<double> counts(static_cast<std::size_t>(categories));
    zelv::internal::category_count_work w;
    w.inner = 1, w.length = n, w.outer = 1, w.categories = categories;
    w.result_stride = categories, w.input_stride = n;
    w.codes = codes.data();
    for (auto _ : state) {
        std::fill(counts.begin(), counts.end(), 0.0);
        w.result = counts.data();
        zelv::internal::count_categories(w, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(counts.data());
    }
}
// 0: the runtime's default number of threads.
BENCHMARK(CountCategories)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
