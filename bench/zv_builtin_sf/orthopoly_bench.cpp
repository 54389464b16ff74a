// hermite(10,x), laguerre(10,0.5,x) and gegenpoly(10,1.5,x) through their entries over one array
// of points, against a bare loop of the GSL call each makes, per element, on one thread and on
// the team.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_gegenbauer.h>
#include <gsl/gsl_sf_hermite.h>
#include <gsl/gsl_sf_laguerre.h>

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

// Uniform over the range each function is drawn from in the side-by-side script.

enum class function { hermite, laguerre, gegenpoly };

// The last arm is gegenpoly, drawn over [-1, 1). low and high form a pair, and both the bare and
// the entry side read them, so a changed bound moves both together.
double low(function f) { return f == function::hermite ? -5.0 : f == function::laguerre ? 0.0 : -1.0; }
double high(function f) { return f == function::hermite ? 5.0 : f == function::laguerre ? 40.0 : 1.0; }

// The degree 10 and the parameters 0.5 and 1.5 are repeated as za_obj scalars in entry_loop.
// Change them in both places, or the two rows time different polynomials.
double bare(function f, double x) {
    switch (f) {
    case function::hermite: return gsl_sf_hermite(10, x);
    case function::laguerre: return gsl_sf_laguerre_n(10, 0.5, x);
    default: return gsl_sf_gegenpoly_n(10, 1.5, x);
    }
}

// The points come from the same count, bounds and fixed seed as in entry_loop, so both sides
// evaluate identical values.
void bare_gsl_loop(benchmark::State& state, function f) {
    const std::vector<double> x = uniform_points(state.range(0), low(f), high(f));
    std::vector<double> y(x.size());
    // Without this GSL's default handler would end the program on the first error it reports.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = bare(f, x[i]);
        // Makes the results count as used, so the compiler can't drop the loop that fills y.
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Only prepares the entry and its arguments; the timing, the output slot and the execution mode
// are handled by time_entry.
void entry_loop(benchmark::State& state, function f, zelv::sf::sf_execution mode) {
    const auto ten = std::make_shared<const za_obj>(10.0);
    const auto xs = array_of(uniform_points(state.range(0), low(f), high(f)));
    // Starts as hermite's two arguments, degree then points. The other two functions replace the
    // list with three, their parameter standing between degree and points.
    zelv::sf::value_inputs in{ten, xs};
    auto entry = zelv::proto_hermite_zelv;
    if (f == function::laguerre) {
        entry = zelv::proto_laguerre_zelv;
        in = {ten, std::make_shared<const za_obj>(0.5), xs};
    }
    if (f == function::gegenpoly) {
        entry = zelv::proto_gegenpoly_zelv;
        in = {ten, std::make_shared<const za_obj>(1.5), xs};
    }
    // The overload without an item count is meant here: it counts state.range(0) elements a call,
    // which is the length of xs.
    time_entry(state, entry, in, mode);
}

using zelv::sf::sf_execution;
void hermite_bare(benchmark::State& s) { bare_gsl_loop(s, function::hermite); }
void laguerre_bare(benchmark::State& s) { bare_gsl_loop(s, function::laguerre); }
void gegenpoly_bare(benchmark::State& s) { bare_gsl_loop(s, function::gegenpoly); }
void hermite_serial(benchmark::State& s) { entry_loop(s, function::hermite, sf_execution::serial); }
void laguerre_serial(benchmark::State& s) { entry_loop(s, function::laguerre, sf_execution::serial); }
void gegenpoly_serial(benchmark::State& s) { entry_loop(s, function::gegenpoly, sf_execution::serial); }
void hermite_automatic(benchmark::State& s) { entry_loop(s, function::hermite, sf_execution::automatic); }
void laguerre_automatic(benchmark::State& s) { entry_loop(s, function::laguerre, sf_execution::automatic); }
void gegenpoly_automatic(benchmark::State& s) { entry_loop(s, function::gegenpoly, sf_execution::automatic); }

}  // namespace

// Real time, so that the automatic rows can be set beside the single-threaded ones even when
// several threads do the work.
BENCHMARK(hermite_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(hermite_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(hermite_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(laguerre_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(laguerre_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(laguerre_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(gegenpoly_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(gegenpoly_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(gegenpoly_automatic)->Arg(1000000)->UseRealTime();
