// atan2, hypot, pow2 and idivide through the builtins on one thread beside plain loops of the
// same element rules, each writing a fresh result of n elements (1e3 to 1e7); and the threshold
// rows: the builtins on one thread or shared among the team (OMP_NUM_THREADS sets its size).
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

using value = std::shared_ptr<const za_obj>;

// 2 the optimiser cannot see: pow(2, x) with a known base may be compiled as exp2(x).
double opaque_two() {
    double two = 2;
    asm("" : "+m"(two));
    return two;
}

// The operands of the side-by-side script: a = (1:n)'/n - 0.3, b = a reversed, e = round(40a),
// ia = int32(1e6 a), ib = int32(100 b) + 7 (ib holds zeros); ic holds divisors 1 and 2 in a
// scrambled order, so most remainders are zero and a branch on them predicts badly.
struct operands {
    value a, b, e, ia, ib, ic;
};

template <class T, class F> value column(long n, F&& f) {
    auto m = std::make_unique<matrix<T>>(std::vector<long>{n, 1});
    for (long i = 0; i < n; ++i) (*m)[i] = f(i);
    return std::make_shared<za_obj>(matrix_elem_traits<T>::code, m.release());
}

operands make_operands(long n) {
    auto a = [n](long i) { return static_cast<double>(i + 1) / static_cast<double>(n) - 0.3; };
    auto b = [&](long i) { return a(n - 1 - i); };
    return {column<double>(n, a), column<double>(n, b), column<double>(n, [&](long i) { return std::round(a(i) * 40); }),
            column<std::int32_t>(n, [&](long i) { return static_cast<std::int32_t>(std::rint(a(i) * 1e6)); }),
            column<std::int32_t>(n, [&](long i) { return static_cast<std::int32_t>(std::rint(b(i) * 100) + 7); }),
            column<std::int32_t>(n, [](long i) { return static_cast<std::int32_t>(1 + ((static_cast<std::uint64_t>(i) * 2654435761u >> 13) & 1)); })};
}

const char* const mode_names[] = {"fix", "floor", "ceil", "round"};

