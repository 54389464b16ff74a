// The heatmap chart's model of a 1000-by-1000 ColorData (categories, displayed matrix, cell
// colours, layout with its label measuring), and the pie chart's wedges of n values sorted and
// folded. Run beside chart_model_peer.py by chart_model_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/figure.hpp"
#include "objects/heatmap_chart.hpp"
#include "objects/pie_chart.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"

namespace {

using namespace zelv::graph;

// Times the data side of a heatmap and a pie chart, both made under this one figure, which is
// created on first use and kept. The heatmap is built, refreshed and destroyed in each pass, while
// the pie is built once per size and only its wedges are recomputed. Both are destroyed through
// their handles, so charts do not pile up under the figure.
Figure& figure() {
    static Figure* f = new Figure(0);
    return *f;
}

value_ptr squareData(long n) {
    auto* m = new zelv::matrix<double>(n, n, 0);
    // Gives tenths from 0.0 to 99.9, repeating after 1000 elements: k = 1 gives 91.9 and k = 2
    // gives 83.8. The product reaches about 7.9e9, so long must have 64 bits.
    for (long k = 0; k < n * n; ++k) (*m)(k) = static_cast<double>((k * 7919) % 1000) / 10.0;
    return std::make_shared<const zelv::za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m);
}

value_ptr numbers(long n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) v[k] = static_cast<double>(k + 1);
    return makeRealVectorValue(v, 1);
}

void HeatmapOf1000x1000(benchmark::State& state) {
    const value_ptr data = squareData(1000), labels = numbers(1000);
    for (auto _ : state) {
        auto* chart = new HeatmapChartObject(figure().handle, "HeatmapChart");
        NameValueMap map;
        map.set("ColorData", data);
        map.set("XData", labels);
        map.set("YData", labels);
        chart->applyProperties(map);
        chart->refresh();
        benchmark::DoNotOptimize(chart->cellColors.data());
        // Part of the timed pass, as are the making of the chart and the setting of its
        // properties.
        destroyObject(chart->handle);
    }
}

void PieWedges(benchmark::State& state) {
    const long n = state.range(0);
    auto* chart = new PieChartObject(figure().handle, "PieChart");
    chart->setProperty("Data", numbers(n));
    chart->setProperty("NumDisplayWedges", std::make_shared<const zelv::za_obj>(static_cast<double>(n / 2)));
    // The data rises from 1 to n, so this order is the reverse of the input.
    chart->setProperty("DisplayOrder", std::make_shared<const zelv::za_obj>("descend"));
    for (auto _ : state) {
        chart->updateWedges(true, true, true);
        benchmark::DoNotOptimize(chart->wedgeAngles.data());
    }
    state.SetComplexityN(n);
    destroyObject(chart->handle);
}

}  // namespace

BENCHMARK(HeatmapOf1000x1000)->Unit(benchmark::kMillisecond);
// Runs n = 1000, 10000 and 100000; the library fits the growth of the time to the n given to
// SetComplexityN.
BENCHMARK(PieWedges)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
