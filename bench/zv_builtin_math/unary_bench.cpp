// The one-input elementwise builtins through the registry against a plain libm loop into a
// buffer allocated per call (as the builtin must), serial against parallel loops to place the
// thresholds, the complex route of log and sqrt, and cos of a sparse matrix.
// Thread counts come from OMP_NUM_THREADS; run with --benchmark_filter as needed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Values in [0.5, 2.5]: inside every function's real domain.
std::vector<double> samples(long n) {
    // The sequence depends on n alone, so the builtin and the plain loop work on identical data at
    // each size.
    std::vector<double> v(static_cast<std::size_t>(n));
    // sin stays within [-1, 1], which gives the stated range: i = 0 yields 1.5 and i = 1 about
    // 2.34.
    for (long i = 0; i < n; ++i) v[i] = 1.5 + std::sin(static_cast<double>(i));
    return v;
}

// Copies v into an n x 1 column. The unique_ptr owns the matrix while it is filled; release() then
// hands the raw pointer to the za_obj, and nothing here deletes it afterwards.
std::shared_ptr<const za_obj> value_of(const std::vector<double>& v) {
    auto m = std::make_unique<matrix<double>>(std::vector<long>{static_cast<long>(v.size()), 1});
    for (std::size_t i = 0; i < v.size(); ++i) (*m)[static_cast<long>(i)] = v[i];
    return std::make_shared<za_obj>(ZA_DOUBLE, m.release());
}

// Times one registered builtin on a single input. Callers must register a size argument and build
// x with that many elements, because the item count below comes from state.range(0) and not from
// x.
void run_builtin(benchmark::State& state, const char* name, std::shared_ptr<const za_obj> x,
                 elementwise_execution mode = elementwise_execution::automatic) {
    // The scope has to be a named local that lives past the loop, so that the chosen mode covers
    // every timed call.
    elementwise_execution_scope scope(mode);
    const BuiltinFunction fn = lookup_builtin_function(name);
    // Lookup and input are prepared once, outside the timed loop; each pass reads the same
    // operand.
    value_inputs in{std::move(x)};
    for (auto _ : state) {
        // A fresh output slot per pass keeps the allocation of the result inside the measured
        // time, which run_plain matches with its own buffer.
        value_outputs out{std::make_shared<za_obj>()};
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// F is a template argument, so the compiler knows the callee and may inline it into the loop.
template <double (*F)(double)> void run_plain(benchmark::State& state) {
    const std::vector<double> a = samples(state.range(0));
    const long n = state.range(0);
    for (auto _ : state) {
        // The trailing () zero-fills the buffer, so a pass covers the allocation, the clearing and
        // the computation.
        std::unique_ptr<double[]> out(new double[static_cast<std::size_t>(n)]());
        for (long i = 0; i < n; ++i) out[i] = F(a[i]);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// ZV_UNARY_PAIR pastes plain_ onto the builtin's name to find these wrappers, so the names must
// match the registry's; plain_abs therefore keeps the name abs although it calls fabs.
double plain_sin(double x) { return std::sin(x); }
double plain_exp(double x) { return std::exp(x); }
double plain_log(double x) { return std::log(x); }
double plain_sqrt(double x) { return std::sqrt(x); }
double plain_abs(double x) { return std::fabs(x); }

// For sin this defines BM_sin, BM_sin_serial, BM_sin_parallel and BM_plain_sin, and #fn supplies
// the lookup string "sin". The first two registrations run five sizes, 1000 to 10000000 in steps
// of ten; the serial and parallel ones run the fifteen powers of two from 256 to 4194304, so their
// rows pair up size by size.
#define ZV_UNARY_PAIR(fn)                                                                                       \
    void BM_##fn(benchmark::State& state) { run_builtin(state, #fn, value_of(samples(state.range(0)))); }     \
    void BM_##fn##_serial(benchmark::State& state) {                                                          \
        run_builtin(state, #fn, value_of(samples(state.range(0))), elementwise_execution::serial);            \
    }                                                                                                           \
    void BM_##fn##_parallel(benchmark::State& state) {                                                        \
        run_builtin(state, #fn, value_of(samples(state.range(0))), elementwise_execution::parallel);          \
    }                                                                                                           \
    void BM_plain_##fn(benchmark::State& state) { run_plain<plain_##fn>(state); }                              \
    BENCHMARK(BM_##fn)->RangeMultiplier(10)->Range(1000, 10000000);                                             \
    BENCHMARK(BM_plain_##fn)->RangeMultiplier(10)->Range(1000, 10000000);                                       \
    BENCHMARK(BM_##fn##_serial)->RangeMultiplier(2)->Range(256, 1 << 22);                                       \
    BENCHMARK(BM_##fn##_parallel)->RangeMultiplier(2)->Range(256, 1 << 22);

// The macro body already ends in a semicolon, so the uses carry none. A new function needs its
// plain_ wrapper above first.
ZV_UNARY_PAIR(sin)
ZV_UNARY_PAIR(exp)
ZV_UNARY_PAIR(log)
ZV_UNARY_PAIR(sqrt)
ZV_UNARY_PAIR(abs)

// One negative element sends the whole array down the complex route.
void BM_log_one_negative(benchmark::State& state) {
    std::vector<double> v = samples(state.range(0));
    // With 1000 elements this is v[500]; the rest stay at 0.5 or more. log(-1) is pi times i,
    // which a real result could not hold.
    v[v.size() / 2] = -1;
    run_builtin(state, "log", value_of(v));
}
void BM_sqrt_one_negative(benchmark::State& state) {
    std::vector<double> v = samples(state.range(0));
    // sqrt(-1) is i, so again a single element decides the route. The change must come before
    // value_of, which copies the vector.
    v[v.size() / 2] = -1;
    run_builtin(state, "sqrt", value_of(v));
}
// The sizes equal those of BM_log and BM_sqrt, so the cost of the complex route can be read row
// against row.
BENCHMARK(BM_log_one_negative)->RangeMultiplier(10)->Range(1000, 10000000);
BENCHMARK(BM_sqrt_one_negative)->RangeMultiplier(10)->Range(1000, 10000000);

// cos of a 10000 x 10000 sparse matrix with 100000 entries: every position is stored.
void BM_cos_sparse(benchmark::State& state) {
    const long n = 10000, stored = 100000;
    std::vector<triplet<double>> t;
    // The values run from 1 to 7, so no stored entry is zero, and the remainders keep both indices
    // in 0..9999. The products need a 64-bit long: 99999 * 104729 is about 1.05e10.
    for (long k = 0; k < stored; ++k) t.push_back({1.0 + double(k % 7), (k * 7919) % n, (k * 104729) % n});
    auto x = std::make_shared<za_obj>(ZA_SPARSE_DOUBLE, new sparse_matrix<double>(t, n, n));
    const BuiltinFunction fn = lookup_builtin_function("cos");
    value_inputs in{x};
    for (auto _ : state) {
        // cos(0) is 1, so the empty positions turn into ones and the result covers 10^8 positions,
        // 800 MB of doubles for the values alone. Declaring out inside the loop drops this pass's
        // reference before the next call.
        value_outputs out{std::make_shared<za_obj>()};
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}
BENCHMARK(BM_cos_sparse)->Unit(benchmark::kMillisecond);

}  // namespace
