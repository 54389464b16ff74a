// ellint_RF, ellint_RD and ellint_RJ through their entries, with one array operand and the others
// scalar, against a bare loop of the GSL call each makes, per element, on one thread and on the
// team; the threshold rows time the serial and the parallel loop of the cheapest, RF, around the
// frame's parallel threshold.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf_ellint.h>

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

// Log-uniform over [1e-3, 1e3], as the side-by-side script draws them.
std::vector<double> points(long n) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(-3, 3);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = std::pow(10.0, u(gen));
    return x;
}

enum class function { rf, rd, rj };

double bare(function f, double x) {
    switch (f) {
    case function::rf: return gsl_sf_ellint_RF(x, 1.5, 2.5, GSL_PREC_DOUBLE);
    case function::rd: return gsl_sf_ellint_RD(x, 1.5, 2.5, GSL_PREC_DOUBLE);
    default: return gsl_sf_ellint_RJ(x, 1.5, 2.5, 0.75, GSL_PREC_DOUBLE);
    }
}

void bare_gsl_loop(benchmark::State& state, function f) {
    const std::vector<double> x = points(state.range(0));
    std::vector<double> y(x.size());
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = bare(f, x[i]);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void entry_loop(benchmark::State& state, function f, zelv::sf::sf_execution mode) {
    zelv::sf::value_inputs in{array_of(points(state.range(0))), std::make_shared<const za_obj>(1.5),
                              std::make_shared<const za_obj>(2.5)};
    auto entry = zelv::proto_ellint_RF_zelv;
    if (f == function::rd) entry = zelv::proto_ellint_RD_zelv;
    if (f == function::rj) {
        entry = zelv::proto_ellint_RJ_zelv;
        in.push_back(std::make_shared<const za_obj>(0.75));
    }
    time_entry(state, entry, in, mode);
}

using zelv::sf::sf_execution;
void rf_bare(benchmark::State& s) { bare_gsl_loop(s, function::rf); }
void rd_bare(benchmark::State& s) { bare_gsl_loop(s, function::rd); }
void rj_bare(benchmark::State& s) { bare_gsl_loop(s, function::rj); }
void rf_serial(benchmark::State& s) { entry_loop(s, function::rf, sf_execution::serial); }
void rd_serial(benchmark::State& s) { entry_loop(s, function::rd, sf_execution::serial); }
void rj_serial(benchmark::State& s) { entry_loop(s, function::rj, sf_execution::serial); }
void rf_automatic(benchmark::State& s) { entry_loop(s, function::rf, sf_execution::automatic); }
void rd_automatic(benchmark::State& s) { entry_loop(s, function::rd, sf_execution::automatic); }
void rj_automatic(benchmark::State& s) { entry_loop(s, function::rj, sf_execution::automatic); }
void rf_parallel(benchmark::State& s) { entry_loop(s, function::rf, sf_execution::parallel); }

}  // namespace

BENCHMARK(rf_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(rf_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(rf_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(rd_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(rd_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(rd_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(rj_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(rj_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(rj_automatic)->Arg(1000000)->UseRealTime();
// The threshold rows: the serial loop, the whole team at once, and the automatic choice.
BENCHMARK(rf_serial)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
BENCHMARK(rf_parallel)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
BENCHMARK(rf_automatic)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
