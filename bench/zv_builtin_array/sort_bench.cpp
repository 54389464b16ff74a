// sort costs: 1e7 doubles with one output against std::sort of the same values,
// with two outputs, with 1% NaN and descending; a 1e4x1e3 column sort (the
// thread team) against a loop of std::sort per column; 1e6 complex values
// ordered by real, then imaginary part.
#include <algorithm>
#include <complex>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {
// The builtin under test (private to the library, declared here to link it).
void builtin_sort(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
}  // namespace zelv::internal

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

// The fixed seed makes equal arguments give equal data, so the builtin and std::sort runs see the
// same values.
std::vector<double> values(long n, double nan_share) {
    std::mt19937_64 gen(42);
    std::uniform_real_distribution<double> u(-1.0, 1.0), p(0.0, 1.0);
    std::vector<double> v(static_cast<std::size_t>(n));
    // The first draw decides on NaN. With a share of 0 it never does, because p is at least 0. A
    // NaN skips the second draw, so from there on the sequence differs from the one without NaN.
    for (double& x : v) x = p(gen) < nan_share ? std::numeric_limits<double>::quiet_NaN() : u(gen);
    return v;
}

// The values fill the matrix column by column. There is no size check, so v must not hold more
// than rows * cols elements.
std::shared_ptr<const za_obj> array(long rows, long cols, const std::vector<double>& v) {
    auto* m = new zelv::matrix<double>(rows, cols);
    std::copy(v.begin(), v.end(), m->data());
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, m));
}

std::shared_ptr<const za_obj> text(const char* s) { return std::make_shared<const za_obj>(za_obj(s, zelv::ZA_CHAR)); }

void run_sort(benchmark::State& state, list in, std::size_t outputs) {
    for (auto _ : state) {
        outs out;
        // The number of slots is how the caller asks for one output or for two, the second being
        // the sort index. Fresh slots are made for each iteration, while the input list is reused.
        for (std::size_t k = 0; k < outputs; ++k) out.push_back(std::make_shared<za_obj>());
        zelv::internal::builtin_sort(in, out);
        benchmark::DoNotOptimize(out[0]->payload_ptr().get());
    }
}

constexpr long k_n = 10000000;

void BM_SortOneOutput(benchmark::State& s) { run_sort(s, {array(1, k_n, values(k_n, 0))}, 1); }
void BM_SortTwoOutputs(benchmark::State& s) { run_sort(s, {array(1, k_n, values(k_n, 0))}, 2); }
void BM_SortOneOutputNaN(benchmark::State& s) { run_sort(s, {array(1, k_n, values(k_n, 0.01))}, 1); }
void BM_SortTwoOutputsNaN(benchmark::State& s) { run_sort(s, {array(1, k_n, values(k_n, 0.01))}, 2); }
void BM_SortOneOutputDescend(benchmark::State& s) { run_sort(s, {array(1, k_n, values(k_n, 0)), text("descend")}, 1); }
void BM_SortTwoOutputsDescend(benchmark::State& s) { run_sort(s, {array(1, k_n, values(k_n, 0)), text("descend")}, 2); }
void BM_StdSort(benchmark::State& state) {
    const std::vector<double> v = values(k_n, 0);
    std::vector<double> w(v.size());
    for (auto _ : state) {
        // Sorting works in place, so the unsorted values must be restored first; otherwise later
        // iterations would sort sorted data. This copy is part of the measured time.
        std::copy(v.begin(), v.end(), w.begin());
        std::sort(w.begin(), w.end());
        benchmark::DoNotOptimize(w.data());
    }
}
// The 10000 x 1000 shape holds the same 1e7 values as BM_StdSortPerColumn, and sort works along
// the first dimension, so each column is ordered by itself.
void BM_SortColumns(benchmark::State& s) { run_sort(s, {array(10000, 1000, values(10000000, 0))}, 1); }
void BM_StdSortPerColumn(benchmark::State& state) {
    const std::vector<double> v = values(10000000, 0);
    std::vector<double> w(v.size());
    for (auto _ : state) {
        std::copy(v.begin(), v.end(), w.begin());
        // Column c occupies the half-open range from c * 10000 to (c + 1) * 10000; column 2 is
        // elements 20000 to 29999.
        for (long c = 0; c < 1000; ++c) std::sort(w.begin() + c * 10000, w.begin() + (c + 1) * 10000);
        benchmark::DoNotOptimize(w.data());
    }
}
void BM_SortComplexReal(benchmark::State& state) {
    // Both calls start from the same seed, so the first million entries of im equal re. The loop
    // below reads the second million, which keeps the imaginary parts from simply repeating the
    // real ones.
    const std::vector<double> re = values(1000000, 0), im = values(2000000, 0);
    auto* m = new zelv::matrix<std::complex<double>>(1, 1000000);
    for (long k = 0; k < 1000000; ++k)
        m->data()[k] = {re[static_cast<std::size_t>(k)], im[static_cast<std::size_t>(k) + 1000000]};
    list in{std::make_shared<const za_obj>(za_obj(zelv::ZA_COMPLEX_DOUBLE, m)), text("ComparisonMethod"), text("real")};
    run_sort(state, in, 1);
}

BENCHMARK(BM_SortOneOutput)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTwoOutputs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortOneOutputNaN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTwoOutputsNaN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortOneOutputDescend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTwoOutputsDescend)->Unit(benchmark::kMillisecond);
// Wall time is reported because the library's default counts the CPU time of the main thread,
// which leaves out work done by other threads.
BENCHMARK(BM_SortColumns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StdSortPerColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortComplexReal)->Unit(benchmark::kMillisecond);

}  // namespace
