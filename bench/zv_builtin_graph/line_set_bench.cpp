// Replacing the coordinates of a 1e6-point line: 100 property maps {XData: x, YData: y}, as set
// applies them, alternating between two pairs of arrays. Run beside line_set_peer.py by
// line_set_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"

namespace {

using namespace zelv::graph;

constexpr long pointCount = 1000000;

value_ptr data(double scale) {
    std::vector<double> v(pointCount);
    for (long k = 0; k < pointCount; ++k) v[k] = scale * std::sin(0.001 * k);
    return rowValue(v);
}

void SetDataOfAMillionPoints100Times(benchmark::State& state) {
    // Root-parented axes: no figure, no window.
    auto* axes = new Axes(0, "Axes", true);
    auto* line = new LineObject(axes->handle, "Line", "Plot");
    NameValueMap maps[2];
    for (int k = 0; k < 2; ++k) {
        maps[k].set("XData", data(k + 1));
        maps[k].set("YData", data(k + 2));
    }
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k) line->applyProperties(maps[k % 2]);
        benchmark::DoNotOptimize(line->getPropertyValue("XData").get());
    }
}

}  // namespace

BENCHMARK(SetDataOfAMillionPoints100Times)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
