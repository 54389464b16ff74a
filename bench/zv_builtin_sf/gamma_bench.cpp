// gamma, gammaln, gammainc(x, 3.5) and gammaincinv(u, 3.5) through their entries over one double
// array, against a bare loop of the GSL or Boost.Math call each makes, per element, on one thread
// and on the team.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <boost/math/special_functions/gamma.hpp>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_gamma.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using zelv::matrix;
using zelv::za_obj;

// p is the regularized lower incomplete gamma function P(3.5, x); p_inv goes the other way and
// finds the x at which P(3.5, x) equals a given probability.
enum class function { gamma, lngamma, p, p_inv };

// gamma and gammaln over (0, 170), P over (0, 30), the inverse over probabilities (0, 1), as the
// side-by-side script draws them.
std::vector<double> points(function f, long n) {
    std::mt19937_64 gen(7);
    // 170 stays below the point near 171.6 where gamma overflows a double, so the gamma rows time
    // finite results. For the inverse the draws are probabilities, hence the bound 1.
    const double high = f == function::p_inv ? 1 : f == function::p ? 30 : 170;
    std::uniform_real_distribution<double> u(0, high);
    std::vector<double> x(static_cast<std::size_t>(n));
    // The distribution can return exactly 0, where gamma has a pole; the shift turns that draw
    // into 1e-9.
    for (double& v : x) v = u(gen) + 1e-9;
    return x;
}

// Copies x into a 1-by-n matrix whose pointer goes straight to the za_obj; x itself is not needed
// after the call.
std::shared_ptr<const za_obj> array_of(const std::vector<double>& x) {
    auto* m = new matrix<double>(1, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(zelv::ZA_DOUBLE, m);
}

using no_promotion = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

// Picks the library call for a single element. The switch runs inside the timed loop, so the bare
// rows include that small selection cost. p_inv has no case of its own and lands in default.
double bare(function f, double x) {
    switch (f) {
    case function::gamma: return gsl_sf_gamma(x);
    case function::lngamma: return gsl_sf_lngamma(x);
    case function::p: return gsl_sf_gamma_inc_P(3.5, x);
    // By default Boost promotes double arguments to long double. The policy turns that off, so
    // this row times double arithmetic. The shape 3.5 comes first and x is the probability.
    default: return boost::math::gamma_p_inv(3.5, x, no_promotion());
    }
}

// Times the direct calls over the same points that entry_loop draws for f and the size, since the
// generator's seed is fixed.
void bare_loop(benchmark::State& state, function f) {
    const std::vector<double> x = points(f, state.range(0));
    std::vector<double> y(x.size());
    // Keeps a GSL error from aborting the run through the default handler. This is process-wide
    // and has no bearing on the Boost call.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = bare(f, x[i]);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Inputs, output and mode are set up before the loop; the timed part is the call and a look at its
// result. The one output object is reused in all iterations.
void entry_loop(benchmark::State& state, function f, zelv::sf::sf_execution mode) {
    zelv::sf::value_inputs in{array_of(points(f, state.range(0)))};
    auto entry = zelv::proto_gamma_zelv;
    if (f == function::lngamma) entry = zelv::proto_gammaln_zelv;
    // Only the two incomplete gamma functions take a second input. It follows the array, so the
    // entries receive (x, 3.5) while the library calls in bare take (3.5, x).
    if (f == function::p || f == function::p_inv) {
        entry = f == function::p ? zelv::proto_gammainc_zelv : zelv::proto_gammaincinv_zelv;
        in.push_back(std::make_shared<const za_obj>(3.5));
    }
    zelv::sf::value_outputs out{std::make_shared<za_obj>()};
    // Named so that it outlives the loop; the mode is chosen before the first timed call.
    const zelv::sf::sf_execution_scope scope(mode);
    for (auto _ : state) {
        entry(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    // Counts elements, so the reported rate is elements per second and can be set against the bare
    // row of the same size.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

using zelv::sf::sf_execution;
// One wrapper per row, because the benchmark macro takes a function of the state alone and labels
// the row with its name.
void gamma_bare(benchmark::State& s) { bare_loop(s, function::gamma); }
void gammaln_bare(benchmark::State& s) { bare_loop(s, function::lngamma); }
void gammainc_bare(benchmark::State& s) { bare_loop(s, function::p); }
void gammaincinv_bare(benchmark::State& s) { bare_loop(s, function::p_inv); }
void gamma_serial(benchmark::State& s) { entry_loop(s, function::gamma, sf_execution::serial); }
void gammaln_serial(benchmark::State& s) { entry_loop(s, function::lngamma, sf_execution::serial); }
void gammainc_serial(benchmark::State& s) { entry_loop(s, function::p, sf_execution::serial); }
void gammaincinv_serial(benchmark::State& s) { entry_loop(s, function::p_inv, sf_execution::serial); }
void gamma_automatic(benchmark::State& s) { entry_loop(s, function::gamma, sf_execution::automatic); }
void gammaln_automatic(benchmark::State& s) { entry_loop(s, function::lngamma, sf_execution::automatic); }
void gammainc_automatic(benchmark::State& s) { entry_loop(s, function::p, sf_execution::automatic); }
void gammaincinv_automatic(benchmark::State& s) { entry_loop(s, function::p_inv, sf_execution::automatic); }

}  // namespace

// Wall-clock time is used in all rows, so the serial, automatic and bare figures share one measure
// even when several threads work on a call.
BENCHMARK(gamma_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(gamma_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(gamma_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(gammaln_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(gammaln_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(gammaln_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(gammainc_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(gammainc_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(gammainc_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(gammaincinv_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(gammaincinv_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(gammaincinv_automatic)->Arg(1000000)->UseRealTime();
