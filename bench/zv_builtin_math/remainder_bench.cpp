// mod of an int32 array by a double scalar and rem of an int8 array by a double array, through
// the builtins on one thread, beside plain loops of the same rules (fmod, sign fix, rounding and
// saturation). 1e7 elements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Times the registered mod and rem on integer arrays beside loops that apply the same arithmetic
// by hand. Both sides use the same generated inputs, and run_builtin holds the builtins to the
// serial mode so that one thread is compared with one thread. In the hand-written loops the
// integers are widened to double, reduced with fmod and brought back by saturate, with a sign
// correction for mod alone.
constexpr long n = 10000000;

template <class T> std::shared_ptr<const za_obj> source(long count, double scale, double shift) {
    auto m = std::make_unique<matrix<T>>(std::vector<long>{count, 1});
    // The cast to an integer type drops the fraction: sin(1) * 120 is 100.97 and becomes 100. The
    // scale must keep values inside T, as 120 does for signed char. For the double divisors the
    // shift of 0.5 makes the first one 0.5 instead of 0.
    for (long i = 0; i < count; ++i) (*m)[i] = static_cast<T>(std::sin(static_cast<double>(i)) * scale + shift);
    return std::make_shared<za_obj>(matrix_elem_traits<T>::code, m.release());
}

// T must be an integer type, because for floating types min() is the smallest positive value and
// not the lowest.
template <class T> T saturate(double r) {
    using L = std::numeric_limits<T>;
    // Tested first, since NaN fails both range checks and would reach the cast, where converting
    // it to an integer is undefined.
    if (std::isnan(r)) return 0;
    // The limits are applied before the cast for the same reason. For signed char, 127.6 returns
    // 127 here and is never converted.
    if (r >= L::max()) return L::max();
    if (r <= L::min()) return L::min();
    // std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<T>(std::round(r));
}

void run_builtin(benchmark::State& state, const char* name, std::shared_ptr<const za_obj> a,
                 std::shared_ptr<const za_obj> b) {
    BuiltinFunction f = nullptr;
    lookup_shared_function(name, f);
    elementwise_execution_scope one_thread(elementwise_execution::serial);
    value_inputs in{a, b};
    value_outputs out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        f(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_mod_int32_by_scalar(benchmark::State& s) { run_builtin(s, "mod", source<int>(n, 1e6, 0), std::make_shared<za_obj>(7.5)); }
void BM_rem_int8_by_array(benchmark::State& s) { run_builtin(s, "rem", source<signed char>(n, 120, 0), source<double>(n, 9, 0.5)); }

void BM_plain_mod_int32_by_scalar(benchmark::State& state) {
    const auto a = source<int>(n, 1e6, 0);
    const int* x = a->payload<matrix<int>>().data();
    std::vector<int> out(n);
    const double y = 7.5;
    for (auto _ : state) {
        for (long i = 0; i < n; ++i) {
            double r = std::fmod(static_cast<double>(x[i]), y);
            // fmod keeps the sign of the dividend, while mod follows the divisor. For x = -10 and
            // y = 7.5, fmod gives -2.5 and adding y gives 5. The test for zero keeps exact
            // multiples such as -15 at 0 instead of 7.5.
            if (r != 0 && ((r < 0) != (y < 0))) r += y;
            out[i] = saturate<int>(r);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_plain_rem_int8_by_array(benchmark::State& state) {
    const auto a = source<signed char>(n, 120, 0);
    const auto b = source<double>(n, 9, 0.5);
    const signed char* x = a->payload<matrix<signed char>>().data();
    const double* y = b->payload<matrix<double>>().data();
    std::vector<signed char> out(n);
    for (auto _ : state) {
        // rem keeps the sign that fmod returns, so no correction is made. At i = 1 the operands
        // are 100 and about 8.073, leaving 3.12, which is stored as 3.
        for (long i = 0; i < n; ++i) out[i] = saturate<signed char>(std::fmod(static_cast<double>(x[i]), y[i]));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_mod_int32_by_scalar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_mod_int32_by_scalar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rem_int8_by_array)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_rem_int8_by_array)->Unit(benchmark::kMillisecond);