// range(0) is n; range(1) picks the case: 0 atan2, 1 hypot, 2 pow2(F, E), 3 pow2(x), 4 + m idivide
// int32 in mode m over ib, 8 + m the same over ic.
void run_builtin(benchmark::State& state, elementwise_execution mode) {
    const long n = state.range(0), which = state.range(1);
    const operands o = make_operands(n);
    const char* names[] = {"atan2", "hypot", "pow2", "pow2"};
    BuiltinFunction f = lookup_builtin_function(which < 4 ? names[which] : "idivide");
    value_inputs in;
    if (which < 2) in = {o.a, o.b};
    else if (which == 2) in = {o.a, o.e};
    else if (which == 3) in = {o.a};
    else in = {o.ia, which < 8 ? o.ib : o.ic, std::make_shared<const za_obj>(za_obj(std::string(mode_names[(which - 4) % 4])))};
    elementwise_execution_scope scope(mode);
    for (auto _ : state) {
        value_outputs out{std::make_shared<za_obj>()};
        f(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
void BM_builtin(benchmark::State& s) { run_builtin(s, elementwise_execution::serial); }
void BM_threshold_serial(benchmark::State& s) { run_builtin(s, elementwise_execution::serial); }
void BM_threshold_parallel(benchmark::State& s) { run_builtin(s, elementwise_execution::parallel); }

// The plain integer division of int32 by the mode, saturating as idivide does.
template <int Mode> std::int32_t plain_divide(std::int32_t a, std::int32_t b) {
    using L = std::numeric_limits<std::int32_t>;
    if (b == 0) return a == 0 ? 0 : (a < 0 ? L::min() : L::max());
    if (b == -1) return a == L::min() ? L::max() : -a;
    std::int32_t q = a / b;
    const std::int32_t r = a % b;
    if (r != 0) {
        const bool negative = (a < 0) != (b < 0);
        if (Mode == 1 && negative) --q;
        else if (Mode == 2 && !negative) ++q;
        else if (Mode == 3 && 2 * static_cast<std::int64_t>(r < 0 ? -r : r) >= (b < 0 ? -static_cast<std::int64_t>(b) : b))
            q += negative ? -1 : 1;
    }
    return q;
}

template <class Out, class F> void plain(benchmark::State& state, long n, F&& f) {
    for (auto _ : state) {
        std::unique_ptr<Out[]> out(new Out[static_cast<std::size_t>(n)]);
        Out* o = out.get();
        for (long i = 0; i < n; ++i) o[i] = f(i);
        benchmark::DoNotOptimize(o);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <int Mode> void plain_idivide(benchmark::State& state, const value& divisor, const operands& o, long n) {
    const std::int32_t* x = o.ia->payload<matrix<std::int32_t>>().data();
    const std::int32_t* y = divisor->payload<matrix<std::int32_t>>().data();
    plain<std::int32_t>(state, n, [&](long i) { return plain_divide<Mode>(x[i], y[i]); });
}

void BM_plain(benchmark::State& state) {
    const long n = state.range(0), which = state.range(1);
    const operands o = make_operands(n);
    const double* a = o.a->payload<matrix<double>>().data();
    const double* b = o.b->payload<matrix<double>>().data();
    const double* e = o.e->payload<matrix<double>>().data();
    switch (which) {
    case 0: return plain<double>(state, n, [&](long i) { return std::atan2(a[i], b[i]); });
    case 1: return plain<double>(state, n, [&](long i) { return std::hypot(a[i], b[i]); });
    case 2: return plain<double>(state, n, [&](long i) { return std::ldexp(a[i], static_cast<int>(std::floor(e[i]))); });
    case 3: return plain<double>(state, n, [&](long i) { return std::pow(2.0, a[i]); });
    case 4: return plain_idivide<0>(state, o.ib, o, n);
    case 5: return plain_idivide<1>(state, o.ib, o, n);
    case 6: return plain_idivide<2>(state, o.ib, o, n);
    case 7: return plain_idivide<3>(state, o.ib, o, n);
    case 8: return plain_idivide<0>(state, o.ic, o, n);
    case 9: return plain_idivide<1>(state, o.ic, o, n);
    case 10: return plain_idivide<2>(state, o.ic, o, n);
    default: return plain_idivide<3>(state, o.ic, o, n);
    }
}

// One-input pow2 of 2^22 doubles from a set (range(0)), drawn afresh each iteration, timed
// beside the loop of pow and checked against it outside the timing: "differ" counts elements
// whose bits differ from pow's and must stay 0. Wide ranges and whole numbers' neighbourhoods
// send more elements to pow.
double draw(long set, std::mt19937_64& gen) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double u = unit(gen), v = 2 * unit(gen) - 1, whole = std::floor(2100 * unit(gen) - 1050);
    switch (set) {
    case 0: return 2 * u - 1;
    case 1: return 2200 * u - 1100;
    case 2: return whole + std::ldexp(v, -1 - static_cast<int>(60 * u));
    case 3: return whole + (std::floor(256 * u) + 0.5) / 256 + std::ldexp(v, -9 - static_cast<int>(50 * unit(gen)));
    default: return std::copysign(std::pow(10.0, 630 * u - 320), v);
    }
}

void BM_pow2_against_pow(benchmark::State& state) {
    const long n = 1L << 22, set = state.range(0), loop_of_pow = state.range(1);
    auto x = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(std::vector<long>{n, 1}));
    double* xs = x->payload<matrix<double>>().data();
    std::vector<double> want(static_cast<std::size_t>(n));
    value_inputs in{x};
    const BuiltinFunction f = lookup_builtin_function("pow2");
    std::mt19937_64 gen(static_cast<std::uint64_t>(set) + 1);
    double differ = 0, checked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (long i = 0; i < n; ++i) xs[i] = draw(set, gen);
        state.ResumeTiming();
        if (loop_of_pow) {
            for (long i = 0; i < n; ++i) want[i] = std::pow(opaque_two(), xs[i]);
            benchmark::DoNotOptimize(want.data());
            continue;
        }
        value_outputs out{std::make_shared<za_obj>()};
        f(in, out);
        state.PauseTiming();
        const double* got = out[0]->payload<matrix<double>>().data();
        for (long i = 0; i < n; ++i)
            differ += std::bit_cast<std::uint64_t>(got[i]) != std::bit_cast<std::uint64_t>(std::pow(opaque_two(), xs[i]));
        checked += n;
        state.ResumeTiming();
    }
    state.counters["differ"] = differ;
    state.counters["checked"] = checked;
    state.SetItemsProcessed(state.iterations() * n);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (long which = 0; which < 12; ++which)
        for (long n = 1000; n <= 10000000; n *= 10) b->Args({n, which});
}

// Around the thresholds: 9999 for atan2 and pow2, 99999 for hypot and idivide.
void threshold_rows(benchmark::internal::Benchmark* b) {
    for (long which : {0, 2, 3})
        for (long n : {2500, 5000, 10000, 20000, 40000}) b->Args({n, which});
    for (long which : {1, 4, 5})
        for (long n : {25000, 50000, 100000, 200000, 400000}) b->Args({n, which});
}

}  // namespace

BENCHMARK(BM_builtin)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plain)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_pow2_against_pow)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_threshold_serial)->Apply(threshold_rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_threshold_parallel)->Apply(threshold_rows)->Unit(benchmark::kMicrosecond);
