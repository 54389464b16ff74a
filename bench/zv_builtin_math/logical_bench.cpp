// The logical operators through the registered builtins against a plain loop over the same
// arrays: two equal-shape arrays of 1e7 doubles (flat, with the NaN test on both sides), two of
// 1e7 logical bytes, a 1000x1000 double array against a scalar (tiled) and the negation.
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

// Times the registered and, or, xor and not builtins against one hand-written loop. Each benchmark
// builds its operands first and passes them to run_builtin, which fixes the execution mode, finds
// the builtin by name and calls it repeatedly into one reused output vector. The serial variants
// differ from their partners only in that mode. The hand-written loop reads the same operands
// through raw pointers, so it measures the element work without a builtin call.
constexpr long big = 10000000;

// Every third element is zero and phase shifts where. Phase 0 puts zeros at 0, 3, 6 and phase 1 at
// 2, 5, 8, so the "and" of the two is true just at 1, 4, 7.
std::shared_ptr<const za_obj> doubles(long rows, long cols, long phase) {
    auto m = std::make_unique<matrix<double>>(std::vector<long>{rows, cols});
    for (long i = 0; i < m->size(); ++i) (*m)[i] = (i + phase) % 3 == 0 ? 0.0 : 1.5;
    // release() gives up the unique_ptr's ownership, so the matrix is not deleted when m leaves
    // scope.
    return std::make_shared<za_obj>(ZA_DOUBLE, m.release());
}

// With phase 0 the true bytes sit at 0, 3, 6 and with phase 1 at 2, 5, 8. They never coincide, so
// xor is true at two of every three positions.
std::shared_ptr<const za_obj> bits(long n, long phase) {
    auto m = std::make_unique<matrix<bool>>(std::vector<long>{n, 1});
    for (long i = 0; i < n; ++i) (*m)[i] = (i + phase) % 3 == 0;
    return std::make_shared<za_obj>(ZA_LOGICAL, m.release());
}

void run_builtin(benchmark::State& state, const char* name, value_inputs in, long n,
                 elementwise_execution mode = elementwise_execution::automatic) {
    // A named object, because a temporary would be destroyed at the end of this statement, before
    // the timing loop runs.
    elementwise_execution_scope scope(mode);
    const BuiltinFunction fn = lookup_builtin_function(name);
    // Made once, so later iterations call the builtin with the slot as the previous call left it.
    value_outputs out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_and_double_1e7(benchmark::State& state) { run_builtin(state, "and", {doubles(big, 1, 0), doubles(big, 1, 1)}, big); }
void BM_and_double_1e7_serial(benchmark::State& state) {
    run_builtin(state, "and", {doubles(big, 1, 0), doubles(big, 1, 1)}, big, elementwise_execution::serial);
}
void BM_loop_and_double_1e7(benchmark::State& state) {
    const auto a = doubles(big, 1, 0), b = doubles(big, 1, 1);
    const double* x = a->payload<matrix<double>>().data();
    const double* y = b->payload<matrix<double>>().data();
    std::vector<unsigned char> r(big);
    for (auto _ : state) {
        // The single & evaluates both comparisons for each element, where && would bring in a
        // short-circuit branch.
        for (long i = 0; i < big; ++i) r[i] = (x[i] != 0) & (y[i] != 0);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * big);
}

void BM_xor_logical_1e7(benchmark::State& state) { run_builtin(state, "xor", {bits(big, 0), bits(big, 1)}, big); }
void BM_xor_logical_1e7_serial(benchmark::State& state) {
    run_builtin(state, "xor", {bits(big, 0), bits(big, 1)}, big, elementwise_execution::serial);
}

void BM_or_scalar_1000x1000(benchmark::State& state) {
    // Or with 0.0 leaves the answer to the array alone, so both truth values occur. The item count
    // is 1000 * 1000.
    run_builtin(state, "or", {doubles(1000, 1000, 0), std::make_shared<za_obj>(0.0)}, 1000000);
}

void BM_not_double_1e7(benchmark::State& state) { run_builtin(state, "not", {doubles(big, 1, 0)}, big); }

// One scalar pair: the cost of a call as a loop condition pays it.
void BM_and_scalar_scalar(benchmark::State& state) {
    // The operands differ in type, one double and one logical. With n = 1 the item rate is simply
    // calls per second.
    run_builtin(state, "and", {std::make_shared<za_obj>(1.0), std::make_shared<za_obj>(true)}, 1);
}

}  // namespace

BENCHMARK(BM_and_double_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_and_double_1e7_serial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_and_double_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_xor_logical_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_xor_logical_1e7_serial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_or_scalar_1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_not_double_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_and_scalar_scalar);
