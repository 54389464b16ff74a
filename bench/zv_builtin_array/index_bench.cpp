// Indexed reference and assignment through block: per-access cost against the array size, and
// appends x(end+1) = v, which must grow in amortised constant time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using zelv::za_obj;
using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// Finds the block builtin once, loading its library if the first lookup fails, and the benchmarks
// then call it directly with argument lists they build themselves. An array and an index with one
// output slot is a reference; a third input and no outputs is an assignment, whose effect stays in
// the first input. The scalar loops change the index object in place, which the list shares, so no
// argument building is timed there. Comparing the small and large array sizes shows whether a
// call's cost depends on the array.
zelv::BuiltinFunction block_fn() {
    static zelv::BuiltinFunction f = [] {
        zelv::BuiltinFunction g = nullptr;
        if (!zelv::lookup_shared_function("block", g)) {
            zelv::load_shared_library("libzv_builtin_array.so");
            zelv::lookup_shared_function("block", g);
        }
        return g;
    }();
    return f;
}

std::shared_ptr<za_obj> zeros(long n) {
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), new zelv::matrix<double>(1, n));
}

void BM_ScalarReference(benchmark::State& state) {
    const long n = state.range(0);
    auto a = zeros(n);
    auto i = std::make_shared<za_obj>(1.0);
    inputs in{a, i};
    outputs out{std::make_shared<za_obj>()};
    auto f = block_fn();
    double k = 0;
    for (auto _ : state) {
        i->payload<zelv::matrix<double>>()[0] = 1 + k;
        // The index runs from 1 to 997 and starts over, so it stays within the smaller array of
        // 1000, and both sizes touch the same few elements; a difference in time then comes from
        // the size, not from the cache.
        k = k + 1 < 997 ? k + 1 : 0;
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(BM_ScalarReference)->Arg(1000)->Arg(10000000);

void BM_ScalarAssignment(benchmark::State& state) {
    const long n = state.range(0);
    auto a = zeros(n);
    auto i = std::make_shared<za_obj>(1.0);
    auto v = std::make_shared<za_obj>(2.0);
    inputs in{a, i, v};
    outputs out;
    auto f = block_fn();
    double k = 0;
    for (auto _ : state) {
        i->payload<zelv::matrix<double>>()[0] = 1 + k;
        k = k + 1 < 997 ? k + 1 : 0;
        f(in, out);
    }
}
BENCHMARK(BM_ScalarAssignment)->Arg(1000)->Arg(10000000);

// A(i:i+1) and A(i:i+1) = [v v]: the general path (plan, gather, kernel).
void BM_RangeAssignment(benchmark::State& state) {
    const long n = state.range(0);
    auto a = zeros(n);
    // The range is fixed, so each call rewrites elements 1 and 2.
    const double idx[] = {1, 2};
    auto i = std::make_shared<za_obj>(idx, 1L, 2L);
    const double vals[] = {3, 4};
    auto v = std::make_shared<za_obj>(vals, 1L, 2L);
    inputs in{a, i, v};
    outputs out;
    auto f = block_fn();
    for (auto _ : state) f(in, out);
}
BENCHMARK(BM_RangeAssignment)->Arg(1000)->Arg(10000000);

// Every iteration starts from a new empty x. Index k is one past the end each time, and x is never
// reassigned, so the growth has to happen inside the object passed in.
void BM_Append(benchmark::State& state) {
    const long n = state.range(0);
    auto f = block_fn();
    for (auto _ : state) {
        auto x = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), new zelv::matrix<double>());
        auto i = std::make_shared<za_obj>(1.0);
        auto v = std::make_shared<za_obj>(1.0);
        inputs in{x, i, v};
        outputs out;
        for (long k = 1; k <= n; ++k) {
            i->payload<zelv::matrix<double>>()[0] = static_cast<double>(k);
            f(in, out);
        }
        benchmark::DoNotOptimize(x);
    }
    // Lets the library fit total time against n. Constant cost per append makes 100000 take about
    // ten times as long as 10000; copying on every append would make it about a hundred.
    state.SetComplexityN(n);
}
BENCHMARK(BM_Append)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace
