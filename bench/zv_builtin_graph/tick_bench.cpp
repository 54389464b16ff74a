// Automatic ticks: niceTicks with tickLabels for 1e5 limit pairs from 1e-300 to 1e300, and
// logTicks with logMinorTicks for 1e5 positive pairs, the pairs of tick_peer.py. Run beside its
// peer by tick_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ticks/ticks.hpp"

namespace {

using namespace zelv::graph;

constexpr int pairCount = 100000;

// The exponent rises evenly with k, so the pairs cover the whole range of sizes. k is a long
// because k * 104729 reaches about 1e10, beyond a 32-bit int.
std::vector<std::pair<double, double>> linearPairs() {
    std::vector<std::pair<double, double>> out;
    for (long k = 0; k < pairCount; ++k) {
        const double m = std::pow(10.0, -300 + 600.0 * k / (pairCount - 1));
        // lo lies between -0.5 m and 0.499 m, so some ranges cross zero. For k = 1 the remainder
        // is 919 and lo is 0.419 m; the next line then adds a span of 1.44 m, from the remainder
        // 44.
        const double lo = m * ((k * 7919 % 1000) / 1000.0 - 0.5);
        out.emplace_back(lo, lo + m * (1 + (k * 104729 % 997) / 100.0));
    }
    return out;
}

std::vector<std::pair<double, double>> logPairs() {
    std::vector<std::pair<double, double>> out;
    for (long k = 0; k < pairCount; ++k) {
        const double lo = std::pow(10.0, -300 + 580.0 * k / (pairCount - 1)) * (1 + (k * 7919 % 1000) / 100.0);
        // hi lies 0.5 to 20.42 decades above lo. The base exponent of lo stops at 280, so the
        // largest hi stays near 1e301, within a double's range.
        out.emplace_back(lo, lo * std::pow(10.0, 0.5 + (k * 104729 % 997) / 50.0));
    }
    return out;
}

void NiceTicksWithLabels(benchmark::State& state) {
    const auto pairs = linearPairs();
    std::vector<double> ticks;
    std::vector<std::string> labels;
    for (auto _ : state) {
        std::size_t n = 0;
        for (const auto& [lo, hi] : pairs) {
            // Clearing keeps the capacity, so later pairs mostly reuse the memory of earlier ones.
            ticks.clear();
            labels.clear();
            double first = 0, last = 0, step = 0;
            int count = 0;
            // The upper limit goes in before the lower one. first, last, count and step come back
            // from this call and feed tickLabels, so the order of the two calls matters.
            niceTicks(10, hi, lo, first, last, count, step, ticks);
            benchmark::DoNotOptimize(tickLabels(count, last, first, step, labels));
            n += labels.size();
        }
        benchmark::DoNotOptimize(n);
        state.counters["labels"] = static_cast<double>(n);
    }
}

void LogTicksWithMinorTicks(benchmark::State& state) {
    const auto pairs = logPairs();
    std::vector<double> ticks, minor;
    for (auto _ : state) {
        std::size_t n = 0;
        for (const auto& [lo, hi] : pairs) {
            ticks.clear();
            minor.clear();
            double first = 0, last = 0;
            logTicks(hi, lo, first, last, ticks);
            // Works from the major ticks just found, so it must follow logTicks.
            logMinorTicks(ticks, minor);
            n += ticks.size() + minor.size();
        }
        benchmark::DoNotOptimize(n);
        state.counters["ticks"] = static_cast<double>(n);
    }
}

}  // namespace

BENCHMARK(NiceTicksWithLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(LogTicksWithMinorTicks)->Unit(benchmark::kMillisecond);
