// Axes limits: the limits update of an axes holding one line of 1e6 points (x and y with a NaN
// in every thousand) beside a plain min/max loop over the same arrays, and the refresh of limits,
// ticks and labels after XLim [0 k] is set, 1e4 times. Run beside axes_limits_peer.py by
// axes_limits_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/value_text.hpp"

namespace {

using namespace zelv::graph;

constexpr long pointCount = 1000000;

std::vector<double> data(double scale) {
    std::vector<double> v(pointCount);
    for (long k = 0; k < pointCount; ++k)
        v[k] = k % 1000 == 7 ? std::numeric_limits<double>::quiet_NaN() : scale * std::sin(0.001 * k) + 1e-6 * k;
    return v;
}

// Root-parented axes: no figure, no window.
Axes& freshAxes() {
    static Axes* axes = nullptr;
    if (!axes) axes = new Axes(0, "Axes", true);
    return *axes;
}

void LimitsUpdateOfAMillionPoints(benchmark::State& state) {
    Axes& axes = freshAxes();
    auto* line = new DrawObject(axes.handle, "Line", "line");
    line->GraphicsBase::setProperty("XData", rowValue(data(3)));
    line->GraphicsBase::setProperty("YData", rowValue(data(5)));
    for (auto _ : state) {
        axes.updateLimits();
        benchmark::DoNotOptimize(axes.autoLimits[0][1]);
    }
}

void PlainMinMaxOfAMillionPoints(benchmark::State& state) {
    const std::vector<double> x = data(3), y = data(5);
    for (auto _ : state) {
        double r[4];
        for (int a = 0; a < 2; ++a) {
            const std::vector<double>& v = a == 0 ? x : y;
            double lo = std::numeric_limits<double>::infinity(), hi = -lo;
            for (const double e : v) {
                const bool finite = (e - e) == 0;
                lo = finite && e < lo ? e : lo;
                hi = finite && e > hi ? e : hi;
            }
            r[2 * a] = lo;
            r[2 * a + 1] = hi;
        }
        benchmark::DoNotOptimize(r);
    }
}

void RefreshAfterSettingXLim(benchmark::State& state) {
    Axes& axes = freshAxes();
    axes.deleteChildren();
    for (auto _ : state) {
        for (int k = 1; k <= 10000; ++k) {
            axes.setProperty("XLim", rowValue({0, static_cast<double>(k)}));
            axes.updateLimits();
            axes.updateTicks("all", true);
        }
        benchmark::DoNotOptimize(axes.getPropertyValue("XTickLabel"));
    }
}

}  // namespace

BENCHMARK(LimitsUpdateOfAMillionPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainMinMaxOfAMillionPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshAfterSettingXLim)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
