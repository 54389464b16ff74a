// Elementwise a.*b and a./b on 1e7 doubles against a plain loop with the same output
// handling (reused result array, or a fresh one per call), plus a complex quotient and an
// integer quotient for scale. Thread counts come from OMP_NUM_THREADS.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

constexpr long n_items = 10'000'000;

double sample(long i, double scale) { return (std::sin(static_cast<double>(i)) + 1.5) * scale; }

template <class T> std::shared_ptr<const za_obj> source(long n, double scale) {
    auto m = std::make_unique<matrix<T>>(std::vector<long>{n, 1});
    for (long i = 0; i < n; ++i) {
        if constexpr (std::is_same_v<T, std::complex<double>>) (*m)[i] = T(sample(i, scale), sample(i + 7, scale));
        else (*m)[i] = static_cast<T>(sample(i, scale));
    }
    return std::make_shared<za_obj>(matrix_elem_traits<T>::code, m.release());
}

using entry = void (*)(value_inputs&, value_outputs&);

// The output slot keeps its array between calls (the operand check reuses a private array of
// the right size), as an assignment to the same variable in a loop does.
template <class L, class R> void run_operator(benchmark::State& state, entry op, double lscale, double rscale) {
    value_inputs in{source<L>(n_items, lscale), source<R>(n_items, rscale)};
    value_outputs out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        op(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n_items);
}

// A fresh output slot per call: the result array is allocated every time.
void run_operator_fresh(benchmark::State& state, entry op) {
    value_inputs in{source<double>(n_items, 1.0), source<double>(n_items, 2.0)};
    for (auto _ : state) {
        value_outputs out{std::make_shared<za_obj>()};
        op(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n_items);
}

template <class Op> void run_loop(benchmark::State& state, Op op, bool fresh) {
    std::vector<double> a(n_items), b(n_items), kept(n_items);
    for (long i = 0; i < n_items; ++i) a[i] = sample(i, 1.0), b[i] = sample(i, 2.0);
    for (auto _ : state) {
        std::unique_ptr<double[]> owned(fresh ? new double[n_items] : nullptr);
        double* out = fresh ? owned.get() : kept.data();
        for (long i = 0; i < n_items; ++i) out[i] = op(a[i], b[i]);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n_items);
}

void BM_times_double(benchmark::State& s) { run_operator<double, double>(s, elementwise_times, 1.0, 2.0); }
void BM_rdivide_double(benchmark::State& s) { run_operator<double, double>(s, elementwise_rdivide, 1.0, 2.0); }
void BM_times_double_fresh(benchmark::State& s) { run_operator_fresh(s, elementwise_times); }
void BM_rdivide_double_fresh(benchmark::State& s) { run_operator_fresh(s, elementwise_rdivide); }
void BM_loop_times(benchmark::State& s) { run_loop(s, [](double x, double y) { return x * y; }, false); }
void BM_loop_divide(benchmark::State& s) { run_loop(s, [](double x, double y) { return x / y; }, false); }
void BM_loop_times_fresh(benchmark::State& s) { run_loop(s, [](double x, double y) { return x * y; }, true); }
void BM_loop_divide_fresh(benchmark::State& s) { run_loop(s, [](double x, double y) { return x / y; }, true); }
void BM_rdivide_complex(benchmark::State& s) {
    run_operator<std::complex<double>, std::complex<double>>(s, elementwise_rdivide, 1.0, 2.0);
}
void BM_rdivide_int32_double(benchmark::State& s) { run_operator<int, double>(s, elementwise_rdivide, 1000.0, 3.0); }

}  // namespace

BENCHMARK(BM_times_double)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_loop_times)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_rdivide_double)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_loop_divide)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_times_double_fresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_loop_times_fresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_rdivide_double_fresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_loop_divide_fresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_rdivide_complex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_rdivide_int32_double)->Unit(benchmark::kMillisecond)->UseRealTime();
