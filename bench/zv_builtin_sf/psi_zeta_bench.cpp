// psi(x), psi(1, x), zeta(x + 1.1) and hzeta(2, x) through their entries against a bare loop of
// the GSL call each makes, per element, on one thread and on the team; the threshold rows time
// the serial and the parallel loop of psi around the frame's parallel threshold.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_psi.h>
#include <gsl/gsl_sf_zeta.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_bench_common.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using sf_bench::array_of;
using sf_bench::time_entry;
using zelv::matrix;
using zelv::za_obj;

// Uniform over (0, 20], as the side-by-side script draws them; zeta takes x + 1.1.
std::vector<double> points(long n, double shift) {
    // A fixed seed, so the bare and the entry side of a function see the same points.
    std::mt19937_64 gen(7);
    // The lower bound is a little above 0 because psi, its derivative and hzeta(2, x) all have a
    // pole there.
    std::uniform_real_distribution<double> u(1e-9, 20);
    std::vector<double> x(static_cast<std::size_t>(n));
    // The shift is added after the draw, so zeta sees the same sequence moved up: a draw of 5
    // becomes 6.1.
    for (double& v : x) v = u(gen) + shift;
    return x;
}

enum class function { psi, trigamma, zeta, hzeta };

// zeta has its pole at 1; adding 1.1 to draws above 0 keeps its arguments past 1.1. The other
// functions take the draws as they are.
double shift_of(function f) { return f == function::zeta ? 1.1 : 0.0; }

// The fixed first arguments, 1 for trigamma and 2 for hzeta, must match the order scalar in
// entry_loop. Mathematically psi(1, x) equals hzeta(2, x), so these two rows compute the same
// quantity on the same points by different calls.
double bare(function f, double x) {
    switch (f) {
    case function::psi: return gsl_sf_psi(x);
    case function::trigamma: return gsl_sf_psi_n(1, x);
    case function::zeta: return gsl_sf_zeta(x);
    default: return gsl_sf_hzeta(2, x);
    }
}

void bare_gsl_loop(benchmark::State& state, function f) {
    const std::vector<double> x = points(state.range(0), shift_of(f));
    std::vector<double> y(x.size());
    // Set before the loop, since GSL's default handler aborts the program on an error.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = bare(f, x[i]);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void entry_loop(benchmark::State& state, function f, zelv::sf::sf_execution mode) {
    const auto x = array_of(points(state.range(0), shift_of(f)));
    // Only trigamma and hzeta put this scalar in their argument list; for psi and zeta it is built
    // but not passed.
    const auto order = std::make_shared<const za_obj>(f == function::hzeta ? 2.0 : 1.0);
    zelv::sf::value_inputs in{x};
    auto entry = zelv::proto_psi_zelv;
    // trigamma keeps the psi entry and differs only in its arguments: the order comes first, then
    // the points.
    if (f == function::trigamma) in = {order, x};
    // zeta changes only the entry and keeps the single-argument list, whose points already carry
    // the shift.
    if (f == function::zeta) entry = zelv::proto_zeta_zelv;
    if (f == function::hzeta) {
        entry = zelv::proto_hzeta_zelv;
        in = {order, x};
    }
    // Counts state.range(0) elements a call, the length of x, so the entry rates compare directly
    // with the bare ones.
    time_entry(state, entry, in, mode);
}

using zelv::sf::sf_execution;
void psi_bare(benchmark::State& s) { bare_gsl_loop(s, function::psi); }
void trigamma_bare(benchmark::State& s) { bare_gsl_loop(s, function::trigamma); }
void zeta_bare(benchmark::State& s) { bare_gsl_loop(s, function::zeta); }
void hzeta_bare(benchmark::State& s) { bare_gsl_loop(s, function::hzeta); }
void psi_serial(benchmark::State& s) { entry_loop(s, function::psi, sf_execution::serial); }
void trigamma_serial(benchmark::State& s) { entry_loop(s, function::trigamma, sf_execution::serial); }
void zeta_serial(benchmark::State& s) { entry_loop(s, function::zeta, sf_execution::serial); }
void hzeta_serial(benchmark::State& s) { entry_loop(s, function::hzeta, sf_execution::serial); }
void psi_automatic(benchmark::State& s) { entry_loop(s, function::psi, sf_execution::automatic); }
void trigamma_automatic(benchmark::State& s) { entry_loop(s, function::trigamma, sf_execution::automatic); }
void zeta_automatic(benchmark::State& s) { entry_loop(s, function::zeta, sf_execution::automatic); }
void hzeta_automatic(benchmark::State& s) { entry_loop(s, function::hzeta, sf_execution::automatic); }
// Only psi has a forced parallel form, used by the threshold rows at the end.
void psi_parallel(benchmark::State& s) { entry_loop(s, function::psi, sf_execution::parallel); }

}  // namespace

// Wall-clock time, because the main thread's CPU time leaves out what other threads do.
BENCHMARK(psi_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(psi_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(psi_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(trigamma_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(trigamma_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(trigamma_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(zeta_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(zeta_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(zeta_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(hzeta_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(hzeta_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(hzeta_automatic)->Arg(1000000)->UseRealTime();
// The threshold rows: the serial loop, the whole team at once, and the automatic choice.
BENCHMARK(psi_serial)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
// The same five counts as the serial rows, doubling from 4096 to 65536, so the point where the
// team starts to pay can be read off row by row.
BENCHMARK(psi_parallel)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(psi_automatic)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
