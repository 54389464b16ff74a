// erf_Q(x), Ei(x), lambert_w(0, x) and mathieu_aq(0, n, q) through their entries over one double
// array, against a bare loop of the GSL call each makes, per element, on one thread and on the
// team; the threshold rows of mathieu_aq at small counts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_erf.h>
#include <gsl/gsl_sf_expint.h>
#include <gsl/gsl_sf_lambert.h>
#include <gsl/gsl_sf_mathieu.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using zelv::matrix;
using zelv::za_obj;

// Draws inputs from fixed seeds, then times one element count two ways: bare_loop writes GSL
// results straight into a vector, while entry_loop wraps the same values in za_obj rows and calls
// an entry under a chosen execution mode. The enumerator selects the range, the GSL call and the
// argument list in three separate switches. Their default branches stand for mathieu_a, so a new
// enumerator needs its own case in each, or it is measured as mathieu_a.
enum class function { erf_q, ei, w0, mathieu_a };

// As the side-by-side script draws them: erf_Q over (-10, 10), Ei over (-50, 50), W0 over
// (-0.35, 50), mathieu_a with orders 0 .. 9 and q over (0, 10).
std::vector<double> points(function f, long n, unsigned seed = 7) {
    // The generator is rebuilt from the seed on each call, so bare_loop and entry_loop get
    // identical values for the same function and count.
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) {
        const double r = u(gen);
        switch (f) {
        // r lies in [0, 1), so scale and offset set the range: r = 0.75 gives 20 * 0.75 - 10 = 5.
        case function::erf_q: v = 20 * r - 10; break;
        case function::ei: v = 100 * r - 50; break;
        // The low end, -0.35, stays just above -1/e (about -0.368), below which W0 has no real
        // value.
        case function::w0: v = 50.35 * r - 0.35; break;
        default: v = 10 * r; break;
        }
    }
    return x;
}

// Seed 11 instead of the default 7 keeps the orders independent of q; with the same seed each
// order would be the floor of its own q. A draw of 7.9 becomes order 7.
std::vector<double> orders(long n) {
    std::vector<double> o = points(function::mathieu_a, n, 11);
    for (double& v : o) v = std::floor(v);
    return o;
}

std::shared_ptr<const za_obj> array_of(const std::vector<double>& x) {
    auto* m = new matrix<double>(1, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(zelv::ZA_DOUBLE, m);
}

// The orders are drawn for every function, though only mathieu_a reads them; this happens before
// the timed loop and so adds nothing to the result.
void bare_loop(benchmark::State& state, function f) {
    const std::vector<double> x = points(f, state.range(0)), n = orders(state.range(0));
    std::vector<double> y(x.size());
    // GSL's default handler aborts the program on an error. The switch is process-wide and stays
    // off for the benchmarks that run afterwards.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) {
            switch (f) {
            case function::erf_q: y[i] = gsl_sf_erf_Q(x[i]); break;
            case function::ei: y[i] = gsl_sf_expint_Ei(x[i]); break;
            case function::w0: y[i] = gsl_sf_lambert_W0(x[i]); break;
            // The orders are already whole numbers, so the cast to int loses nothing.
            default: y[i] = gsl_sf_mathieu_a(static_cast<int>(n[i]), x[i]); break;
            }
        }
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void entry_loop(benchmark::State& state, function f, zelv::sf::sf_execution mode) {
    const auto x = array_of(points(f, state.range(0)));
    zelv::sf::value_inputs in;
    // auto fixes the pointer type from this first entry, so the others assigned below must share
    // its signature.
    auto entry = zelv::proto_erf_Q_zelv;
    switch (f) {
    case function::erf_q: in = {x}; break;
    case function::ei: in = {x}, entry = zelv::proto_Ei_zelv; break;
    case function::w0: in = {std::make_shared<const za_obj>(0.0), x}, entry = zelv::proto_lambert_w_zelv; break;
    // The order row and the q row have equal length, so order i can go with q i as in bare_loop.
    default:
        in = {std::make_shared<const za_obj>(0.0), array_of(orders(state.range(0))), x};
        entry = zelv::proto_mathieu_aq_zelv;
        break;
    }
    zelv::sf::value_outputs out{std::make_shared<za_obj>()};
    // A named local, so it lives until the function returns; an unnamed temporary would be gone
    // before the loop began.
    const zelv::sf::sf_execution_scope scope(mode);
    for (auto _ : state) {
        entry(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

using zelv::sf::sf_execution;
void erf_Q_bare(benchmark::State& s) { bare_loop(s, function::erf_q); }
void Ei_bare(benchmark::State& s) { bare_loop(s, function::ei); }
void W0_bare(benchmark::State& s) { bare_loop(s, function::w0); }
void mathieu_a_bare(benchmark::State& s) { bare_loop(s, function::mathieu_a); }
void erf_Q_serial(benchmark::State& s) { entry_loop(s, function::erf_q, sf_execution::serial); }
void Ei_serial(benchmark::State& s) { entry_loop(s, function::ei, sf_execution::serial); }
void W0_serial(benchmark::State& s) { entry_loop(s, function::w0, sf_execution::serial); }
void mathieu_a_serial(benchmark::State& s) { entry_loop(s, function::mathieu_a, sf_execution::serial); }
void erf_Q_automatic(benchmark::State& s) { entry_loop(s, function::erf_q, sf_execution::automatic); }
void Ei_automatic(benchmark::State& s) { entry_loop(s, function::ei, sf_execution::automatic); }
void W0_automatic(benchmark::State& s) { entry_loop(s, function::w0, sf_execution::automatic); }
void mathieu_a_automatic(benchmark::State& s) { entry_loop(s, function::mathieu_a, sf_execution::automatic); }
// The threshold rows: one thread against the team forced at small counts.
void mathieu_a_parallel(benchmark::State& s) { entry_loop(s, function::mathieu_a, sf_execution::parallel); }

}  // namespace

// Wall-clock time is used because work spread over a team does not show in the main thread's CPU
// time.
BENCHMARK(erf_Q_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(erf_Q_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(erf_Q_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(Ei_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(Ei_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(Ei_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(W0_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(W0_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(W0_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(mathieu_a_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(mathieu_a_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(mathieu_a_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(mathieu_a_serial)->Arg(256)->Arg(1024)->Arg(4096)->UseRealTime();
BENCHMARK(mathieu_a_parallel)->Arg(256)->Arg(1024)->Arg(4096)->UseRealTime();
