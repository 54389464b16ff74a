// A 1e7-element double array created through the extension interface and filled through its
// data pointer, against a plain zero-filled allocation and the same loop.
#include <benchmark/benchmark.h>

#include <memory>

#include <zelvara/zvx/zvx.hpp>

namespace {

constexpr std::size_t k_count = 10000000;

void fill(double* p)
{
    for (std::size_t i = 0; i < k_count; ++i) p[i] = static_cast<double>(i) * 0.5;
    benchmark::DoNotOptimize(p);
}

void BM_zvx_create_and_fill(benchmark::State& state)
{
    for (auto _ : state) {
        zxArray* a = zxCreateDoubleMatrix(k_count, 1, 0);
        fill(zxGetDoubles(a));
        zxDestroyArray(a);
    }
}

void BM_plain_allocation_and_fill(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<double[]> a(new double[k_count]());
        fill(a.get());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_zvx_create_and_fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_allocation_and_fill)->Unit(benchmark::kMillisecond);
