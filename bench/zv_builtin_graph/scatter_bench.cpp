// Scatter objects: 1e5 points with per-point SizeData and CData, their record built and drawn into
// a 640x480 offscreen GL picture exported to PNG (filled markers without edges, as the peer
// draws); density jitter of 1e5 points in 1e3 groups beside a plain sort and one pass over the
// same data. Run beside scatter_peer.py by
// scatter_side_by_side.sh (needs an X server: tests/support/with_xvfb.sh).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/marker_objects.hpp"
#include "objects/scatter_jitter.hpp"
#include "objects/value_text.hpp"
#include "plot2d/scatter_draw.hpp"
#include "plotting/name_value.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"

#include "gl_bench_frame.hpp"

namespace {

using namespace zelv::graph;

constexpr std::size_t points = 100000;

graph_bench::GlFrame& gl() { return graph_bench::glFrame("scatter_bench"); }

// The unit square filling the picture, seen from above.
void view(graph_bench::GlFrame& g) {
    g.clearToBox(0, 1, 0, 1, -1, 1);
    g.render->cameraPosition_ = {0, 0, 1};
}

struct Data {
    value_ptr x, y, s, c;
    Data() {
        std::mt19937 gen(3);
        std::uniform_real_distribution<double> u(0, 1);
        std::vector<double> xs(points), ys(points), ss(points), cs(points);
        for (std::size_t i = 0; i < points; ++i) xs[i] = u(gen), ys[i] = u(gen), ss[i] = 1 + 40 * u(gen), cs[i] = u(gen);
        x = rowValue(xs), y = rowValue(ys), s = rowValue(ss), c = rowValue(cs);
    }
};

void Scatter1e5RecordDrawPng(benchmark::State& state) {
    graph_bench::GlFrame& g = gl();
    const Data d;
    // Root-parented axes: no figure, no window.
    auto* axes = new Axes(0, "Axes", true);
    axes->GraphicsBase::setProperty("NextPlot", textValue("add"));
    for (auto _ : state) {
        auto* s = new ScatterObject(axes->handle, "Scatter", "Scatter");
        NameValueMap map;
        map.set("XData", d.x);
        map.set("YData", d.y);
        map.set("SizeData", d.s);
        map.set("CData", d.c);
        map.set("MarkerFaceColor", textValue("flat"));
        map.set("MarkerEdgeColor", textValue("none"));
        s->applyProperties(map);
        view(g);
        drawScatterOn(*g.render, s);
        QImage image = g.fbo->toImage();
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        benchmark::DoNotOptimize(png.size());
        axes->clearContent();
    }
    state.SetLabel("1e5 points, per-point sizes and colours, PNG");
}
BENCHMARK(Scatter1e5RecordDrawPng)->Unit(benchmark::kMillisecond)->Iterations(5);

struct Groups {
    std::vector<double> keys, measured;
    Groups() : keys(points), measured(points) {
        std::mt19937 gen(5);
        std::uniform_int_distribution<int> group(0, 999);
        std::normal_distribution<double> spread(0, 20);
        for (std::size_t i = 0; i < points; ++i) keys[i] = group(gen), measured[i] = spread(gen);
    }
};

double uniform() { return static_cast<double>(std::rand() % 100) / 99.0; }

void DensityJitter1e5In1e3Groups(benchmark::State& state) {
    const Groups g;
    for (auto _ : state) benchmark::DoNotOptimize(marker::densityJitterBase(g.keys, g.measured, points, true, uniform).data());
}
BENCHMARK(DensityJitter1e5In1e3Groups)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same data through a plain index sort by key and one pass that bins each group.
void PlainSortAndPass1e5(benchmark::State& state) {
    const Groups g;
    for (auto _ : state) {
        std::vector<std::size_t> order(points);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return g.keys[a] < g.keys[b]; });
        std::vector<double> out(points);
        for (std::size_t b = 0; b < points;) {
            std::size_t e = b;
            double lo = g.measured[order[b]];
            while (e < points && g.keys[order[e]] == g.keys[order[b]]) lo = std::min(lo, g.measured[order[e++]]);
            for (std::size_t j = b; j < e; ++j) out[order[j]] = (2 * uniform() - 1) * (g.measured[order[j]] - lo);
            b = e;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(PlainSortAndPass1e5)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole update of a scatter: new XData, spacing, density offsets, positions and limits.
void ScatterDensityUpdate1e5(benchmark::State& state) {
    const Groups g;
    auto* axes = new Axes(0, "Axes", true);
    auto* s = new ScatterObject(axes->handle, "Scatter", "Swarmchart");
    s->setProperty("XData", rowValue(g.keys));
    s->setProperty("YData", rowValue(g.measured));
    s->setProperty("XJitter", textValue("density"));
    const value_ptr x = rowValue(g.keys);
    for (auto _ : state) {
        s->setProperty("XData", x);
        benchmark::DoNotOptimize(s->jitter[0].offsets.data());
    }
}
BENCHMARK(ScatterDensityUpdate1e5)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
