// binscatter's update (limits, automatic bin counts, edges and the counting pass) on 1e7 normal
// points, and boxchart's preparation (grouping and box statistics) of 1e7 normal values in 10
// groups. Run beside box_binscatter_peer.py by box_binscatter_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/statistic_charts.hpp"
#include "objects/value_text.hpp"
#include "plot2d/binscatter.hpp"
#include "plot2d/boxchart.hpp"

namespace {

using namespace zelv::graph;

// Times the computing behind two statistic charts by calling their update functions directly, with
// no window. Both charts are made under one axes, which is created on first use and kept for the
// process. The ten million input values come from fixed seeds and are set before the timed loop,
// so only the update and the read that follows it are measured.
constexpr long count = 10000000;

Axes& axes() {
    static Axes* held = nullptr;
    if (!held) {
        held = new Axes(0, "Axes", true);
        held->GraphicsBase::setProperty("NextPlot", textValue("add"));
    }
    return *held;
}

std::vector<double> normal(unsigned seed) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> d(0, 1);
    std::vector<double> v(count);
    for (double& x : v) x = d(random);
    return v;
}

// Copies the values into a new 1-by-n matrix, so the argument may be a temporary, as the result of
// normal is below.
value_ptr rowOf(const std::vector<double>& d) {
    auto* m = new zelv::matrix<double>(1, static_cast<long>(d.size()));
    std::copy(d.begin(), d.end(), m->data());
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}

void BinscatterBinning(benchmark::State& state) {
    BinscatterObject b(axes().handle, "Binscatter", "Binscatter");
    b.GraphicsBase::setProperty("XData", rowOf(normal(1)));
    b.GraphicsBase::setProperty("YData", rowOf(normal(2)));
    for (auto _ : state) {
        updateBinscatter({&b}, {});
        benchmark::DoNotOptimize(b.getPropertyValue("Values"));
    }
    state.counters["bins"] = static_cast<double>(b.getDoubleVectorProperty("Values").size());
}
// A fixed count stops the library from searching for one, which would rerun the whole function,
// random numbers included, for each trial.
BENCHMARK(BinscatterBinning)->Unit(benchmark::kMillisecond)->Iterations(3);

void BoxchartStatistics(benchmark::State& state) {
    BoxChartObject b(axes().handle, "BoxChart", "BoxChart");
    std::vector<double> x(count);
    // Group numbers cycle from 1 to 10: k = 9 gives 10 and k = 10 gives 1 again. Each group so
    // gets 1e6 values, spread over the whole array.
    for (long k = 0; k < count; ++k) x[static_cast<std::size_t>(k)] = static_cast<double>(k % 10 + 1);
    b.checksEnabled = false;
    b.setProperty("XData", rowOf(x));
    b.setProperty("YData", rowOf(normal(3)));
    for (auto _ : state) {
        prepareBoxChart(b);
        benchmark::DoNotOptimize(b.boxStatistics.data());
    }
}
BENCHMARK(BoxchartStatistics)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
