// The nonzero walk of spy over a 1e5-by-1e5 sparse matrix with 1e6 stored entries, beside a plain
// loop over its column pointers appending the same points; the peak resident size is reported to
// show that no dense copy is made.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "plot2d/series_plots.hpp"

namespace {

using zelv::graph::Point3;

// Ten entries in each of 1e5 columns make the 1e6 stored entries. A dense copy in doubles would
// take 1e5 * 1e5 * 8 bytes, 80 GB, so it could not hide in the peak size.
constexpr long side = 100000, perColumn = 10;

const zelv::za_obj& matrixValue() {
    static const std::unique_ptr<zelv::za_obj> value = [] {
        std::vector<long> ir(static_cast<std::size_t>(side * perColumn)), jc(static_cast<std::size_t>(side + 1));
        std::vector<double> pr(ir.size(), 1.0);
        // Runs to side inclusive: a column ends where the next one starts, so the last offset is
        // the entry count, 1000000.
        for (long j = 0; j <= side; ++j) jc[static_cast<std::size_t>(j)] = j * perColumn;
        for (long j = 0; j < side; ++j)
            for (long k = 0; k < perColumn; ++k)
                ir[static_cast<std::size_t>(j * perColumn + k)] = (j + k * (side / perColumn)) % side;
        // The modulo wraps rows round, so column 95000 is filled as 95000, 5000, 15000 and on;
        // sorting puts its rows in increasing order.
        for (long j = 0; j < side; ++j) std::sort(ir.begin() + j * perColumn, ir.begin() + (j + 1) * perColumn);
        auto* s = new zelv::sparse_matrix<double>(side, side, side * perColumn, ir.data(), jc.data(), pr.data());
        return std::make_unique<zelv::za_obj>(zelv::ZA_SPARSE_DOUBLE, s);
    }();
    return *value;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes. It is the highest size the whole process has reached, so
    // it does not fall between benches and includes building the matrix.
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void SpyWalk(benchmark::State& state) {
    const zelv::za_obj& value = matrixValue();
    for (auto _ : state) {
        std::vector<Point3> points;
        int rows = 0, cols = 0;
        zelv::graph::appendNonzeroPositions(value, points, rows, cols);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void PlainColumnLoop(benchmark::State& state) {
    const auto& s = matrixValue().payload<zelv::sparse_matrix<double>>();
    for (auto _ : state) {
        std::vector<Point3> points;
        const long* start = s.jc();
        const long* end = s.jce();
        const long* row = s.ir();
        const double* values = s.pr();
        // Points are 1-based with the column as x and the row as y: an entry at row 0 of column 0
        // becomes (1, 1, 0).
        for (long j = 0; j < s.cols(); ++j)
            for (long p = start[j]; p < end[j]; ++p)
                if (values[p] != 0) points.push_back({double(j + 1), double(row[p] + 1), 0.0});
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["peak_MB"] = peakMegabytes();
}

// Benches run in registration order by default; with the plain loop first, its peak_MB is read
// before the spy walk can raise it.
BENCHMARK(PlainColumnLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(SpyWalk)->Unit(benchmark::kMillisecond);

}  // namespace
