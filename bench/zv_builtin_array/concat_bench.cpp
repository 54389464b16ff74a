// Concatenation costs: growing a row with x = [x v] against filling a preallocated row, [A B]
// of two 1e7-element rows against a copy of their bytes, and cat along dims 1 and 2 against
// the bracket drivers it should reduce to.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {
// The builtins under test (private to the library, declared here to link it).
void horzcat(std::vector<std::shared_ptr<const za_obj>>& inputs, std::vector<std::shared_ptr<za_obj>>& outputs);
void vertcat(std::vector<std::shared_ptr<const za_obj>>& inputs, std::vector<std::shared_ptr<za_obj>>& outputs);
// Unlike the two above, it takes the dimension as its first input, ahead of the arrays.
void cat(std::vector<std::shared_ptr<const za_obj>>& inputs, std::vector<std::shared_ptr<za_obj>>& outputs);
}  // namespace zelv::internal

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

std::shared_ptr<za_obj> ones_row(long n) {
    auto* m = new zelv::matrix<double>(1, n);
    for (long k = 0; k < n; ++k) (*m)[k] = 1.0;
    return std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
}

// Feeds each result back in as the next left operand, so the cost of a step may depend on the
// length reached. If every call copied the whole row, n = 1000 would move 0 + 1 + ... + 999 =
// 499500 old elements, and ten times the length would cost about a hundred times as much.
void BM_GrowByConcat(benchmark::State& state) {
    const long n = state.range(0);
    const auto v = std::make_shared<za_obj>(2.0);
    for (auto _ : state) {
        // Starts from a double object without a matrix, the empty x of the first x = [x v].
        std::shared_ptr<za_obj> x = std::make_shared<za_obj>(zelv::ZA_DOUBLE, static_cast<const void*>(nullptr));
        for (long k = 0; k < n; ++k) {
            list in{x, v};
            outs out{std::make_shared<za_obj>()};
            zelv::internal::horzcat(in, out);
            x = out[0];
        }
        benchmark::DoNotOptimize(x);
    }
    // Counts appended elements, so equal rates for both lengths mean a constant cost per append.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GrowByConcat)->Arg(1000)->Arg(10000);

// The lower bound for growing: one allocation, n plain stores and the release of the object, all
// inside the timed loop.
void BM_GrowPreallocated(benchmark::State& state) {
    const long n = state.range(0);
    for (auto _ : state) {
        auto* m = new zelv::matrix<double>(1, n);
        za_obj x(zelv::ZA_DOUBLE, m);
        for (long k = 0; k < n; ++k) (*m)[k] = 2.0;
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GrowPreallocated)->Arg(1000)->Arg(10000);

void BM_HorzcatTwoLargeRows(benchmark::State& state) {
    const long n = 10000000;
    list in{ones_row(n), ones_row(n)};
    for (auto _ : state) {
        // horzcat takes its list by non-const reference, so each call gets a fresh one; only the
        // pointers are copied, not the 1e7 elements behind them.
        list args(in);
        outs out{std::make_shared<za_obj>()};
        zelv::internal::horzcat(args, out);
        benchmark::DoNotOptimize(out[0]);
    }
    // Two rows of 1e7 doubles make 160 million bytes per iteration, the same figure as in the
    // memcpy benchmark, so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * 2 * n * static_cast<long>(sizeof(double)));
}
BENCHMARK(BM_HorzcatTwoLargeRows)->Unit(benchmark::kMillisecond);

void BM_MemcpyTwoLargeRows(benchmark::State& state) {
    const long n = 10000000;
    std::vector<double> a(n, 1.0), b(n, 1.0);
    for (auto _ : state) {
        // The trailing parentheses zero the block before the copies overwrite it, so every output
        // element is written twice and the rate includes that fill.
        std::unique_ptr<double[]> out(new double[2 * n]());
        std::memcpy(out.get(), a.data(), n * sizeof(double));
        std::memcpy(out.get() + n, b.data(), n * sizeof(double));
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(state.iterations() * 2 * n * static_cast<long>(sizeof(double)));
}
BENCHMARK(BM_MemcpyTwoLargeRows)->Unit(benchmark::kMillisecond);

// Joins a 1000x1000 matrix with itself, both operands being one shared object. Dimension 3 has no
// bracket form to be compared with. Building the dimension scalar and the lists is timed too,
// though it is tiny beside the two million elements.
void BM_CatAlong(benchmark::State& state) {
    const double dim = static_cast<double>(state.range(0));
    auto* m = new zelv::matrix<double>(1000, 1000);
    const std::shared_ptr<const za_obj> a = std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
    for (auto _ : state) {
        list in{std::make_shared<za_obj>(dim), a, a};
        outs out{std::make_shared<za_obj>()};
        zelv::internal::cat(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(BM_CatAlong)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The counterpart of BM_CatAlong with argument 1: the same operands without the dimension, so the
// difference between them is the overhead of cat.
void BM_VertcatSame(benchmark::State& state) {
    auto* m = new zelv::matrix<double>(1000, 1000);
    const std::shared_ptr<const za_obj> a = std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
    for (auto _ : state) {
        list in{a, a};
        outs out{std::make_shared<za_obj>()};
        zelv::internal::vertcat(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(BM_VertcatSame)->Unit(benchmark::kMicrosecond);

}  // namespace
