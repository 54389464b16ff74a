// Elementwise plus against a plain loop and against memcpy of the same bytes, the broadcast
// forms, integer and string pairs, and serial against parallel loops to place the threshold.
// Thread counts come from OMP_NUM_THREADS; run with --benchmark_filter as needed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Measures elementwise_plus called directly, without the registry, over several type and shape
// combinations, with standard-library loops and memcpy as yardsticks. source makes deterministic
// sine inputs of a given type and scale, and run_plus times the operator on them and turns element
// and byte counts into rates. The mode functions hold a serial or parallel setting around
// run_plus, and their rows are read in pairs to find the size where threads begin to pay.
template <class T> std::shared_ptr<const za_obj> source(long rows, long cols, double scale) {
    auto m = std::make_unique<matrix<T>>(std::vector<long>{rows, cols});
    // scale must keep the values inside the range of T, since converting an out-of-range double to
    // an integer is undefined. Integer types drop the fraction toward zero.
    for (long i = 0; i < m->size(); ++i) (*m)[i] = static_cast<T>(std::sin(static_cast<double>(i)) * scale);
    return std::make_shared<za_obj>(matrix_elem_traits<T>::code, m.release());
}

// n counts result elements, not input elements, and bytes_per_item is the memory traffic per
// result element as chosen by the caller. Neither is derived from a and b, so a changed shape or
// type needs both adjusted.
void run_plus(benchmark::State& state, std::shared_ptr<const za_obj> a, std::shared_ptr<const za_obj> b, long n,
              long bytes_per_item) {
    value_inputs in{a, b};
    // One slot serves all iterations, in contrast to the fresh variant below.
    value_outputs out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        elementwise_plus(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * n * bytes_per_item);
}

void BM_plus_double(benchmark::State& state) {
    const long n = state.range(0);
    // 24 bytes are two doubles read and one written.
    run_plus(state, source<double>(n, 1, 1.0), source<double>(n, 1, 2.0), n, 24);
}

