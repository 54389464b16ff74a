// Serial against parallel element loops of the numeric casts, to place the threshold at
// which an OpenMP region starts to pay. Run with --benchmark_filter as needed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <memory>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

template <class T>
std::shared_ptr<const za_obj> source(long n) {
    auto m = std::make_unique<matrix<T>>(std::vector<long>{1, n});
    for (long i = 0; i < n; ++i) (*m)[i] = static_cast<T>(std::sin(static_cast<double>(i)) * 30000.0 + 0.5);
    return std::make_shared<za_obj>(matrix_elem_traits<T>::code, m.release());
}

template <class From, int To>
void cast_loop(benchmark::State& state, cast_execution mode) {
    const long n = state.range(0);
    auto v = source<From>(n);
    cast_execution_scope scope(mode);
    for (auto _ : state) {
        auto r = matrix_numeric_cast<To>(v);
        benchmark::DoNotOptimize(r.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <class From, int To>
void serial(benchmark::State& s) { cast_loop<From, To>(s, cast_execution::serial); }
template <class From, int To>
void parallel(benchmark::State& s) { cast_loop<From, To>(s, cast_execution::parallel); }

void sizes(benchmark::internal::Benchmark* b) {
    for (long n : {100L, 1000L, 3000L, 10000L, 30000L, 100000L, 300000L, 1000000L, 10000000L}) b->Arg(n);
}

}  // namespace

// double to int16: rounding and saturation, the dearest real rule.
BENCHMARK(serial<double, 2>)->Apply(sizes);
BENCHMARK(parallel<double, 2>)->Apply(sizes);
// int32 to double: plain widening, the cheapest rule.
BENCHMARK(serial<int, 9>)->Apply(sizes);
BENCHMARK(parallel<int, 9>)->Apply(sizes);
// double to single: one rounding per element.
BENCHMARK(serial<double, 10>)->Apply(sizes);
BENCHMARK(parallel<double, 10>)->Apply(sizes);
