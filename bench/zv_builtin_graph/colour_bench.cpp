// Colour maps and conversions: jet(1e6), a lookup of 1e6 values through "jet", and rgb2gray and
// rgb2hsv of a 4000-by-4000-by-3 double image, each beside a plain single-threaded loop over the
// same data where one applies. Run beside colour_peer.py by colour_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"

namespace {

using namespace zelv;
using namespace zelv::graph;

// Times the colour builtins on large inputs and, for the two image conversions, hand-written loops
// over the same pixels. The image is made by the first benchmark that asks for it and then shared,
// so nothing may write to it. At 4000 by 4000 by 3 doubles it takes 384 MB. The builtins get a new
// output object in each pass, and the hand loops therefore run both with a new buffer per pass and
// with one that is reused.
constexpr long side = 4000;

std::shared_ptr<const za_obj> image() {
    static std::shared_ptr<const za_obj> held;
    if (!held) {
        auto* m = new matrix<double>(matrix<double>::for_overwrite({side, side, 3}));
        // Dividing by 999, the largest remainder, makes the values run from 0 to exactly 1.
        for (long k = 0; k < m->size(); ++k) m->data()[k] = static_cast<double>((k * 7919) % 1000) / 999.0;
        held = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m);
    }
    return held;
}

void JetOfAMillionRows(benchmark::State& state) {
    inputs_t in{std::make_shared<za_obj>(1e6)};
    for (auto _ : state) {
        outputs_t out{std::make_shared<za_obj>()};
        namedColormap(in, out, "jet");
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
}

void LookupOfAMillionValues(benchmark::State& state) {
    std::vector<double> values(1000000);
    // Dividing by size - 1 puts the first value at 0 and the last at exactly 1, so both ends of
    // the map are looked up.
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<double>(k) / (values.size() - 1);
    for (auto _ : state) {
        auto colors = resolveColorData("jet", nullptr, values, {});
        benchmark::DoNotOptimize(colors->payload<matrix<double>>().data());
    }
}

void Rgb2grayOfAnImage(benchmark::State& state) {
    inputs_t in{image()};
    for (auto _ : state) {
        outputs_t out{std::make_shared<za_obj>()};
        rgb2gray(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
}

// Fresh: a new result each time, as a function that returns an image makes one (first-touch
// page faults included); else one buffer written again and again.
template <bool Fresh> void PlainGrayLoop(benchmark::State& state) {
    // The shared pointer returned here is gone after this statement; d stays valid because image()
    // holds its own reference.
    const double* d = image()->payload<matrix<double>>().data();
    const long page = side * side;
    std::unique_ptr<double[]> out(new double[page]);
    for (auto _ : state) {
        // The new buffer is allocated before reset frees the old one, so two of 128 MB exist for a
        // moment. Its doubles are not initialised, so the loop below is the first to touch the
        // memory.
        if (Fresh) out.reset(new double[page]);
        for (long k = 0; k < page; ++k) {
            // The planes lie one after another, so the green and blue of pixel k are page and 2 *
            // page elements further on. The weights add up to 1 within rounding.
            const double g = (0.298936021293775 * d[k] + 0.587043074451121 * d[k + page]) + 0.114020904255103 * d[k + 2 * page];
            // A NaN becomes 0 and the rest is clamped to the range 0 to 1, so 1.2 would be stored
            // as 1.
            out[k] = std::isnan(g) ? 0 : std::min(1.0, std::max(0.0, g));
        }
        benchmark::DoNotOptimize(out.get());
    }
}

void Rgb2hsvOfAnImage(benchmark::State& state) {
    inputs_t in{image()};
    for (auto _ : state) {
        outputs_t out{std::make_shared<za_obj>()};
        convertColorSpace(in, out, "rgb2hsv");
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
}

template <bool Fresh> void PlainHsvLoop(benchmark::State& state) {
    const double* d = image()->payload<matrix<double>>().data();
    const long page = side * side;
    std::unique_ptr<double[]> out(new double[3 * page]);
    for (auto _ : state) {
        if (Fresh) out.reset(new double[3 * page]);
        for (long k = 0; k < page; ++k) {
            const double r = d[k], g = d[k + page], b = d[k + 2 * page];
            const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), delta = hi - lo;
            double h = 0;
            // A grey pixel has no hue; it keeps h = 0, and the division by delta is avoided.
            if (delta != 0) {
                // The largest channel picks the base angle: 0 for red, 120 for green, 240 for
                // blue. With r = 0.2, g = 0.6, b = 0.4, delta is 0.4 and the hue is 0.2 * 60 / 0.4
                // + 120 = 150 degrees.
                h = hi == r ? (g - b) * 60 / delta : hi == g ? (b - r) * 60 / delta + 120 : (r - g) * 60 / delta + 240;
                // Scales degrees to the range 0 to 1. Only the red case can be negative: r = 1, g
                // = 0, b = 0.5 gives -30, which wraps to 330 / 360, about 0.917.
                h = h < 0 ? (h + 360) / 360 : h / 360;
            }
            out[k] = h;
            // Black has hi = 0 and would divide by zero, so its saturation is set to 0.
            out[k + page] = hi == 0 ? 0 : delta / hi;
            out[k + 2 * page] = hi;
        }
        benchmark::DoNotOptimize(out.get());
    }
}

BENCHMARK(JetOfAMillionRows)->Unit(benchmark::kMillisecond);
BENCHMARK(LookupOfAMillionValues)->Unit(benchmark::kMillisecond);
BENCHMARK(Rgb2grayOfAnImage)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainGrayLoop<true>)->Name("PlainGrayLoopFresh")->Unit(benchmark::kMillisecond);
BENCHMARK(PlainGrayLoop<false>)->Name("PlainGrayLoopOneBuffer")->Unit(benchmark::kMillisecond);
BENCHMARK(Rgb2hsvOfAnImage)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainHsvLoop<true>)->Name("PlainHsvLoopFresh")->Unit(benchmark::kMillisecond);
BENCHMARK(PlainHsvLoop<false>)->Name("PlainHsvLoopOneBuffer")->Unit(benchmark::kMillisecond);

}  // namespace
