// The bit builtins through the registry against plain loops over the same arrays (1e7 uint32
// elements of equal shape), and serial against parallel loops at growing sizes to place the
// thread thresholds. Thread counts come from OMP_NUM_THREADS; run with --benchmark_filter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Times bit builtins, found by name in the registry, beside hand-written loops that do the same
// arithmetic. Inputs come from values, whose fixed seeds give a builtin row and its loop row
// identical data, and they are built before timing starts. run_builtin sets the execution mode for
// its whole run, then calls the builtin repeatedly into one kept output slot; the loop rows
// likewise write into one vector allocated beforehand. The templated rows take their length from
// the benchmark argument and their mode from the template parameter.
constexpr long big = 10000000;

// Fills an n x 1 column from a linear congruential generator whose unsigned arithmetic wraps
// modulo 2^64. With span 0 the state is shifted down by 17 and cut to T; otherwise the upper 31
// bits are reduced modulo span and moved up by lo. For lo = -8 and span = 17, remainder 0 gives -8
// and remainder 16 gives 8.
template <class T> std::shared_ptr<const za_obj> values(long n, std::uint64_t seed, long lo = 0, long span = 0) {
    auto m = std::make_unique<matrix<T>>(std::vector<long>{n, 1});
    std::uint64_t s = seed;
    for (long i = 0; i < n; ++i) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        (*m)[i] = span ? static_cast<T>(lo + static_cast<long>((s >> 33) % static_cast<std::uint64_t>(span)))
                       : static_cast<T>(s >> 17);
    }
    // release() ends the unique_ptr's ownership, so the matrix is held through the za_obj from
    // here on. The type code is taken from T and must match the matrix handed over.
    return std::make_shared<za_obj>(matrix_elem_traits<T>::code, m.release());
}

