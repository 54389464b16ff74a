// Relayout of a 4x4 subplot figure after a canvas resize: the grid layout with every axes'
// insets (measured tick labels), pixel rectangles and views. Run beside axes_relayout_peer.py by
// axes_relayout_side_by_side.sh.
#include <benchmark/benchmark.h>

#include "objects/axes.hpp"
#include "objects/figure.hpp"

namespace {

using namespace zelv::graph;

Figure& grid() {
    static Figure* figure = nullptr;
    if (figure) return *figure;
    figure = new Figure(0);
    for (int k = 1; k <= 16; ++k) {
        figure->setGridLayout(4, 4, {k});
        new Axes(figure->handle, "Axes", true);
    }
    return *figure;
}

void RelayoutOfAFourByFourGrid(benchmark::State& state) {
    Figure& f = grid();
    int k = 0;
    for (auto _ : state) {
        ++k;
        f.setCanvasSize(k % 2 ? 900 : 800, k % 2 ? 760 : 706);
        benchmark::DoNotOptimize(f.canvasWidth);
    }
}

}  // namespace

BENCHMARK(RelayoutOfAFourByFourGrid)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
