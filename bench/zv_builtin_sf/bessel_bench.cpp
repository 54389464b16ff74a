// The Bessel builtins through their entries, on one thread, against bare loops of the GSL calls
// they make, per element: orders 2.5 (and 0 for the scaled I) over 1e6 doubles in (0.1, 50), and
// J0 over 1e6 doubles spread evenly in log x over (0.1, 1e15).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_bessel.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using zelv::matrix;
using zelv::za_obj;

// The size is fixed, so these benchmarks take no argument and count items from n instead of
// state.range(0).
constexpr long n = 1000000;

// The wide form makes the exponent uniform: u = 0 gives 0.1, u = 0.5 gives 1e7 and u near 1
// approaches 1e15. The narrow form is linear, with u = 0.5 giving 25.05. The fixed seed repeats
// the same points for both loops of a pair.
std::vector<double> points(bool wide) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = wide ? 0.1 * std::pow(1e16, u(gen)) : 0.1 + 49.9 * u(gen);
    return x;
}

std::shared_ptr<const za_obj> array_of(const std::vector<double>& x) {
    auto* m = new matrix<double>(1, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(zelv::ZA_DOUBLE, m);
}

// Each value selects the points, the GSL call and the entry with its operands. A new one must be
// handled in both gsl_value and entry_loop, or the pair would time different functions.
enum class fn { j, y, i0_scaled, i, k, j0_wide };

double gsl_value(fn f, double x) {
    switch (f) {
    case fn::j: return gsl_sf_bessel_Jnu(2.5, x);
    case fn::y: return gsl_sf_bessel_Ynu(2.5, x);
    case fn::i0_scaled: return gsl_sf_bessel_I0_scaled(x);
    case fn::i: return gsl_sf_bessel_Inu(2.5, x);
    case fn::k: return gsl_sf_bessel_Knu(2.5, x);
    // j0_wide lands here and uses the general-order call with order 0, not GSL's dedicated J0
    // function.
    default: return gsl_sf_bessel_Jnu(0, x);
    }
}

void bare_gsl_loop(benchmark::State& state, fn f) {
    const std::vector<double> x = points(f == fn::j0_wide);
    std::vector<double> y(x.size());
    // Without this, a GSL error at an extreme argument would abort the whole run through the
    // default handler.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        // The switch inside gsl_value is passed for every element, so its small cost belongs to
        // the baseline.
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = gsl_value(f, x[i]);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void entry_loop(benchmark::State& state, fn f) {
    using zelv::sf::value_inputs;
    const auto x = array_of(points(f == fn::j0_wide));
    const bool order_zero = f == fn::i0_scaled || f == fn::j0_wide;
    value_inputs in{std::make_shared<const za_obj>(order_zero ? 0.0 : 2.5), x};
    // The third operand asks for the scaled form; without it the entry would compute plain I0, and
    // the baseline would no longer match.
    if (f == fn::i0_scaled) in.push_back(std::make_shared<const za_obj>(1.0));
    // Both i and i0_scaled fall through to the last branch, besseli, and differ only in their
    // operands. Any value not named here would end up there too.
    void (*entry)(value_inputs&, zelv::sf::value_outputs&) =
        f == fn::j || f == fn::j0_wide ? zelv::proto_besselj_zelv
        : f == fn::y                   ? zelv::proto_bessely_zelv
        : f == fn::k                   ? zelv::proto_besselk_zelv
                                       : zelv::proto_besseli_zelv;
    zelv::sf::value_outputs out{std::make_shared<za_obj>()};
    // Serial mode keeps the comparison per element fair, since the bare loops run on one thread.
    const zelv::sf::sf_execution_scope scope(zelv::sf::sf_execution::serial);
    for (auto _ : state) {
        entry(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// The second macro argument only labels the row; the enum value is what is passed on. Rows come in
// pairs, the bare loop and then its entry, and both must name the same enum value.
BENCHMARK_CAPTURE(bare_gsl_loop, Jnu_2_5, fn::j)->UseRealTime();
BENCHMARK_CAPTURE(entry_loop, besselj_2_5, fn::j)->UseRealTime();
BENCHMARK_CAPTURE(bare_gsl_loop, Ynu_2_5, fn::y)->UseRealTime();
BENCHMARK_CAPTURE(entry_loop, bessely_2_5, fn::y)->UseRealTime();
BENCHMARK_CAPTURE(bare_gsl_loop, I0_scaled, fn::i0_scaled)->UseRealTime();
BENCHMARK_CAPTURE(entry_loop, besseli_0_scaled, fn::i0_scaled)->UseRealTime();
BENCHMARK_CAPTURE(bare_gsl_loop, Inu_2_5, fn::i)->UseRealTime();
BENCHMARK_CAPTURE(entry_loop, besseli_2_5, fn::i)->UseRealTime();
BENCHMARK_CAPTURE(bare_gsl_loop, Knu_2_5, fn::k)->UseRealTime();
BENCHMARK_CAPTURE(entry_loop, besselk_2_5, fn::k)->UseRealTime();
// This pair alone uses the wide points, so its rates should not be set against the 2.5 rows.
BENCHMARK_CAPTURE(bare_gsl_loop, Jnu_0_to_1e15, fn::j0_wide)->UseRealTime();
BENCHMARK_CAPTURE(entry_loop, besselj_0_to_1e15, fn::j0_wide)->UseRealTime();