// A fresh output slot per call: the result array is allocated every time (not zeroed; a large
// block comes back from the kept blocks).
void BM_plus_double_fresh(benchmark::State& state) {
    const long n = state.range(0);
    value_inputs in{source<double>(n, 1, 1.0), source<double>(n, 1, 2.0)};
    for (auto _ : state) {
        // Declared inside the loop, so the result is released at the end of each iteration and
        // that release is timed too.
        value_outputs out{std::make_shared<za_obj>()};
        elementwise_plus(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * n * 24);
}

// The same sum as a plain loop into an array allocated per call, as the operator must.
void BM_transform_double(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<double> a(n), b(n);
    // Gives the same values as source with scales 1.0 and 2.0, so the loop and the operator add
    // identical data.
    for (long i = 0; i < n; ++i) a[i] = std::sin(double(i)), b[i] = 2 * std::sin(double(i));
    for (auto _ : state) {
        // new double[n] without parentheses leaves the elements uninitialised.
        // std::make_unique<double[]>(n) would zero them first and add a second pass over the
        // memory.
        std::unique_ptr<double[]> out(new double[n]);
        std::transform(a.begin(), a.end(), b.begin(), out.get(), [](double x, double y) { return x + y; });
        benchmark::DoNotOptimize(out.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * n * 24);
}

// The plain loop into a buffer that stays allocated (no page faults).
void BM_transform_double_reused(benchmark::State& state) {
    const long n = state.range(0);
    // The vector constructor writes zeros to out, so its pages are already in place when timing
    // begins.
    std::vector<double> a(n), b(n), out(n);
    for (long i = 0; i < n; ++i) a[i] = std::sin(double(i)), b[i] = 2 * std::sin(double(i));
    for (auto _ : state) {
        std::transform(a.begin(), a.end(), b.begin(), out.begin(), [](double x, double y) { return x + y; });
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * n * 24);
}

// Memory-bandwidth ceiling: moving the same 24 bytes per element (two reads, one write).
void BM_memcpy_same_bytes(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<double> a(n), b(n), out(2 * n);
    for (auto _ : state) {
        std::memcpy(out.data(), a.data(), n * sizeof(double));
        // Together the two copies move 1.5 * n doubles, each read once and written once. For n =
        // 1000 that is 1500 doubles, 12000 bytes read and 12000 written, or 24 per element. The
        // second copy starts at n so that it does not overwrite the first.
        std::memcpy(out.data() + n, b.data(), n / 2 * sizeof(double));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * n * 24);
}

// A 1 x 1 operand meets an n x n one, giving n * n results. 16 bytes count one double read and one
// written; the single scalar is left out.
void BM_scalar_plus_matrix(benchmark::State& state) {
    const long n = state.range(0);
    run_plus(state, source<double>(1, 1, 1.0), source<double>(n, n, 1.0), n * n, 16);
}

// An n x 1 column and a 1 x n row expand to n x n results. Only the 8 bytes written are counted,
// as the 2n inputs are negligible beside n * n outputs.
void BM_column_plus_row(benchmark::State& state) {
    const long n = state.range(0);
    run_plus(state, source<double>(n, 1, 1.0), source<double>(1, n, 1.0), n * n, 8);
}

// Both inputs follow the same sine, so their peaks coincide and many sums leave the int8 range: at
// i = 2 they are 109 and 90, summing to 199, above 127.
void BM_int8_saturating(benchmark::State& state) {
    const long n = state.range(0);
    run_plus(state, source<signed char>(n, 1, 120.0), source<signed char>(n, 1, 100.0), n, 3);
}

// The sums stay near 1e9 in magnitude at most, inside the int32 range. 16 bytes are 4 and 8 read
// plus 4 written.
void BM_int32_plus_double(benchmark::State& state) {
    const long n = state.range(0);
    run_plus(state, source<int>(n, 1, 1e9), source<double>(n, 1, 1e3), n, 16);
}

// Adds one scalar string to a column of n strings. Text lengths vary, so the byte count is passed
// as 0 and the item rate is the figure to read.
void BM_string_plus(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<std::string> texts;
    for (long i = 0; i < n; ++i) texts.push_back("element " + std::to_string(i));
    run_plus(state, std::make_shared<const za_obj>(za_obj(texts, n, 1)), std::make_shared<const za_obj>(za_obj("x")),
             n, 0);
}

void plus_in_mode(benchmark::State& state, elementwise_execution mode) {
    const long n = state.range(0);
    // The scope object must outlive run_plus, so it is a named local; a temporary would end at the
    // semicolon.
    elementwise_execution_scope scope(mode);
    run_plus(state, source<double>(n, 1, 1.0), source<double>(n, 1, 2.0), n, 24);
}
void BM_threshold_serial(benchmark::State& s) { plus_in_mode(s, elementwise_execution::serial); }
void BM_threshold_parallel(benchmark::State& s) { plus_in_mode(s, elementwise_execution::parallel); }

// Mixed element types can cost a different amount per element than two doubles, so their crossover
// is looked for separately.
void int8_in_mode(benchmark::State& state, elementwise_execution mode) {
    const long n = state.range(0);
    elementwise_execution_scope scope(mode);
    run_plus(state, source<signed char>(n, 1, 120.0), source<double>(n, 1, 100.0), n, 9);
}
void BM_threshold_int8_double_serial(benchmark::State& s) { int8_in_mode(s, elementwise_execution::serial); }
void BM_threshold_int8_double_parallel(benchmark::State& s) { int8_in_mode(s, elementwise_execution::parallel); }

}  // namespace

// Powers of ten from 1000 to 10000000 give five sizes, the same for these five benchmarks so that
// they can be compared line by line.
BENCHMARK(BM_plus_double)->RangeMultiplier(10)->Range(1000, 10000000);
BENCHMARK(BM_plus_double_fresh)->RangeMultiplier(10)->Range(1000, 10000000);
BENCHMARK(BM_transform_double)->RangeMultiplier(10)->Range(1000, 10000000);
BENCHMARK(BM_transform_double_reused)->RangeMultiplier(10)->Range(1000, 10000000);
BENCHMARK(BM_memcpy_same_bytes)->RangeMultiplier(10)->Range(1000, 10000000);
// The argument is the side length, so 1000 means 1000000 results here and in the next row.
BENCHMARK(BM_scalar_plus_matrix)->Arg(1000);
BENCHMARK(BM_column_plus_row)->Arg(1000);
BENCHMARK(BM_int8_saturating)->Arg(1000000);
BENCHMARK(BM_int32_plus_double)->Arg(1000000);
BENCHMARK(BM_string_plus)->Arg(100000);
// The sizes lie closest together between 5000 and 30000. The serial and parallel lists must stay
// identical, or a size would lack its counterpart.
BENCHMARK(BM_threshold_serial)->Arg(2000)->Arg(5000)->Arg(8000)->Arg(10000)->Arg(15000)->Arg(20000)->Arg(30000)->Arg(50000)->Arg(100000)->Arg(200000)->Arg(500000)->Arg(1000000)->Arg(3000000);
BENCHMARK(BM_threshold_parallel)->Arg(2000)->Arg(5000)->Arg(8000)->Arg(10000)->Arg(15000)->Arg(20000)->Arg(30000)->Arg(50000)->Arg(100000)->Arg(200000)->Arg(500000)->Arg(1000000)->Arg(3000000);
BENCHMARK(BM_threshold_int8_double_serial)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(50000);
BENCHMARK(BM_threshold_int8_double_parallel)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(50000);
