// A patch object of 1e5 triangles with one colour-data value per vertex, made, set, coloured
// through the axes' colormap, drawn into a 640x480 offscreen GL picture and exported to PNG; and
// its repaint with nothing changed, which keeps the colour list. Needs an X server (run it under
// tests/support/with_xvfb.sh); run beside patch_object_peer.py by patch_object_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "objects/patch_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/patch_draw.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"

#include "gl_bench_frame.hpp"

namespace {

using namespace zelv::graph;

constexpr long faces = 100000;

graph_bench::GlFrame& gl() { return graph_bench::glFrame("patch_object_bench"); }

// The box [-3 3]^2 filling the picture.
void view(graph_bench::GlFrame& g) { g.clearToBox(-3, 3, -3, 3, -1, 1); }

// Root-parented axes: no figure, no window; colour limits [-1 1].
Axes& axes() {
    static Axes* held = nullptr;
    if (!held) {
        held = new Axes(0, "Axes", true);
        held->GraphicsBase::setProperty("Colormap", textValue("parula"));
        held->setProperty("CLim", rowValue({-1, 1}));
    }
    return *held;
}

value_ptr matrixValue(long rows, long cols, const std::vector<double>& data) {
    auto* m = new zelv::matrix<double>(rows, cols);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}

// The peer's triangles: one per cell of a 400 x 250 grid over [-3 3]^2, one value per vertex.
struct Triangles {
    value_ptr x, y, c;
    Triangles() {
        std::vector<double> xs, ys, cs;
        for (long f = 0; f < faces; ++f) {
            const double x0 = -3 + 6.0 * static_cast<double>(f % 400) / 400, y0 = -3 + 6.0 * static_cast<double>(f / 400) / 250;
            const double px[3] = {x0, x0 + 0.015, x0}, py[3] = {y0, y0, y0 + 0.024};
            for (int k = 0; k < 3; ++k) {
                xs.push_back(px[k]);
                ys.push_back(py[k]);
                cs.push_back(std::sin(px[k]) * std::cos(py[k]));
            }
        }
        x = matrixValue(3, faces, xs);
        y = matrixValue(3, faces, ys);
        c = matrixValue(3, faces, cs);
    }
};

const Triangles& triangles() {
    static const Triangles held;
    return held;
}

PatchObject* makePatch() {
    auto* p = new PatchObject(axes().handle, "Patch", "Patch");
    p->buildGeometry({{"XData", triangles().x}, {"YData", triangles().y}});
    p->setProperty("CData", triangles().c);
    p->setProperty("FaceColor", textValue("interp"));
    p->setProperty("EdgeColor", rowValue({0, 0, 0}));
    p->setProperty("LineWidth", rowValue({0.5}));
    return p;
}

// The registry deletes the object it holds.
void dropPatch(PatchObject* p) {
    axes().removeChild(p->handle);
    HandleRegistry::instance().erase(p->handle);
}

void PatchSetColourExportPng(benchmark::State& state) {
    graph_bench::GlFrame& g = gl();
    triangles();
    for (auto _ : state) {
        PatchObject* p = makePatch();
        view(g);
        drawPatchOn(*g.render, p);
        QImage image = g.fbo->toImage();
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        benchmark::DoNotOptimize(png.size());
        state.PauseTiming();
        dropPatch(p);
        state.ResumeTiming();
    }
    state.SetLabel("1e5 triangles, per-vertex CData, PNG");
}
BENCHMARK(PatchSetColourExportPng)->Unit(benchmark::kMillisecond)->Iterations(3);

void PatchRepaintUnchanged(benchmark::State& state) {
    graph_bench::GlFrame& g = gl();
    PatchObject* p = makePatch();
    view(g);
    drawPatchOn(*g.render, p);
    for (auto _ : state) {
        view(g);
        drawPatchOn(*g.render, p);
        glFinish();
    }
    dropPatch(p);
}
BENCHMARK(PatchRepaintUnchanged)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
