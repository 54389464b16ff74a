// The histogram counting paths on 1e7 normal values: histcounts with 100 bins and with 1000 uneven
// edges, hist with one output, and the even-edge kernel beside a plain single-threaded loop of
// the same arithmetic. Run beside histogram_bins_peer.py by histogram_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graphics_base.hpp"
#include "plot2d/histogram_bins.hpp"
#include "plot2d/histogram_plots.hpp"

namespace {

using namespace zelv::graph;

constexpr long count = 10000000;

// The 1e7 values are drawn once, from a fixed seed, and shared by reference; at 8 bytes each they
// take 80 MB, which is why callers should not copy them needlessly.
const std::vector<double>& normalValues() {
    static const std::vector<double> v = [] {
        std::mt19937_64 random(1);
        std::normal_distribution<double> normal(0, 1);
        std::vector<double> d(count);
        for (double& x : d) x = normal(random);
        return d;
    }();
    return v;
}

// Copies the values into an n-by-1 matrix; row below differs only in its 1-by-n shape.
value_ptr column(const std::vector<double>& d) {
    auto* m = new zelv::matrix<double>(static_cast<long>(d.size()), 1);
    std::copy(d.begin(), d.end(), m->data());
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}
value_ptr row(const std::vector<double>& d) {
    auto* m = new zelv::matrix<double>(1, static_cast<long>(d.size()));
    std::copy(d.begin(), d.end(), m->data());
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}

// Edges crowded towards -4: -4 + 8 (k/1000)^2.
std::vector<double> unevenEdges() {
    // 1001 edges bound 1000 bins. k = 0, 500 and 1000 give -4, -2 and 4, so half of the bins lie
    // in the first quarter of the range; the first is 0.000008 wide and the last about 0.016.
    std::vector<double> e(1001);
    for (std::size_t k = 0; k < e.size(); ++k) {
        const double t = static_cast<double>(k) / 1000;
        e[k] = -4 + 8 * t * t;
    }
    return e;
}

// Times one builtin body on fixed inputs. The inputs are built by the caller before the loop,
// while the output slots are made anew each round and count towards the time. The number of slots
// stands for the outputs asked for and must be at least 1, since out[0] is read afterwards.
void run(void (*body)(inputs_t&, outputs_t&), inputs_t in, std::size_t outputs, benchmark::State& state) {
    for (auto _ : state) {
        outputs_t out;
        for (std::size_t k = 0; k < outputs; ++k) out.push_back(std::make_shared<zelv::za_obj>());
        body(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}

void HistcountsHundredBins(benchmark::State& state) {
    run(&histcountsBody, {column(normalValues()), std::make_shared<const zelv::za_obj>(100.0)}, 2, state);
}
void HistcountsUnevenEdges(benchmark::State& state) {
    run(&histcountsBody, {column(normalValues()), row(unevenEdges())}, 2, state);
}
void HistOneOutput(benchmark::State& state) { run(&histBody, {column(normalValues())}, 1, state); }

std::vector<double> evenEdges() {
    std::vector<double> e(101);
    // Each edge is computed from k instead of by adding 0.1 repeatedly, so rounding errors do not
    // pile up. The 101 edges run from -5 to 5 and bound 100 bins.
    for (std::size_t k = 0; k < e.size(); ++k) e[k] = -5 + 0.1 * static_cast<double>(k);
    return e;
}

void KernelEvenEdges(benchmark::State& state) {
    const std::vector<double> e = evenEdges();
    std::vector<double> counts(e.size() - 1);
    for (auto _ : state) {
        // Clearing the counts is inside the timed loop here and in the plain loop below, so both
        // carry the same extra cost.
        std::fill(counts.begin(), counts.end(), 0.0);
        countIntoBins(normalValues(), e, BinSide::left, counts.data());
        benchmark::DoNotOptimize(counts.data());
    }
}

// The same arithmetic without the edge correction: the bin by scale, bounds checked.
void PlainEvenLoop(benchmark::State& state) {
    const std::vector<double> e = evenEdges();
    std::vector<double> counts(e.size() - 1);
    // With edges from -5 to 5 the scale is 100 / 10 = 10 bins per unit. The 100 here and the 99
    // below rest on evenEdges giving 101 edges and must change with it.
    const double first = e.front(), last = e.back(), scale = 100 / (last - first);
    for (auto _ : state) {
        std::fill(counts.begin(), counts.end(), 0.0);
        for (double x : normalValues()) {
            // Written as a negated range test so that NaN is skipped too, since every comparison
            // with NaN is false. Without it the cast could get a value that long cannot hold, or
            // an index outside counts.
            if (!(x >= first && x <= last)) continue;
            // The cast drops the fraction: x = 0.25 gives 5.25 * 10 = 52.5 and so bin 52, which
            // starts at 0.2.
            long j = static_cast<long>((x - first) * scale);
            // x equal to the last edge gives 100, one past the end of counts, so it is put in bin
            // 99; the last bin is thus closed on both sides.
            j = j > 99 ? 99 : j;
            counts[static_cast<std::size_t>(j)] += 1;
        }
        benchmark::DoNotOptimize(counts.data());
    }
}

}  // namespace

BENCHMARK(HistcountsHundredBins)->Unit(benchmark::kMillisecond);
BENCHMARK(HistcountsUnevenEdges)->Unit(benchmark::kMillisecond);
BENCHMARK(HistOneOutput)->Unit(benchmark::kMillisecond);
BENCHMARK(KernelEvenEdges)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainEvenLoop)->Unit(benchmark::kMillisecond);
