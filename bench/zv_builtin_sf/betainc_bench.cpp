// betainc(u, 2, 3) and betaincinv(u, 2, 3) through their entries over one double array, against a
// bare loop of the GSL or Boost.Math call each makes, per element; the inverse also at small
// sizes, serial against the team, for its parallel threshold.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <boost/math/special_functions/beta.hpp>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_gamma.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "boost_policy.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using zelv::matrix;
using zelv::za_obj;

// Picks the baseline library as well as the entry: inc is compared with GSL, inc_inv with
// Boost.Math.
enum class function { inc, inc_inv };

// u uniform on (0.01, 0.99), as the side-by-side script draws it.
std::vector<double> points(long n) {
    // The same draw serves as x for betainc and as the probability for the inverse. Both lie
    // strictly inside (0, 1), so the end points 0 and 1 are not timed.
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(0.01, 0.99);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = u(gen);
    return x;
}

std::shared_ptr<const za_obj> array_of(const std::vector<double>& x) {
    auto* m = new matrix<double>(1, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(zelv::ZA_DOUBLE, m);
}

void bare_loop(benchmark::State& state, function f) {
    const std::vector<double> x = points(state.range(0));
    std::vector<double> y(x.size());
    // This matters for the GSL branch only; the Boost.Math call takes its error handling from the
    // policy passed to it.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        // The function is chosen once per pass and not per element, which leaves the inner loops
        // free of the test.
        if (f == function::inc)
            for (std::size_t i = 0; i < x.size(); ++i) y[i] = gsl_sf_beta_inc(2.0, 3.0, x[i]);
        else
            for (std::size_t i = 0; i < x.size(); ++i) y[i] = boost::math::ibeta_inv(2.0, 3.0, x[i], zelv::sf::boost_policy());
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void entry_loop(benchmark::State& state, function f, zelv::sf::sf_execution mode) {
    // The entries take the array first and the parameters after it, while GSL and Boost.Math take
    // it last. As a check, u = 0.5 gives 0.6875 for parameters 2 and 3, and the inverse takes
    // 0.6875 back to 0.5.
    zelv::sf::value_inputs in{array_of(points(state.range(0))), std::make_shared<const za_obj>(2.0),
                              std::make_shared<const za_obj>(3.0)};
    // Both entries share one signature, so the conditional yields a plain function pointer and the
    // choice stays outside the loop.
    const auto entry = f == function::inc ? zelv::proto_betainc_zelv : zelv::proto_betaincinv_zelv;
    // The output slot is reused across passes, so later calls find the previous result in it.
    zelv::sf::value_outputs out{std::make_shared<za_obj>()};
    const zelv::sf::sf_execution_scope scope(mode);
    for (auto _ : state) {
        entry(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    // Counting items from the argument makes rates comparable even though the inverse runs at
    // other sizes than betainc.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

using zelv::sf::sf_execution;
// The wrappers fix the function and the mode, leaving the size as the only registered argument.
void betainc_bare(benchmark::State& s) { bare_loop(s, function::inc); }
void betaincinv_bare(benchmark::State& s) { bare_loop(s, function::inc_inv); }
void betainc_serial(benchmark::State& s) { entry_loop(s, function::inc, sf_execution::serial); }
void betaincinv_serial(benchmark::State& s) { entry_loop(s, function::inc_inv, sf_execution::serial); }
void betainc_automatic(benchmark::State& s) { entry_loop(s, function::inc, sf_execution::automatic); }
void betaincinv_automatic(benchmark::State& s) { entry_loop(s, function::inc_inv, sf_execution::automatic); }
// Forces the team at any size; the automatic mode could choose the serial loop for short arrays
// and hide the crossover.
void betaincinv_parallel(benchmark::State& s) { entry_loop(s, function::inc_inv, sf_execution::parallel); }

}  // namespace

BENCHMARK(betainc_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(betainc_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(betainc_automatic)->Arg(1000000)->UseRealTime();
// The inverse runs over a tenth of the elements used for betainc, so compare items per second
// between the two and not time per pass.
BENCHMARK(betaincinv_bare)->Arg(100000)->UseRealTime();
BENCHMARK(betaincinv_serial)->Arg(100000)->UseRealTime();
BENCHMARK(betaincinv_automatic)->Arg(100000)->UseRealTime();
// The threshold: where the team first beats one thread.
BENCHMARK(betaincinv_serial)->Arg(16)->Arg(32)->Arg(64)->Arg(256)->UseRealTime();
// The sizes must stay equal to those of the serial row above, since the crossover is read by
// comparing the two at 16, 32, 64 and 256 elements.
BENCHMARK(betaincinv_parallel)->Arg(16)->Arg(32)->Arg(64)->Arg(256)->UseRealTime();
