// The TeX-subset text layout of 1e4 tick labels such as 10^{5} and x_{1}^{2}: each measured and
// drawn into its canvas, in a 13-pixel font.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "text/tex_text_render.hpp"

namespace {

using namespace zelv::graph;

std::vector<std::string> tickLabels() {
    std::vector<std::string> labels;
    for (int k = 0; k < 10000; ++k)
        labels.push_back(k % 2 ? "x_{" + std::to_string(k % 10) + "}^{2}" : "10^{" + std::to_string(k % 10 - 4) + "}");
    return labels;
}

void TexLabels(benchmark::State& state) {
    const std::vector<std::string> labels = tickLabels();
    TexTextRender r;
    r.setFont("DejaVu Sans", "normal", "normal", 13);
    r.setAntialias(true);
    std::array<int, 4> box{};
    for (auto _ : state) {
        std::size_t pixels = 0;
        for (const std::string& label : labels) {
            std::unique_ptr<TextElement> tree = parserFor("tex")->parse(label);
            r.measure(*tree, 0);
            pixels += r.render(*tree, box).size();
        }
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["labels"] = static_cast<double>(labels.size());
}
BENCHMARK(TexLabels)->Unit(benchmark::kMillisecond);

}  // namespace
