// The variable base's default range and shape operations against the same arithmetic written
// inline, and a root over a 1e7-element workspace array against a full copy of it.
// Run: bench/bench_ZxViewBase_workspace_variable_bench
#include <zelvara/ZxViewBase/workspace_variable.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using zelv::workspace::variable::BaseVariable;
using zelv::workspace::variable::ZvxVariable;

namespace {

// Overrides just the size queries, so the range checks called on it below are the base class's
// own. GetDims must keep agreeing with the row and column counts.
class Matrix final : public BaseVariable {
public:
    Matrix(std::int64_t rows, std::int64_t cols) : BaseVariable(nullptr), rows_(rows), cols_(cols) {}
    std::vector<std::int64_t> GetDims() const override { return {rows_, cols_}; }
    std::int64_t GetRowCount() const override { return rows_; }
    std::int64_t GetColumnCount() const override { return cols_; }

private:
    std::int64_t rows_, cols_;
};

// Calls per benchmark pass. With a million of them, a pass of 1 ms means 1 ns per loop step.
constexpr int kCalls = 1000000;

void DefaultRanges(benchmark::State& state)
{
    const Matrix m(5000, 4000);
    const BaseVariable& v = m;
    for (auto _ : state) {
        long hits = 0;
        for (int i = 0; i < kCalls; ++i) {
            // Starts run from -1000 to 5999 and ends from 0 to 8999, so with 5000 rows both fall
            // inside and outside the valid range.
            int first = i % 7000 - 1000, last = i % 9000;
            v.checkAndAdjustRowRange(first, last);
            hits += v.HasData(first, i % 5000, last, i % 4500) + v.HasDataInColumnRange(i % 4500, i % 4600);
        }
        benchmark::DoNotOptimize(hits);
    }
}

void InlineRanges(benchmark::State& state)
{
    // Volatile makes each pass reload the sizes, so the compiler cannot fold them into the
    // arithmetic as constants.
    volatile std::int64_t rows_in = 5000, cols_in = 4000;
    for (auto _ : state) {
        const std::int64_t rows = rows_in, cols = cols_in;
        long hits = 0;
        for (int i = 0; i < kCalls; ++i) {
            int first = i % 7000 - 1000, last = i % 9000;
            if (first < 0) first = 0;
            // Only the end is pulled back here; a start beyond the last row stays and fails the
            // test below. For i = 5500 the rows become 4500 to 4999 and the columns are 500 to
            // 1000, a hit, while the second test fails as 900 < 1000.
            if (last >= rows) last = static_cast<int>(rows - 1);
            const int c0 = i % 5000, c1 = i % 4500;
            hits += (first >= 0 && last >= first && first < rows && c0 >= 0 && c1 >= c0 && c0 < cols) +
                    (c1 >= 0 && i % 4600 >= c1 && c1 < cols);
        }
        benchmark::DoNotOptimize(hits);
    }
}

void RootOfLargeArray(benchmark::State& state)
{
    // Created and destroyed outside the loop, so neither is timed and one array serves all passes.
    zxArray* given = zxCreateDoubleMatrix(10000000, 1, 0);
    for (auto _ : state) benchmark::DoNotOptimize(ZvxVariable::DuplicateFromWorkspace("x", given));
    zxDestroyArray(given);
}

void FullCopyOfLargeArray(benchmark::State& state)
{
    zxArray* given = zxCreateDoubleMatrix(10000000, 1, 0);
    for (auto _ : state) {
        zxArray* copy = zxDuplicateArray(given);
        benchmark::DoNotOptimize(zxGetPr(copy));
        // Freed within the timed loop, so the figure includes the release; without it each pass
        // would leave another 1e7-element array allocated.
        zxDestroyArray(copy);
    }
    zxDestroyArray(given);
}

}  // namespace

BENCHMARK(DefaultRanges)->Unit(benchmark::kMillisecond);
BENCHMARK(InlineRanges)->Unit(benchmark::kMillisecond);
// Reported in nanoseconds, unlike the full copy in milliseconds: scale by 1,000,000 when
// comparing.
BENCHMARK(RootOfLargeArray)->Unit(benchmark::kNanosecond);
BENCHMARK(FullCopyOfLargeArray)->Unit(benchmark::kMillisecond);
