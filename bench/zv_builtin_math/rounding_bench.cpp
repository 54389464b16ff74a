// round, floor, fix, round(x, 2), round(x, 3, 'significant') and sign through
// the registry, single-threaded, against plain loops into a buffer allocated
// per call; complex(a, b) for two equal columns and for a column against a row.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Times rounding, sign and complex construction through the registry against a plain loop per
// element. samples supplies values between -100 and 100, value_of copies them into a column or a
// row, and run_builtin or run_plain repeats the work. Both runners create their output inside the
// timing loop, so allocation counts on each side. The length comes from the registered argument,
// and the copying of inputs happens before timing starts.
std::vector<double> samples(long n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) v[i] = 100.0 * std::sin(static_cast<double>(i));
    return v;
}

// The elements are the same either way and just the shape changes: n x 1 by default, 1 x n when
// row is set.
std::shared_ptr<const za_obj> value_of(const std::vector<double>& v, bool row = false) {
    const long n = static_cast<long>(v.size());
    auto m = std::make_unique<matrix<double>>(row ? std::vector<long>{1, n} : std::vector<long>{n, 1});
    for (long i = 0; i < n; ++i) (*m)[i] = v[static_cast<std::size_t>(i)];
    return std::make_shared<za_obj>(ZA_DOUBLE, m.release());
}

void run_builtin(benchmark::State& state, const char* name, value_inputs in, long items) {
    // Keeps the builtins in serial mode for the whole timing loop, to match the single thread of
    // run_plain.
    elementwise_execution_scope scope(elementwise_execution::serial);
    const BuiltinFunction fn = lookup_builtin_function(name);
    for (auto _ : state) {
        value_outputs out{std::make_shared<za_obj>()};
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * items);
}

// f is a template parameter and not a function pointer, so the compiler can inline each lambda
// into the element loop.
template <class F>
void run_plain(benchmark::State& state, F f) {
    const std::vector<double> a = samples(state.range(0));
    const long n = state.range(0);
    for (auto _ : state) {
        // The trailing () zero-fills the array, so the cost of clearing the memory is timed along
        // with the allocation.
        std::unique_ptr<double[]> out(new double[static_cast<std::size_t>(n)]());
        for (long i = 0; i < n; ++i) out[i] = f(a[i]);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_round(benchmark::State& s) { run_builtin(s, "round", {value_of(samples(s.range(0)))}, s.range(0)); }
void BM_floor(benchmark::State& s) { run_builtin(s, "floor", {value_of(samples(s.range(0)))}, s.range(0)); }
void BM_fix(benchmark::State& s) { run_builtin(s, "fix", {value_of(samples(s.range(0)))}, s.range(0)); }
void BM_sign(benchmark::State& s) { run_builtin(s, "sign", {value_of(samples(s.range(0)))}, s.range(0)); }
void BM_round_2(benchmark::State& s) {
    // The second argument is the number of decimals: the sample 84.1471 rounds to 84.15.
    run_builtin(s, "round", {value_of(samples(s.range(0))), std::make_shared<za_obj>(2.0)}, s.range(0));
}
void BM_round_significant_3(benchmark::State& s) {
    // With "significant" the 3 counts leading digits instead of decimals, so 84.1471 becomes 84.1.
    run_builtin(s, "round",
                {value_of(samples(s.range(0))), std::make_shared<za_obj>(3.0),
                 std::make_shared<za_obj>("significant", ZA_CHAR)},
                s.range(0));
}
void BM_complex_columns(benchmark::State& s) {
    run_builtin(s, "complex", {value_of(samples(s.range(0))), value_of(samples(s.range(0)))}, s.range(0));
}
void BM_complex_column_row(benchmark::State& s) {
    const long n = s.range(0);
    // A column against a row gives an n x n result, so the item count is n * n and not n.
    run_builtin(s, "complex", {value_of(samples(n)), value_of(samples(n), true)}, n * n);
}

void BM_plain_round(benchmark::State& s) {
    run_plain(s, [](double x) { return std::round(x); });
}
void BM_plain_floor(benchmark::State& s) {
    run_plain(s, [](double x) { return std::floor(x); });
}
void BM_plain_trunc(benchmark::State& s) {
    // The counterpart of fix, which rounds toward zero: -84.7 gives -84, where floor gives -85.
    run_plain(s, [](double x) { return std::trunc(x); });
}
void BM_plain_sign(benchmark::State& s) {
    // NaN fails all three comparisons and is returned as it is. Negative zero equals 0 and comes
    // back as 0.0.
    run_plain(s, [](double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : x == 0 ? 0.0 : x; });
}
void BM_plain_round_2(benchmark::State& s) {
    // Scales, rounds and scales back: 84.1471 becomes 8414.71, then 8415, then 84.15.
    run_plain(s, [](double x) { return std::round(x * 100.0) / 100.0; });
}
// The printf/strtod round trip of three significant digits.
void BM_plain_snprintf_strtod(benchmark::State& s) {
    run_plain(s, [](double x) {
        char buf[32];
        // Going through 15 digits first drops the noise in the last binary digits, so the second
        // rounding sees the decimal value a reader would. The longest %.15g text of a finite
        // double is 22 characters, which fits the buffer with its terminator.
        std::snprintf(buf, sizeof buf, "%.15g", x);
        const double y = std::strtod(buf, nullptr);
        std::snprintf(buf, sizeof buf, "%.3g", y);
        return std::strtod(buf, nullptr);
    });
}

}  // namespace

BENCHMARK(BM_round)->Arg(10000000);
BENCHMARK(BM_plain_round)->Arg(10000000);
BENCHMARK(BM_floor)->Arg(10000000);
BENCHMARK(BM_plain_floor)->Arg(10000000);
BENCHMARK(BM_fix)->Arg(10000000);
BENCHMARK(BM_plain_trunc)->Arg(10000000);
BENCHMARK(BM_sign)->Arg(10000000);
BENCHMARK(BM_plain_sign)->Arg(10000000);
BENCHMARK(BM_round_2)->Arg(10000000);
BENCHMARK(BM_plain_round_2)->Arg(10000000);
// A tenth of the length used above, the same for both benchmarks of this pair. The item rates
// remain comparable with the rest because they are per element.
BENCHMARK(BM_round_significant_3)->Arg(1000000);
BENCHMARK(BM_plain_snprintf_strtod)->Arg(1000000);
BENCHMARK(BM_complex_columns)->Arg(10000000);
// 3163 * 3163 = 10,004,569, so the expanded result is about as large as the one from two columns
// of 10,000,000.
BENCHMARK(BM_complex_column_row)->Arg(3163);
