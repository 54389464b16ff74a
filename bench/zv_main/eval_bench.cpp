// Evaluator hot paths: a scalar accumulation loop and growth of a vector by indexed assignment,
// run through the parser and the evaluator with the test stand-ins for plus, colon and block.

#include "eval_test_support.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_ScalarLoop(benchmark::State& state) {
    const std::string code = "s = 0; for i = 1:" + std::to_string(state.range(0)) + ", s = s + i; end";
    for (auto _ : state) {
        zv_eval_test::session s;
        auto r = s.run(code);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScalarLoop)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// x(i) = i for i = 1..n must grow in amortised constant time: the time per element stays flat.
void BM_IndexedGrowth(benchmark::State& state) {
    const std::string code = "for i = 1:" + std::to_string(state.range(0)) + ", x(i) = i; end";
    for (auto _ : state) {
        zv_eval_test::session s;
        auto r = s.run(code);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IndexedGrowth)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
