// Comparisons through the registered builtins against a plain loop over the same arrays: a
// 1000x1000 double array against a scalar (the tiled broadcast form) and two equal-shape arrays
// of 1e7 doubles (the flat form), each with the engine's automatic and serial loops.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Times the registered lt and eq builtins and plain loops that write one byte per comparison.
// Operands are sine sequences, and the phase argument decides how two of them relate: different
// phases give mixed answers, equal phases give identical arrays. run_builtin applies the requested
// execution mode, looks the function up once and repeats the call into one reused output. The
// serial variants use the same inputs as the automatic ones, so the mode is the sole difference
// between them.
std::shared_ptr<const za_obj> source(long rows, long cols, double phase) {
    auto m = std::make_unique<matrix<double>>(std::vector<long>{rows, cols});
    for (long i = 0; i < m->size(); ++i) (*m)[i] = std::sin(static_cast<double>(i) + phase);
    return std::make_shared<za_obj>(ZA_DOUBLE, m.release());
}

void run_builtin(benchmark::State& state, const char* name, std::shared_ptr<const za_obj> a,
                 std::shared_ptr<const za_obj> b, long n, elementwise_execution mode) {
    // Stays alive until the function returns, so the mode covers every call in the timing loop.
    elementwise_execution_scope scope(mode);
    // Looked up before timing starts, so the measured cost is that of the call and not of the
    // search by name.
    const BuiltinFunction fn = lookup_builtin_function(name);
    value_inputs in{a, b};
    value_outputs out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_lt_scalar_1000x1000(benchmark::State& state) {
    // About 58 percent of sine values lie below 0.25, so the result mixes true and false. The
    // plain loop must use the same constant and phase to stay comparable.
    run_builtin(state, "lt", source(1000, 1000, 0), std::make_shared<za_obj>(0.25), 1000000,
                elementwise_execution::automatic);
}
void BM_lt_scalar_1000x1000_serial(benchmark::State& state) {
    run_builtin(state, "lt", source(1000, 1000, 0), std::make_shared<za_obj>(0.25), 1000000,
                elementwise_execution::serial);
}
void BM_loop_lt_scalar_1000x1000(benchmark::State& state) {
    const auto a = source(1000, 1000, 0);
    const double* x = a->payload<matrix<double>>().data();
    // One byte per result. A std::vector<bool> would pack bits and add masking work to each store.
    // The zero fill also touches the memory before timing.
    std::vector<unsigned char> r(1000000);
    for (auto _ : state) {
        for (long i = 0; i < 1000000; ++i) r[i] = x[i] < 0.25;
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}

// One scalar against another: the cost of a call as a loop condition pays it.
void BM_lt_scalar_scalar(benchmark::State& state) {
    // Counts one item per call, so the item rate is the call rate.
    run_builtin(state, "lt", std::make_shared<za_obj>(1.0), std::make_shared<za_obj>(2.0), 1,
                elementwise_execution::automatic);
}

constexpr long big = 10000000;
void BM_lt_equal_1e7(benchmark::State& state) {
    // Phases 0 and 1 compare sin(i) with sin(i + 1), which is true for about half of the
    // positions.
    run_builtin(state, "lt", source(big, 1, 0), source(big, 1, 1), big, elementwise_execution::automatic);
}
void BM_lt_equal_1e7_serial(benchmark::State& state) {
    run_builtin(state, "lt", source(big, 1, 0), source(big, 1, 1), big, elementwise_execution::serial);
}
void BM_eq_equal_1e7(benchmark::State& state) {
    // Both operands use phase 0 and hold identical values in separate arrays, so every comparison
    // is true.
    run_builtin(state, "eq", source(big, 1, 0), source(big, 1, 0), big, elementwise_execution::automatic);
}
void BM_loop_lt_equal_1e7(benchmark::State& state) {
    const auto a = source(big, 1, 0), b = source(big, 1, 1);
    const double* x = a->payload<matrix<double>>().data();
    const double* y = b->payload<matrix<double>>().data();
    std::vector<unsigned char> r(big);
    for (auto _ : state) {
        // The bytes are written without a branch, and the phases match the lt benchmarks above.
        for (long i = 0; i < big; ++i) r[i] = x[i] < y[i];
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * big);
}

}  // namespace

// No unit is set, so this one is reported in the library's default nanoseconds, which suits a
// single call better than the larger units below.
BENCHMARK(BM_lt_scalar_scalar);
BENCHMARK(BM_lt_scalar_1000x1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_lt_scalar_1000x1000_serial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_loop_lt_scalar_1000x1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_lt_equal_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lt_equal_1e7_serial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_eq_equal_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_lt_equal_1e7)->Unit(benchmark::kMillisecond);
