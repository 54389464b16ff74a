// The order sortx gives 1000 displayed columns keyed by one row, beside std::stable_sort of the
// same keys, and the whole sortx call on a 1000-by-1000 chart (the sort, the new display list and
// the chart's rebuilt display matrix). heatmap_side_by_side.sh runs it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/figure.hpp"
#include "objects/handle_value.hpp"
#include "objects/heatmap_chart.hpp"
#include "plot2d/heatmap_plots.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"

namespace {

using namespace zelv::graph;

// The seed is fixed, so equal n gives equal keys and both order benchmarks sort the same 1000
// numbers. There are only 51 possible values, 0 to 50, so 1000 keys must contain many ties and the
// handling of equal keys is part of the work measured.
std::vector<double> keys(std::size_t n) {
    std::mt19937_64 g(3);
    std::uniform_int_distribution<int> u(0, 50);
    std::vector<double> v(n);
    for (double& x : v) x = u(g);
    return v;
}

void SortOrderOf1000(benchmark::State& state) {
    // The outer vector holds one entry per sort key; here a single key of 1000 values goes with
    // the single direction "ascend".
    const std::vector<std::vector<double>> k{keys(1000)};
    for (auto _ : state) {
        std::vector<std::size_t> order = sortedDisplayOrder(k, {"ascend"}, "auto", 1000);
        benchmark::DoNotOptimize(order.data());
    }
}

void StableSortOf1000(benchmark::State& state) {
    const std::vector<double> k = keys(1000);
    for (auto _ : state) {
        std::vector<std::size_t> order(k.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // The indices are sorted, not the keys: order[i] ends as the position of the i-th smallest
        // key. Keys 5, 2, 5 give 1, 0, 2, the two fives keeping their original order because the
        // sort is stable.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return k[a] < k[b]; });
        benchmark::DoNotOptimize(order.data());
    }
}

void SortxOf1000x1000(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; each call adds a new chart to the same figure.
    static Figure* figure = new Figure(0);
    auto* m = new zelv::matrix<double>(1000, 1000, 0);
    const std::vector<double> k = keys(1000 * 1000);
    for (long i = 0; i < 1000 * 1000; ++i) (*m)(i) = k[static_cast<std::size_t>(i)];
    std::vector<double> labels(1000);
    std::iota(labels.begin(), labels.end(), 1.0);
    auto* chart = new HeatmapChartObject(figure->handle, "HeatmapChart");
    NameValueMap map;
    map.set("ColorData", std::make_shared<const zelv::za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m));
    map.set("XData", makeRealVectorValue(labels, 1));
    map.set("YData", makeRealVectorValue(labels, 1));
    chart->applyProperties(map);
    // Done before the loop, so the cost of setting up the chart stays out of the timing.
    chart->refresh();
    inputs_t in{handleValueOf(*chart), std::make_shared<const zelv::za_obj>("1")};
    for (auto _ : state) {
        outputs_t out{std::make_shared<zelv::za_obj>()};
        // Each round passes the same chart and nothing resets it in between, so a later call
        // starts from the state the previous one left. Only the output slot is new.
        sortHeatmap(in, out, 'x');
        benchmark::DoNotOptimize(out[0].get());
    }
}

}  // namespace

BENCHMARK(SortOrderOf1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(StableSortOf1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SortxOf1000x1000)->Unit(benchmark::kMillisecond);
