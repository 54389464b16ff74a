// Histogram and box chart objects: a BinEdges map of 1e6 edges checked and applied beside one plain
// pass over the edges; the bin colours of a 1000-by-1000 Values through "parula"; the box
// statistics of 1e7 values in 100 groups beside a plain sort-and-quantile loop over the same
// groups. Run beside statistic_objects_peer.py by statistic_objects_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/statistic_charts.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"

namespace {

using namespace zelv::graph;

// Built on the first call and kept to the end of the process, so the objects of several benches
// share one parent handle. The GraphicsBase:: prefix calls the base setter directly, past any
// override in Axes.
Axes& axes() {
    static Axes* held = nullptr;
    if (!held) {
        held = new Axes(0, "Axes", true);
        held->GraphicsBase::setProperty("NextPlot", textValue("add"));
        held->GraphicsBase::setProperty("Colormap", textValue("parula"));
    }
    return *held;
}

// Copies d in its own order into the matrix's storage. The copy runs to the end of d, so d must
// hold no more than rows * cols values.
value_ptr matrixOf(long rows, long cols, const std::vector<double>& d) {
    auto* m = new zelv::matrix<double>(rows, cols);
    std::copy(d.begin(), d.end(), m->data());
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}

const std::vector<double>& edges() {
    static const std::vector<double> e = [] {
        std::vector<double> v(1000000);
        // Multiples of 0.5 up to 499999.5 are exact doubles, so the steps equal 0.5 to the last
        // bit and an exact comparison finds them uniform.
        for (std::size_t k = 0; k < v.size(); ++k) v[k] = 0.5 * static_cast<double>(k);
        return v;
    }();
    return e;
}

void HistogramBinEdgesOfAMillion(benchmark::State& state) {
    HistogramObject h(axes().handle, "Histogram", "Histogram");
    // Made before the timed loop, so filling the matrix is not measured; the iterations share it
    // through the pointer.
    const value_ptr value = matrixOf(1, static_cast<long>(edges().size()), edges());
    for (auto _ : state) {
        NameValueMap map;
        map.set("BinEdges", value);
        h.applyProperties(map);
        benchmark::DoNotOptimize(h.getDoubleProperty("NumBins"));
    }
}

// One pass: increase, uniform steps, count and limits.
void PlainPassOverAMillionEdges(benchmark::State& state) {
    const std::vector<double>& e = edges();
    for (auto _ : state) {
        bool increasing = true, uniform = true;
        const double w = e[1] - e[0];
        for (std::size_t i = 1; i < e.size(); ++i) {
            // Written as "not greater", so equal neighbours pass. With &= and no early exit, the
            // pass covers the full array whatever the data.
            increasing &= !(e[i - 1] > e[i]);
            const double d = e[i] - e[i - 1];
            uniform &= d == w || d == 0;
        }
        benchmark::DoNotOptimize(increasing);
        benchmark::DoNotOptimize(uniform);
    }
}

void BinColorsOfAMillionBins(benchmark::State& state) {
    Histogram2Object h(axes().handle, "Histogram2", "Histogram2");
    std::vector<double> v(1000000);
    // 7919 and 1000 share no factor, so 1000 successive values hold each of 0 to 999 once, in
    // scattered order: 0, 919, 838, 757 and on.
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = static_cast<double>((k * 7919) % 1000);
    h.GraphicsBase::setProperty("Values", matrixOf(1000, 1000, v));
    for (auto _ : state) {
        auto rows = h.binColors();
        benchmark::DoNotOptimize(rows.data());
    }
}

// The fixed seed gives both box benches the same 100 groups of 100000 values. The xorshift state
// must start nonzero, since zero would stay zero.
std::vector<std::vector<double>> groups() {
    std::vector<std::vector<double>> g(100, std::vector<double>(100000));
    std::uint64_t s = 88172645463325252ull;
    for (auto& group : g)
        for (double& x : group) {
            s ^= s << 13, s ^= s >> 7, s ^= s << 17;
            // The top 53 bits fill a double's precision, and scaling by 2^-53 puts x in [0, 1).
            x = static_cast<double>(s >> 11) * 0x1p-53;
        }
    return g;
}

void BoxStatisticsOfTenMillion(benchmark::State& state) {
    BoxChartObject b(axes().handle, "BoxChart", "BoxChart");
    const auto g = groups();
    for (auto _ : state) {
        b.computeStatistics(g);
        benchmark::DoNotOptimize(b.boxStatistics.data());
    }
}

// Copy, sort, median, quartiles and the outliers beyond the fences of every group.
void PlainSortAndQuantiles(benchmark::State& state) {
    const auto g = groups();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& group : g) {
            // Sorts a copy, because g serves the next iteration too and must reach it unsorted.
            std::vector<double> x(group);
            std::sort(x.begin(), x.end());
            const std::size_t n = x.size();
            // h is a 1-based position: for n = 100000 and p = 0.25 it is 25000.5, so the result
            // lies halfway between x[24999] and x[25000]. The clamps keep both indices inside x
            // when p is near 0 or 1.
            const auto q = [&](double p) {
                const double h = n * p + 0.5, k = std::floor(h);
                const std::size_t a = static_cast<std::size_t>(std::clamp(k, 1.0, double(n))) - 1;
                const std::size_t b = static_cast<std::size_t>(std::clamp(k + 1, 1.0, double(n))) - 1;
                return x[a] + (h - k) * (x[b] - x[a]);
            };
            const double q1 = q(0.25), q3 = q(0.75), iqr = q3 - q1;
            std::vector<double> out;
            // For values uniform on [0, 1) the quartiles lie near 0.25 and 0.75 and the fences
            // near -0.5 and 1.5, so the scan tests the whole group but stores next to nothing.
            for (double v : x)
                if (v < q1 - 1.5 * iqr || v > q3 + 1.5 * iqr) out.push_back(v);
            sum += x[n / 2] + q1 + q3 + static_cast<double>(out.size());
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(HistogramBinEdgesOfAMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPassOverAMillionEdges)->Unit(benchmark::kMillisecond);
BENCHMARK(BinColorsOfAMillionBins)->Unit(benchmark::kMillisecond);
BENCHMARK(BoxStatisticsOfTenMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSortAndQuantiles)->Unit(benchmark::kMillisecond);

}  // namespace
