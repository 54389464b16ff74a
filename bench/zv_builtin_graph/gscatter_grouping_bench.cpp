// gscatter's grouping of 1e6 observations in 10 numeric groups beside a plain sort of
// (value, index) pairs split into runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "plot2d/scatter_family.hpp"

namespace {

// Both benchmarks take their length from this constant, so they group the same number of
// observations.
constexpr long observations = 1000000;

// Built on the first call and shared by both benchmarks; the fixed seed gives the same groups on
// every run. The values are whole numbers from 1 to 10 held as doubles, so comparing them with !=
// is exact.
const std::vector<double>& groupValues() {
    static const std::vector<double> values = [] {
        std::mt19937 engine(7);
        std::uniform_int_distribution<int> pick(1, 10);
        std::vector<double> v(observations);
        for (double& x : v) x = pick(engine);
        return v;
    }();
    return values;
}

void GscatterGrouping(benchmark::State& state) {
    const auto g = std::make_shared<const zelv::za_obj>(groupValues().data(), observations, 1L);
    for (auto _ : state) {
        zelv::graph::GscatterGroups groups = zelv::graph::gscatterGroups(g, observations);
        benchmark::DoNotOptimize(groups.members.data());
    }
}
BENCHMARK(GscatterGrouping)->Unit(benchmark::kMillisecond);

void PlainSortAndSplit(benchmark::State& state) {
    const std::vector<double>& values = groupValues();
    for (auto _ : state) {
        std::vector<std::pair<double, long>> sorted;
        sorted.reserve(values.size());
        for (long i = 0; i < observations; ++i) sorted.emplace_back(values[static_cast<std::size_t>(i)], i);
        // Pairs compare by value first and by index second, so inside each group the observation
        // indices come out ascending although std::sort is not stable.
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::vector<long>> groups;
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            // A group opens at the first pair and wherever the value changes: sorted values 1, 1,
            // 2 open groups at k = 0 and k = 2. Testing k == 0 first keeps sorted[k - 1] in range
            // and makes sure groups.back() exists below.
            if (k == 0 || sorted[k].first != sorted[k - 1].first) groups.emplace_back();
            groups.back().push_back(sorted[k].second);
        }
        benchmark::DoNotOptimize(groups.data());
    }
}
BENCHMARK(PlainSortAndSplit)->Unit(benchmark::kMillisecond);

}  // namespace
