// Strided against contiguous iteration over 1e7 doubles, and single-element appends by conservative resize.
#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>

using zelv::matrix;

namespace {

// Sums ten million doubles by pointer, by iterator over a solid block and by iterator over two
// kinds of strided view, so the cost of the iterator and of the stride can be told apart. A last
// benchmark times growth one element at a time. The matrices for the walks are made before the
// timed loop.
constexpr long k_count = 10'000'000;

void contiguous_pointer(benchmark::State& state) {
    matrix<double> m(k_count, 1);
    for (auto _ : state) {
        double s = 0;
        // The raw pointer is the baseline: it relies on the elements of an owned matrix lying next
        // to each other.
        const double* p = m.data();
        for (long k = 0; k < m.size(); ++k) s += p[k];
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * k_count);
}

void contiguous_iterator(benchmark::State& state) {
    matrix<double> m(k_count, 1);
    for (auto _ : state) {
        double s = 0;
        for (auto it = m.begin(), e = m.end(); it != e; ++it) s += *it;
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * k_count);
}

// Every second element of a 2e7 block: a 1e7-element view with row stride 2.
void strided_iterator(benchmark::State& state) {
    matrix<double> base(2 * k_count, 1);
    // The view takes base elements 0, 2, 4 and so on, which is why base needs twice k_count
    // elements.
    matrix<double> v = base.view(k_count, 1, 0, -1, 2);
    for (auto _ : state) {
        double s = 0;
        for (auto it = v.begin(), e = v.end(); it != e; ++it) s += *it;
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * k_count);
}

// The upper half of every column of a 2000x10000 block: 1e7 elements, a jump at every column end.
void strided_2d_iterator(benchmark::State& state) {
    matrix<double> base(2000, 10000);
    // Columns start 2000 elements apart but only 1000 are taken, so after element 999 the walk
    // goes on at 2000.
    matrix<double> v = base.view(1000, 10000, 0, 2000, 1);
    for (auto _ : state) {
        double s = 0;
        for (auto it = v.begin(), e = v.end(); it != e; ++it) s += *it;
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * v.size());
}

void append_by_conservative_resize(benchmark::State& state) {
    const long n = state.range(0);
    for (auto _ : state) {
        matrix<double> m;
        for (long k = 0; k < n; ++k) {
            // The resize must come first, since index k exists only once there are k + 1 columns.
            m.conservative_resize(1, k + 1);
            m[k] = static_cast<double>(k);
        }
        benchmark::DoNotOptimize(m.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(contiguous_pointer)->Unit(benchmark::kMillisecond);
BENCHMARK(contiguous_iterator)->Unit(benchmark::kMillisecond);
BENCHMARK(strided_iterator)->Unit(benchmark::kMillisecond);
BENCHMARK(strided_2d_iterator)->Unit(benchmark::kMillisecond);
// A single iteration, which already performs 100,000 resizes.
BENCHMARK(append_by_conservative_resize)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
