// The matrix product and the dense solve through their builtins against direct CBLAS and LAPACKE
// calls on the same matrices. The ratio direct/builtin of the product must stay at least 0.95.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <cblas.h>
#include <lapacke.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;

namespace {

// Fills a matrix with sin(seed + i) over its linear index, so equal arguments give equal data and
// different seeds give different operands. For a square matrix the diagonal is raised by the row
// count: with n = 1000 it lies between 999 and 1001, while the other entries of a row sum to at
// most 999 in absolute value.
std::shared_ptr<const za_obj> filled(long rows, long cols, double seed) {
    auto* m = new matrix<double>(rows, cols);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = std::sin(seed + static_cast<double>(i));
    // A strong diagonal keeps the solve well conditioned.
    if (rows == cols)
        for (long i = 0; i < rows; ++i) (*m)(i, i) += static_cast<double>(rows);
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

void BM_mtimes_builtin(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<std::shared_ptr<const za_obj>> in{filled(n, n, 1), filled(n, n, 2)};
    // One output value serves all passes, so its previous result is still there when the next
    // product starts; the fresh-output variant below removes that. The builtin is looked up once,
    // outside the loop.
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    const BuiltinFunction mtimes = lookup_builtin_function("mtimes");
    for (auto _ : state) {
        mtimes(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    // Counts 2 n^3 operations per product, so items per second reads as flop/s; n = 1000 gives 2e9
    // per pass. n is a long, which holds the 1.28e11 of n = 4000.
    state.SetItemsProcessed(state.iterations() * 2 * n * n * n);
}

// Each product into a fresh output value: the cost of a new result block (page faults on first
// touch, unmapping the previous one) included.
void BM_mtimes_builtin_fresh_output(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<std::shared_ptr<const za_obj>> in{filled(n, n, 1), filled(n, n, 2)};
    const BuiltinFunction mtimes = lookup_builtin_function("mtimes");
    for (auto _ : state) {
        // Declared inside the loop, so the output and its result block are also destroyed within
        // the timed pass.
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        mtimes(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * n * n * n);
}

// The baseline for both product benchmarks, using the same seeds and therefore the same operands.
// The result vector is allocated and zeroed before the loop, so its page faults are not timed.
void BM_mtimes_direct_dgemm(benchmark::State& state) {
    const long n = state.range(0);
    const auto a = filled(n, n, 1), b = filled(n, n, 2);
    std::vector<double> c(static_cast<std::size_t>(n * n));
    const int k = static_cast<int>(n);
    for (auto _ : state) {
        // With beta = 0 the old contents of c are overwritten rather than added to, so every pass
        // does the same work.
        cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, k, k, k, 1.0, a->payload<matrix<double>>().data(), k,
                    b->payload<matrix<double>>().data(), k, 0.0, c.data(), k);
        benchmark::DoNotOptimize(c.data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * n * n * n);
}

void BM_mldivide_builtin(benchmark::State& state) {
    const long n = state.range(0);
    // Seeds 3 and 4 are repeated in the direct version, so both solve the same system. The n x 1
    // right-hand side is not square and gets no raised diagonal.
    std::vector<std::shared_ptr<const za_obj>> in{filled(n, n, 3), filled(n, 1, 4)};
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    const BuiltinFunction mldivide = lookup_builtin_function("mldivide");
    for (auto _ : state) {
        mldivide(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
}

// dgesv overwrites its operands, so each run starts from fresh copies, as the builtin's does.
void BM_mldivide_direct_dgesv(benchmark::State& state) {
    const long n = state.range(0);
    const auto a = filled(n, n, 3), b = filled(n, 1, 4);
    // The buffers are allocated once; only the copies into them are timed. For n = 2000 the matrix
    // copy is 32 MB per pass.
    std::vector<double> lu(static_cast<std::size_t>(n * n)), x(static_cast<std::size_t>(n));
    std::vector<int> pivots(static_cast<std::size_t>(n));
    const int k = static_cast<int>(n);
    for (auto _ : state) {
        std::memcpy(lu.data(), a->payload<matrix<double>>().data(), lu.size() * sizeof(double));
        std::memcpy(x.data(), b->payload<matrix<double>>().data(), x.size() * sizeof(double));
        // Leaves the LU factors in lu and the solution in x, so x holds the right-hand side before
        // the call and the answer after it.
        LAPACKE_dgesv(LAPACK_COL_MAJOR, k, 1, lu.data(), k, pivots.data(), x.data(), k);
        benchmark::DoNotOptimize(x.data());
    }
}

// Entries lie between 1 and 2, so the square root is real for each of them and no special values
// enter the comparison.
std::shared_ptr<const za_obj> positive_column(long n) {
    auto* m = new matrix<double>(n, 1);
    for (long i = 0; i < n; ++i) (*m)[i] = 1.0 + std::fabs(std::sin(static_cast<double>(i)));
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// Raises a column to a scalar exponent through the builtin. The output is new in each pass, to
// match run_plain_loop, which also allocates its result every time.
void run_power_builtin(benchmark::State& state, double exponent) {
    const long n = state.range(0);
    std::vector<std::shared_ptr<const za_obj>> in{positive_column(n), std::make_shared<const za_obj>(exponent)};
    const BuiltinFunction power = lookup_builtin_function("power");
    for (auto _ : state) {
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        power(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_power_square_builtin(benchmark::State& state) { run_power_builtin(state, 2.0); }
void BM_power_sqrt_builtin(benchmark::State& state) { run_power_builtin(state, 0.5); }

// The plain loops write a fresh result each time, as the builtin does.
template <class F> void run_plain_loop(benchmark::State& state, F f) {
    const long n = state.range(0);
    // x must stay alive for the whole loop, because px points into its payload.
    const auto x = positive_column(n);
    const double* px = x->payload<matrix<double>>().data();
    for (auto _ : state) {
        // The vector zero-fills itself before the loop writes it, so the baseline's time includes
        // that first pass over the memory.
        std::vector<double> y(static_cast<std::size_t>(n));
        for (long i = 0; i < n; ++i) y[static_cast<std::size_t>(i)] = f(px[i]);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_power_square_plain_loop(benchmark::State& state) {
    // The lambda's type is a template argument, so the compiler can inline the operation into the
    // loop instead of making a call per element.
    run_plain_loop(state, [](double v) { return v * v; });
}
void BM_power_sqrt_plain_loop(benchmark::State& state) {
    run_plain_loop(state, [](double v) { return std::sqrt(v); });
}

// On a shared machine the fastest repetition is the figure least disturbed by other load.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

// 1e7 doubles are 80 MB for each operand and result, so memory traffic weighs heavily in these
// four figures. The min row appears only when the benchmark is run with repetitions.
BENCHMARK(BM_power_square_builtin)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_power_square_plain_loop)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_power_sqrt_builtin)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_power_sqrt_plain_loop)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
// Wall-clock time is used because a BLAS may spread the product over threads whose work the main
// thread's CPU time would miss. At n = 4000 each matrix takes 128 MB.
BENCHMARK(BM_mtimes_builtin)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_mtimes_builtin_fresh_output)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_mtimes_direct_dgemm)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_mldivide_builtin)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
// Size, time unit and statistic match the builtin's registration, so the two min rows can be
// divided directly.
BENCHMARK(BM_mldivide_direct_dgesv)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
