// hermite_func(10,x) and hermite_series(50,x,a) through their entries against bare loops of
// gsl_sf_hermite_func and gsl_sf_hermite_series, per element, on one thread and on the team;
// the threshold rows time the serial and the parallel loop of hermite_func around the frame's
// threshold; the zero rows time hermite_zero(n,1:n/2) per call.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_hermite.h>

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

// The 50 coefficients of the series rows.
std::vector<double> coefficients() { return uniform_points(50, -1, 1); }

// Baseline for order 10: x is drawn once and the same points are evaluated in each iteration, with
// drawing and allocation left outside the timing.
void func_bare(benchmark::State& state) {
    const std::vector<double> x = uniform_points(state.range(0), -5, 5);
    std::vector<double> y(x.size());
    // With GSL's default handler an error would abort the whole process; the switch is global and
    // stays off afterwards.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = gsl_sf_hermite_func(10, x[i]);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void func_entry(benchmark::State& state, sf_execution mode) {
    // The entry takes the order first, as a double, then the points, from the same range [-5, 5]
    // as the bare loop. The last argument is the element count here, while zero_entry passes 1
    // because its rows are read per call.
    time_entry(state, zelv::proto_hermite_func_zelv,
              {std::make_shared<const za_obj>(10.0), array_of(uniform_points(state.range(0), -5, 5))}, mode, state.range(0));
}

void series_bare(benchmark::State& state) {
    const std::vector<double> x = uniform_points(state.range(0), -5, 5);
    // Drawn once outside the loop, so the series rows time evaluation only.
    const std::vector<double> a = coefficients();
    std::vector<double> y(x.size());
    gsl_set_error_handler_off();
    for (auto _ : state) {
        // GSL takes the highest degree, not the number of coefficients, and reads one more
        // coefficient than that: 50 coefficients give n = 49 and the terms 0 to 49. Passing 50
        // would read past the end of a.
        for (std::size_t i = 0; i < x.size(); ++i)
            y[i] = gsl_sf_hermite_series(static_cast<int>(a.size()) - 1, x[i], a.data());
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void series_entry(benchmark::State& state, sf_execution mode) {
    // The entry is given the count 50, where the GSL call gets the degree 49. This literal must be
    // kept equal to the length that coefficients() returns.
    time_entry(state, zelv::proto_hermite_series_zelv,
              {std::make_shared<const za_obj>(50.0), array_of(uniform_points(state.range(0), -5, 5)), array_of(coefficients())},
              mode, state.range(0));
}

// hermite_zero(n, 1:n/2) per call.
void zero_entry(benchmark::State& state, sf_execution mode) {
    // Integer division gives the number of positive zeros: n = 100 asks for zeros 1 to 50. The
    // zeros lie symmetrically about 0, so the negative half would add nothing new.
    const long n = state.range(0);
    std::vector<double> s(static_cast<std::size_t>(n / 2));
    for (std::size_t k = 0; k < s.size(); ++k) s[k] = static_cast<double>(k + 1);
    // The item count is 1, so a row shows the cost of a whole call for n / 2 zeros and grows with
    // n, unlike the per-element rows.
    time_entry(state, zelv::proto_hermite_zero_zelv, {std::make_shared<const za_obj>(static_cast<double>(n)), array_of(s)},
              mode, 1);
}

// These wrappers bind a mode, so that each combination becomes a plain function of the state that
// can be registered under its own name. Only hermite_func has a parallel one, as it alone has
// threshold rows.
void hermite_func_serial(benchmark::State& s) { func_entry(s, sf_execution::serial); }
void hermite_func_automatic(benchmark::State& s) { func_entry(s, sf_execution::automatic); }
void hermite_func_parallel(benchmark::State& s) { func_entry(s, sf_execution::parallel); }
void hermite_series_serial(benchmark::State& s) { series_entry(s, sf_execution::serial); }
void hermite_series_automatic(benchmark::State& s) { series_entry(s, sf_execution::automatic); }
void hermite_zero_serial(benchmark::State& s) { zero_entry(s, sf_execution::serial); }
void hermite_zero_automatic(benchmark::State& s) { zero_entry(s, sf_execution::automatic); }
void hermite_func_bare(benchmark::State& s) { func_bare(s); }
void hermite_series_bare(benchmark::State& s) { series_bare(s); }

}  // namespace

// The bare, serial and automatic rows share one size and wall-clock time, so their difference
// shows the entry's overhead and the gain from the team.
BENCHMARK(hermite_func_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(hermite_func_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(hermite_func_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(hermite_series_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(hermite_series_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(hermite_series_automatic)->Arg(1000000)->UseRealTime();
// The threshold rows: the serial loop, the whole team at once, and the automatic choice.
BENCHMARK(hermite_func_serial)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
// Sizes double from 4096 to 65536 and match the serial and automatic rows, so the crossover can be
// found by comparing rows of equal size.
BENCHMARK(hermite_func_parallel)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(hermite_func_automatic)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
// Arg is the order n here, not an element count: 2000 means one call for 1000 zeros. There is no
// bare row to compare with.
BENCHMARK(hermite_zero_serial)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(hermite_zero_automatic)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
