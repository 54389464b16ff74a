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

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using zelv::matrix;
using zelv::za_obj;
using zelv::sf::sf_execution;
using entry_fn = void (*)(zelv::sf::value_inputs&, zelv::sf::value_outputs&);

constexpr int degree = 200;

std::vector<double> points(long n, double low, double high) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(low, high);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = u(gen);
    return x;
}

std::shared_ptr<const za_obj> array_of(const std::vector<double>& x) {
    auto* m = new matrix<double>(1, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(zelv::ZA_DOUBLE, m);
}

std::shared_ptr<const za_obj> scalar(double v) { return std::make_shared<const za_obj>(v); }

void run_entry(benchmark::State& state, entry_fn entry, zelv::sf::value_inputs in, sf_execution mode) {
    zelv::sf::value_outputs out{std::make_shared<za_obj>()};
    const zelv::sf::sf_execution_scope scope(mode);
    for (auto _ : state) {
        entry(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One column of orders 0 .. 200 per point, as the builtin returns them.
void legendre_norm_bare(benchmark::State& state) {
    const std::vector<double> x = points(state.range(0), -1, 1);
    std::vector<double> work(gsl_sf_legendre_array_n(degree) + 1);
    std::vector<double> y(x.size() * (degree + 1));
    const std::size_t first = gsl_sf_legendre_array_index(degree, 0);
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) {
            gsl_sf_legendre_array(GSL_SF_LEGENDRE_FULL, degree, x[i], work.data());
            std::copy_n(work.data() + first, degree + 1, y.data() + i * (degree + 1));
        }
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void legendre_norm_entry(benchmark::State& state, sf_execution mode) {
    run_entry(state, zelv::proto_legendre_zelv,
              {scalar(degree), array_of(points(state.range(0), -1, 1)), std::make_shared<const za_obj>(std::string("norm"))},
              mode);
}

template <class F> void bare_loop(benchmark::State& state, double low, double high, F f) {
    const std::vector<double> x = points(state.range(0), low, high);
    std::vector<double> y(x.size());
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
    bare_loop(s, -0.99, 10, [](double x) { return gsl_sf_conicalP_0(1, x); });
}

void legendre_P_entry(benchmark::State& state, sf_execution mode) {
    run_entry(state, zelv::proto_legendre_P_zelv, {scalar(10), array_of(points(state.range(0), -1, 1))}, mode);
}
void conicalP_entry(benchmark::State& state, sf_execution mode) {
    run_entry(state, zelv::proto_conicalP_zelv, {scalar(0), scalar(1), array_of(points(state.range(0), -0.99, 10))},
              mode);
}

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
BENCHMARK(legendre_norm_parallel)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->UseRealTime();
BENCHMARK(legendre_norm_automatic)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->UseRealTime();
BENCHMARK(legendre_P_serial)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(legendre_P_parallel)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(legendre_P_automatic)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(conicalP_serial)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(conicalP_parallel)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
BENCHMARK(conicalP_automatic)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->UseRealTime();
