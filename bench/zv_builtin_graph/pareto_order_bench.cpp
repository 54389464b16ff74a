// The Pareto chart's sort and running sum of 1e6 values beside std::sort and std::partial_sum of
// the same doubles; pie_side_by_side.sh runs it with the whole-process cases.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "plot2d/pie_plots.hpp"

namespace {

std::vector<double> values(std::size_t n) {
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> v(n);
    for (double& x : v) x = u(g);
    return v;
}

void BM_ParetoOrder(benchmark::State& state) {
    const std::vector<double> v = values(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        zelv::graph::ParetoOrder p = zelv::graph::paretoOrder(v, 0.95, false);
        benchmark::DoNotOptimize(p.cumulative.data());
    }
}
BENCHMARK(BM_ParetoOrder)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortPartialSum(benchmark::State& state) {
    const std::vector<double> v = values(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<double> s = v, c(v.size());
        std::sort(s.begin(), s.end(), std::greater<double>());
        std::partial_sum(s.begin(), s.end(), c.begin());
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_SortPartialSum)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
