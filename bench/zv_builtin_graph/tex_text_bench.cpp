// 1e4 tick labels with scripts (10^{k}, x_{n}^{2}, \alpha_{n}, 1.5\times10^{n}, plain numbers), each
// different, in a 13-pixel DejaVu Sans, the labels of tex_text_peer.py:
//   TickLabelScripts: measured and rasterised by the functions that draw scripted tick labels;
//   TexTextLabels: parsed, measured and drawn into a canvas by the TeX-subset text layout.
// Every iteration takes new labels, since the measurements are kept by text. Run beside its peer
// by tex_text_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "text/script_raster.hpp"
#include "text/tex_text_render.hpp"
#include "text/text_measure.hpp"

namespace {

using namespace zelv::graph;

constexpr int labelCount = 10000;

// The labels of one round; later rounds number their labels on, so no two rounds share one.
std::vector<std::string> tickLabels(long round) {
    std::vector<std::string> labels;
    labels.reserve(labelCount);
    char plain[32];
    for (long k = 0; k < labelCount; ++k) {
        const std::string n = std::to_string(k / 5 + round * (labelCount / 5));
        switch (k % 5) {
        case 0:
            labels.push_back("10^{" + std::to_string(k / 5 - 1000 - round * (labelCount / 5)) + "}");
            break;
        case 1:
            labels.push_back("x_{" + n + "}^{2}");
            break;
        case 2:
            labels.push_back("\\alpha_{" + n + "}");
            break;
        case 3:
            labels.push_back("1.5\\times10^{" + n + "}");
            break;
        default:
            std::snprintf(plain, sizeof plain, "%.2f", 0.25 * static_cast<double>(k + round * labelCount));
            labels.push_back(plain);
        }
    }
    return labels;
}

GraphFont tickFont() {
    GraphFont font;
    font.fontName = "DejaVu Sans";
    font.fontUnits = "pixels";
    font.fontSize = 13;
    return font;
}

void TickLabelScripts(benchmark::State& state) {
    const GraphFont font = tickFont();
    long round = 0;
    std::size_t pixels = 0;
    double width = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::string> labels = tickLabels(round++);
        state.ResumeTiming();
        for (const std::string& label : labels) {
            width += measureScriptText(label, font).width;
            pixels += rasterizeScriptText(label, font).coverage.size();
        }
    }
    benchmark::DoNotOptimize(pixels);
    benchmark::DoNotOptimize(width);
    state.counters["labels"] = labelCount;
}
BENCHMARK(TickLabelScripts)->Unit(benchmark::kMillisecond);

void TexTextLabels(benchmark::State& state) {
    TexTextRender r;
    r.setFont("DejaVu Sans", "normal", "normal", 13);
    r.setAntialias(true);
    std::array<int, 4> box{};
    long round = 0;
    std::size_t pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::string> labels = tickLabels(round++);
        state.ResumeTiming();
        for (const std::string& label : labels) {
            std::unique_ptr<TextElement> tree = parserFor("tex")->parse(label);
            r.measure(*tree, 0);
            pixels += r.render(*tree, box).size();
        }
    }
    benchmark::DoNotOptimize(pixels);
    state.counters["labels"] = labelCount;
}
BENCHMARK(TexTextLabels)->Unit(benchmark::kMillisecond);

}  // namespace
