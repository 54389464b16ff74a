// The surface and patch drawers into a 640x480 offscreen GL picture: a 1000x1000 surface with its
// mesh drawn and exported to PNG, its repaint after a rotation step, and a patch of 1e5 faces.
// Needs an X server (run it under tests/support/with_xvfb.sh).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QBuffer>
#include <QImage>

#include <array>
#include <cmath>
#include <memory>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/value_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"

#include "gl_bench_frame.hpp"
#include "render/patches.hpp"
#include "render/surfaces.hpp"

namespace {

using namespace zelv::graph;

value_ptr text(const char* t) { return textValue(t); }

graph_bench::GlFrame& gl() { return graph_bench::glFrame("surface_draw_bench"); }

// A view of the box [-3 3]^2 x [-1 1] turned by `azimuth` degrees about z and tilted 60 degrees.
void view(graph_bench::GlFrame& g, double azimuth) {
    g.clear();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-6, 6, -4.5, 4.5, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(-60, 1, 0, 0);
    glRotated(azimuth, 0, 0, 1);
    g.render->setClipPlanes(-3, 3, -3, 3, -1.5, 1.5);
    g.render->cameraPosition_ = {0, -10, 10};
}

std::array<double, 3> colourOf(double t) {
    // A three-stop map from dark blue through green to yellow.
    t = std::clamp((t + 1) / 2, 0.0, 1.0);
    if (t < 0.5) return {0.27 * (1 - 2 * t), 0.0 + 1.2 * t, 0.33 + 0.2 * t};
    return {2 * (t - 0.5) * 0.99, 0.6 + 0.6 * (t - 0.5), 0.43 * (1 - 2 * (t - 0.5))};
}

// An n x n surface over [-3 3]^2 with z = sin(x) cos(y), its colours from z as a colormap gives.
SurfaceDrawData surface(int n) {
    SurfaceDrawData s;
    s.x.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
    s.y = s.z = s.x;
    s.faceColors.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = -3 + 6.0 * j / (n - 1), y = -3 + 6.0 * i / (n - 1);
            s.x[i][j] = x;
            s.y[i][j] = y;
            s.z[i][j] = std::sin(x) * std::cos(y);
            s.faceColors.push_back(colourOf(s.z[i][j]));
        }
    s.faceAlphas.assign(s.faceColors.size(), 1);
    s.edgeColors.assign(s.faceColors.size(), {0, 0, 0});
    s.edgeAlphas.assign(s.faceColors.size(), 1);
    s.faceColor = text("flat");
    s.faceAlpha = std::make_shared<const zelv::za_obj>(1.0);
    s.edgeColor = rowValue({0, 0, 0});
    s.edgeAlpha = std::make_shared<const zelv::za_obj>(1.0);
    s.lineWidth = 0.5;
    return s;
}

void SurfDrawExportPng(benchmark::State& state) {
    graph_bench::GlFrame& g = gl();
    for (auto _ : state) {
        const SurfaceDrawData s = surface(1000);
        view(g, 30);
        drawSurface(*g.render, s);
        QImage image = g.fbo->toImage();
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        benchmark::DoNotOptimize(png.size());
    }
    state.SetLabel("1000x1000 surface, mesh, PNG");
}
BENCHMARK(SurfDrawExportPng)->Unit(benchmark::kMillisecond)->Iterations(3);

void SurfRepaintAfterRotation(benchmark::State& state) {
    graph_bench::GlFrame& g = gl();
    const SurfaceDrawData s = surface(1000);
    double azimuth = 30;
    for (auto _ : state) {
        azimuth += 5;
        view(g, azimuth);
        drawSurface(*g.render, s);
        glFinish();
    }
}
BENCHMARK(SurfRepaintAfterRotation)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1e5 triangles in a 2-D box, each face its own colour row.
void Patch1e5Faces(benchmark::State& state) {
    graph_bench::GlFrame& g = gl();
    PatchDrawData p;
    const int faces = 100000;
    for (int f = 0; f < faces; ++f) {
        const double x = -3 + 6.0 * (f % 400) / 400, y = -3 + 6.0 * (f / 400) / 250;
        p.vertices.push_back({x, y});
        p.vertices.push_back({x + 0.015, y});
        p.vertices.push_back({x, y + 0.024});
        p.faces.push_back({3.0 * f + 1, 3.0 * f + 2, 3.0 * f + 3});
        p.colours.push_back(colourOf(std::sin(x) * std::cos(y)));
        p.cdata.push_back(1);
    }
    p.cdata.resize(p.faces.size());
    p.faceColor = text("flat");
    p.edgeColor = rowValue({0, 0, 0});
    p.faceAlpha = std::make_shared<const zelv::za_obj>(1.0);
    p.edgeAlpha = std::make_shared<const zelv::za_obj>(1.0);
    for (auto _ : state) {
        g.clearToBox(-3, 3, -3, 3, -1, 1);
        drawPatch(*g.render, p);
        glFinish();
    }
}
BENCHMARK(Patch1e5Faces)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
