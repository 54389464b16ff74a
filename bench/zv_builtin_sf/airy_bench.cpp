// airy through its entry against a bare loop of the GSL call it makes, per element, on one
// thread and on the team; the threshold rows time the serial and the parallel loop at the sizes
// around the frame's parallel threshold.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_airy.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using zelv::matrix;
using zelv::za_obj;

// The fixed seed gives the bare loop and the entry the same points for the same n. The interval
// covers both the oscillating side of Ai, below zero, and the decaying side above it.
std::vector<double> points(long n) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(-25, 25);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = u(gen);
    return x;
}

// Builds a 1 x n row and hands the raw matrix pointer to the za_obj.
std::shared_ptr<const za_obj> array_of(const std::vector<double>& x) {
    auto* m = new matrix<double>(1, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(zelv::ZA_DOUBLE, m);
}

void bare_gsl_loop(benchmark::State& state) {
    const std::vector<double> x = points(state.range(0));
    std::vector<double> y(x.size());
    // GSL's default handler aborts the program on an error; with it off the call returns and the
    // loop goes on. The setting is global to the process and is not restored here.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = gsl_sf_airy_Ai(x[i], GSL_PREC_DOUBLE);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Passes (0, x) for the plain case and (2, x, 1) for the scaled one. The bare loop computes Ai
// only, so it is the baseline for the plain rows and not for the scaled row.
void entry_loop(benchmark::State& state, zelv::sf::sf_execution mode, bool scaled) {
    const std::vector<double> x = points(state.range(0));
    zelv::sf::value_inputs in;
    in.push_back(std::make_shared<const za_obj>(scaled ? 2.0 : 0.0));
    in.push_back(array_of(x));
    if (scaled) in.push_back(std::make_shared<const za_obj>(1.0));
    // One output vector serves all passes, so from the second pass on the entry is called with the
    // previous result still in the slot.
    zelv::sf::value_outputs out{std::make_shared<za_obj>()};
    const zelv::sf::sf_execution_scope scope(mode);
    for (auto _ : state) {
        zelv::proto_airy_zelv(in, out);
        // Reading the payload as matrix<double> relies on a real double result, which these real
        // inputs are meant to give.
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void airy_serial(benchmark::State& s) { entry_loop(s, zelv::sf::sf_execution::serial, false); }
void airy_automatic(benchmark::State& s) { entry_loop(s, zelv::sf::sf_execution::automatic, false); }
void airy_scaled_serial(benchmark::State& s) { entry_loop(s, zelv::sf::sf_execution::serial, true); }

// With a single element the time is nearly all the fixed cost of a call: checking the operand and
// building the result. It sets no item count, so its row shows time per call.
void airy_scalar_call(benchmark::State& state) {
    zelv::sf::value_inputs in{std::make_shared<const za_obj>(0.5)};
    zelv::sf::value_outputs out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        zelv::proto_airy_zelv(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
}

}  // namespace

// Wall time is the measure because the CPU time of the calling thread would not show what a team
// of threads gains.
BENCHMARK(bare_gsl_loop)->Arg(1000000)->UseRealTime();
BENCHMARK(airy_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(airy_scaled_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(airy_automatic)->Arg(1000000)->UseRealTime();
// Registered without an argument, so airy_scalar_call must not read state.range(0).
BENCHMARK(airy_scalar_call);
// The threshold rows.
BENCHMARK(airy_serial)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(65536)->UseRealTime();
// These sizes repeat the serial row above; where the two times part, the automatic choice has
// begun to use the team.
BENCHMARK(airy_automatic)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(65536)->UseRealTime();