// The inputs are arguments, so they are complete before the first timed call. n must be the number
// of result elements, since it sets the items-per-second figure and is not checked against the
// inputs.
void run_builtin(benchmark::State& state, const char* name, value_inputs in, long n,
                 elementwise_execution mode = elementwise_execution::automatic) {
    // Must stay a named local: the mode has to hold until the last iteration has finished.
    elementwise_execution_scope scope(mode);
    const BuiltinFunction fn = lookup_builtin_function(name);
    // The slot is outside the loop, so from the second call on the builtin is handed a slot that
    // already holds the previous result.
    value_outputs out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_bitand_uint32_1e7(benchmark::State& state) {
    run_builtin(state, "bitand", {values<unsigned>(big, 1), values<unsigned>(big, 2)}, big);
}
void BM_bitand_uint32_1e7_serial(benchmark::State& state) {
    run_builtin(state, "bitand", {values<unsigned>(big, 1), values<unsigned>(big, 2)}, big, elementwise_execution::serial);
}
void BM_loop_bitand_uint32_1e7(benchmark::State& state) {
    const auto a = values<unsigned>(big, 1), b = values<unsigned>(big, 2);
    // a and b keep the arrays alive while the raw pointers are in use. __restrict promises that
    // inputs and output do not overlap, which frees the compiler to vectorise without overlap
    // tests.
    const unsigned* __restrict x = a->payload<matrix<unsigned>>().data();
    const unsigned* __restrict y = b->payload<matrix<unsigned>>().data();
    std::vector<unsigned> out(big);
    unsigned* __restrict r = out.data();
    for (auto _ : state) {
        for (long i = 0; i < big; ++i) r[i] = x[i] & y[i];
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * big);
}

// Counts -8..8 as doubles, as the language gives them.
void BM_bitshift_uint32_1e7_serial(benchmark::State& state) {
    run_builtin(state, "bitshift", {values<unsigned>(big, 3), values<double>(big, 4, -8, 17)}, big,
                elementwise_execution::serial);
}
void BM_bitshift_uint32_1e7(benchmark::State& state) {
    run_builtin(state, "bitshift", {values<unsigned>(big, 3), values<double>(big, 4, -8, 17)}, big);
}
void BM_loop_bitshift_uint32_1e7(benchmark::State& state) {
    const auto a = values<unsigned>(big, 3), b = values<double>(big, 4, -8, 17);
    const unsigned* __restrict x = a->payload<matrix<unsigned>>().data();
    const double* __restrict k = b->payload<matrix<double>>().data();
    std::vector<unsigned> out(big);
    unsigned* __restrict r = out.data();
    for (auto _ : state) {
        for (long i = 0; i < big; ++i) {
            const long c = static_cast<long>(k[i]);
            // Shifting a 32-bit value by 32 or more is undefined in C++, so such counts give 0
            // explicitly. A negative count shifts right by its magnitude: x = 5 gives 20 for c = 2
            // and 1 for c = -2.
            r[i] = c >= 0 ? (c >= 32 ? 0U : x[i] << c) : (c <= -32 ? 0U : x[i] >> -c);
        }
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * big);
}

// The same loop with the tests the builtin must make: a whole count (NaN refused), and counts
// past the width, without a branch on the count.
[[noreturn]] __attribute__((noinline)) void refuse() { throw std::invalid_argument("count"); }
void BM_loop_bitshift_checked_uint32_1e7(benchmark::State& state) {
    const auto a = values<unsigned>(big, 3), b = values<double>(big, 4, -8, 17);
    const unsigned* __restrict x = a->payload<matrix<unsigned>>().data();
    const double* __restrict k = b->payload<matrix<double>>().data();
    std::vector<unsigned> out(big);
    unsigned* __restrict r = out.data();
    for (auto _ : state) {
        for (long i = 0; i < big; ++i) {
            // Bounding the count keeps the conversion to long in range without changing the result
            // for large whole counts: 1e300 becomes 65, which still lies past the 32-bit width and
            // gives 0. NaN fails both comparisons and stays NaN.
            const double cut = k[i] < -65 ? -65 : k[i] > 65 ? 65 : k[i];
            const long c = static_cast<long>(cut);
            // A fraction is lost in the conversion and shows up here: 2.5 becomes 2, and 2.0
            // differs from 2.5.
            if (static_cast<double>(c) != cut) refuse();
            // Both directions are computed for each element and one is picked afterwards. The
            // direction not wanted shifts by 0, so neither shift sees a negative amount: for c =
            // -3, up is x << 0, down is x >> 3, and down is chosen.
            const unsigned up = c >= 32 ? 0U : x[i] << (c < 0 ? 0 : c);
            const unsigned down = c <= -32 ? 0U : x[i] >> (c > 0 ? 0 : -c);
            r[i] = c >= 0 ? up : down;
        }
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * big);
}

void BM_bitcmp_uint32_1e7(benchmark::State& state) { run_builtin(state, "bitcmp", {values<unsigned>(big, 5)}, big); }
void BM_loop_bitcmp_uint32_1e7(benchmark::State& state) {
    const auto a = values<unsigned>(big, 5);
    const unsigned* __restrict x = a->payload<matrix<unsigned>>().data();
    std::vector<unsigned> out(big);
    unsigned* __restrict r = out.data();
    for (auto _ : state) {
        for (long i = 0; i < big; ++i) r[i] = ~x[i];
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * big);
}
// The second input is a single double, so one bit position serves the whole array, unlike bitshift
// above with a count per element.
void BM_bitset_uint32_1e7(benchmark::State& state) {
    run_builtin(state, "bitset", {values<unsigned>(big, 6), std::make_shared<za_obj>(5.0)}, big);
}

// Serial against parallel at n elements: the threshold belongs where the parallel row wins.
template <elementwise_execution Mode> void BM_bitand_at(benchmark::State& state) {
    const long n = state.range(0);
    run_builtin(state, "bitand", {values<unsigned>(n, 1), values<unsigned>(n, 2)}, n, Mode);
}
template <elementwise_execution Mode> void BM_bitshift_at(benchmark::State& state) {
    const long n = state.range(0);
    run_builtin(state, "bitshift", {values<unsigned>(n, 3), values<double>(n, 4, -8, 17)}, n, Mode);
}
// Works on whole non-negative doubles, where the 1e7 bitcmp rows use uint32, so the two sets of
// figures are not directly comparable.
template <elementwise_execution Mode> void BM_bitcmp_at(benchmark::State& state) {
    const long n = state.range(0);
    run_builtin(state, "bitcmp", {values<double>(n, 5, 0, 1L << 40)}, n, Mode);
}

}  // namespace

BENCHMARK(BM_bitand_uint32_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bitand_uint32_1e7_serial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_bitand_uint32_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bitshift_uint32_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bitshift_uint32_1e7_serial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_bitshift_uint32_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_bitshift_checked_uint32_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bitcmp_uint32_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_bitcmp_uint32_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bitset_uint32_1e7)->Unit(benchmark::kMillisecond);
// Steps of 4 from 4096 to 4194304 give six sizes. The serial and parallel rows need the same
// range, as the threshold is read by comparing them size by size.
BENCHMARK(BM_bitand_at<elementwise_execution::serial>)->RangeMultiplier(4)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_bitand_at<elementwise_execution::parallel>)->RangeMultiplier(4)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_bitshift_at<elementwise_execution::serial>)->RangeMultiplier(4)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_bitshift_at<elementwise_execution::parallel>)->RangeMultiplier(4)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMicrosecond);
// bitcmp starts at 64 elements and so has nine sizes, reaching below the other two pairs.
BENCHMARK(BM_bitcmp_at<elementwise_execution::serial>)->RangeMultiplier(4)->Range(1 << 6, 1 << 22)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_bitcmp_at<elementwise_execution::parallel>)->RangeMultiplier(4)->Range(1 << 6, 1 << 22)->Unit(benchmark::kMicrosecond);
