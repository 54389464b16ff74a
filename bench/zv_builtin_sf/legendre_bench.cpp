// legendre(200,x,'norm'), legendre_P(10,x) and conicalP(0,1,x) through their entries against bare
// loops of the GSL calls they make, per element, on one thread and on the team; the threshold
// rows time the serial and the parallel loop around the threshold each uses.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_legendre.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_bench_common.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using sf_bench::uniform_points;
using sf_bench::array_of;
using sf_bench::time_entry;
using zelv::matrix;
using zelv::za_obj;
using zelv::sf::sf_execution;
using sf_bench::entry_fn;

// Sizes the GSL work array and the output columns and is also the degree passed to the entry, so
// one change keeps both sides alike. A column holds degree + 1 = 201 values.
constexpr int degree = 200;

// Wraps one number as a double input; integer arguments such as degree are converted to double on
// the way in.
std::shared_ptr<const za_obj> scalar(double v) { return std::make_shared<const za_obj>(v); }

// One column of orders 0 .. 200 per point, as the builtin returns them.
void legendre_norm_bare(benchmark::State& state) {
    const std::vector<double> x = uniform_points(state.range(0), -1, 1);
    // GSL fills in all degrees up to 200, not just the last, and array_n gives the length it needs
    // for that. The array is allocated once and reused for each point.
    std::vector<double> work(gsl_sf_legendre_array_n(degree) + 1);
    // 201 values per point: 10000 points need 2010000 doubles.
    std::vector<double> y(x.size() * (degree + 1));
    // GSL stores degree l, order m at l(l+1)/2 + m, so degree 200 starts at 200 * 201 / 2 = 20100
    // and its orders 0 to 200 lie next to each other.
    const std::size_t first = gsl_sf_legendre_array_index(degree, 0);
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) {
            gsl_sf_legendre_array(GSL_SF_LEGENDRE_FULL, degree, x[i], work.data());
            // Keeps only the last degree. Point i owns the slots from i * 201 on, so point 2
            // starts at 402 and columns never overlap.
            std::copy_n(work.data() + first, degree + 1, y.data() + i * (degree + 1));
        }
        benchmark::DoNotOptimize(y.data());
    }
    // Items are points, not values, so the time per item covers a full column of 201 results.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Passes the degree, the points and the option "norm", the counterpart of GSL_SF_LEGENDRE_FULL in
// the bare loop.
void legendre_norm_entry(benchmark::State& state, sf_execution mode) {
    time_entry(state, zelv::proto_legendre_zelv,
              {scalar(degree), array_of(uniform_points(state.range(0), -1, 1)), std::make_shared<const za_obj>(std::string("norm"))},
              mode);
}

// Takes the call as a template parameter, so the lambda can be inlined and the loop carries no
// indirect call. low and high must match the range in the corresponding entry function for the
// rows to be comparable.
template <class F> void bare_loop(benchmark::State& state, double low, double high, F f) {
    const std::vector<double> x = uniform_points(state.range(0), low, high);
    std::vector<double> y(x.size());
    // An error would otherwise abort the process through GSL's default handler; the switch is
    // global.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = f(x[i]);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void legendre_P_bare(benchmark::State& s) {
    bare_loop(s, -1, 1, [](double x) { return gsl_sf_legendre_Pl(10, x); });
}
void conicalP_bare(benchmark::State& s) {
    // conicalP_0 has the order 0 in its name, so only lambda = 1 and x are passed. The function
    // needs x > -1, hence the lower bound -0.99.
    bare_loop(s, -0.99, 10, [](double x) { return gsl_sf_conicalP_0(1, x); });
}

// Uses degree 10 and the range [-1, 1], the same as legendre_P_bare.
void legendre_P_entry(benchmark::State& state, sf_execution mode) {
    time_entry(state, zelv::proto_legendre_P_zelv, {scalar(10), array_of(uniform_points(state.range(0), -1, 1))}, mode);
}
void conicalP_entry(benchmark::State& state, sf_execution mode) {
    // The entry takes the order 0 and lambda 1 as separate inputs ahead of x, where the GSL call
    // has the order fixed by its name.
    time_entry(state, zelv::proto_conicalP_zelv, {scalar(0), scalar(1), array_of(uniform_points(state.range(0), -0.99, 10))},
              mode);
}

// Three modes for each of the three functions. Each wrapper fixes one pair, because registration
// accepts only a function of the state and uses its name for the row.
void legendre_norm_serial(benchmark::State& s) { legendre_norm_entry(s, sf_execution::serial); }
void legendre_norm_automatic(benchmark::State& s) { legendre_norm_entry(s, sf_execution::automatic); }
void legendre_norm_parallel(benchmark::State& s) { legendre_norm_entry(s, sf_execution::parallel); }
void legendre_P_serial(benchmark::State& s) { legendre_P_entry(s, sf_execution::serial); }
void legendre_P_automatic(benchmark::State& s) { legendre_P_entry(s, sf_execution::automatic); }
void legendre_P_parallel(benchmark::State& s) { legendre_P_entry(s, sf_execution::parallel); }
void conicalP_serial(benchmark::State& s) { conicalP_entry(s, sf_execution::serial); }
void conicalP_automatic(benchmark::State& s) { conicalP_entry(s, sf_execution::automatic); }
void conicalP_parallel(benchmark::State& s) { conicalP_entry(s, sf_execution::parallel); }

}  // namespace

// Uses 10000 points where the others use 1000000, since a point here costs a whole column of 201
// values. Wall-clock time counts the team's work as the caller sees it.
BENCHMARK(legendre_norm_bare)->Arg(10000)->UseRealTime();
BENCHMARK(legendre_norm_serial)->Arg(10000)->UseRealTime();
BENCHMARK(legendre_norm_automatic)->Arg(10000)->UseRealTime();
BENCHMARK(legendre_P_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(legendre_P_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(legendre_P_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(conicalP_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(conicalP_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(conicalP_automatic)->Arg(1000000)->UseRealTime();
// The threshold rows: the serial loop, the whole team at once, and the automatic choice.
BENCHMARK(legendre_norm_serial)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->UseRealTime();
// The sizes are far smaller than for the other two functions because one point is already a lot of
// work: 128 points produce 128 * 201 = 25728 values.
BENCHMARK(legendre_norm_parallel)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->UseRealTime();
BENCHMARK(legendre_norm_automatic)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->UseRealTime();
BENCHMARK(legendre_P_serial)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
// One value per point, so the sizes run from 4096 to 65536, the same as in the serial and
// automatic rows beside it.
BENCHMARK(legendre_P_parallel)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(legendre_P_automatic)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(conicalP_serial)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
// Forces the team at the sizes that the serial and automatic rows also use, so the automatic
// choice can be checked against the faster of the two.
BENCHMARK(conicalP_parallel)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(conicalP_automatic)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
