// hyperg_2F1_renorm(1, 1.5, 2.5, x) through its entry against a bare loop of
// gsl_sf_hyperg_2F1_renorm, per element, with x double (uniform over [-1, 0.5), where GSL
// evaluates) and x int32 (-1 and 0, converted in the loop), on one thread and on the team. The
// threshold rows time the serial and the parallel loop around the frame's parallel threshold;
// the Boost rows time x over [0.5, 1), where c-a-b = 0 sends 2F1 to Boost.Math. Then
// hyperg_1F1(1.5,2.5,x), hyperg_U(1.5,2.5,x) and hyperg_2F1(1,1.5,2.5,x) the same way, and 2F1 at
// x = 0.5, 0.9 and 0.999 (Boost's region) apart.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_hyperg.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using zelv::matrix;
using zelv::za_obj;

// Draws n values from a generator with a fixed seed, so bare and entry rows of the same type, size
// and range see identical inputs. For int the bounds lo and hi are not used.
template <class T> std::vector<T> points(long n, double lo, double hi) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(lo, hi);
    std::vector<T> x(static_cast<std::size_t>(n));
    for (T& v : x) {
        // Converting a draw from [-1, 0.5) to int would truncate practically all of them to 0, so
        // the int case picks by parity instead: an odd generator value gives -1, an even one 0.
        if constexpr (std::is_same_v<T, int>) v = gen() % 2 ? -1 : 0;
        else v = u(gen);
    }
    return x;
}

// The type code comes from the same T as the matrix, so the code and the payload behind it cannot
// disagree: an int vector yields an int matrix with the int code.
template <class T> std::shared_ptr<const za_obj> array_of(const std::vector<T>& x) {
    auto* m = new matrix<T>(1, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(zelv::matrix_elem_traits<T>::code, m);
}

// Baseline for the renormalized 2F1. Results are double for both element types; only the input
// type changes.
template <class T> void bare_gsl_loop(benchmark::State& state) {
    // The upper bound 0.5 keeps x in the part of the range where the entry also evaluates through
    // GSL, so both rows time the same function.
    const std::vector<T> x = points<T>(state.range(0), -1, 0.5);
    std::vector<double> y(x.size());
    // The default GSL handler would abort the process on an error. The switch is global and also
    // covers benchmarks that run later.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        // For int the conversion to double happens here for each element, inside the timing,
        // rather than once in advance.
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = gsl_sf_hyperg_2F1_renorm(1, 1.5, 2.5, static_cast<double>(x[i]));
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The default bounds match those of bare_gsl_loop. The Boost rows override them with 0.5 and 1;
// with T = int they have no effect, because points ignores them.
template <class T>
void entry_loop(benchmark::State& state, zelv::sf::sf_execution mode, double lo = -1, double hi = 0.5) {
    // The order is a, b, c, x. With a = 1, b = 1.5 and c = 2.5, c - a - b is 0, the case that
    // decides which library serves x from 0.5 upwards. The same three values stand in the bare
    // call and must be changed together.
    zelv::sf::value_inputs in{std::make_shared<const za_obj>(1.0), std::make_shared<const za_obj>(1.5),
                              std::make_shared<const za_obj>(2.5), array_of(points<T>(state.range(0), lo, hi))};
    zelv::sf::value_outputs out{std::make_shared<za_obj>()};
    // A named object, so it exists for the whole timed loop and ends with the function.
    const zelv::sf::sf_execution_scope scope(mode);
    for (auto _ : state) {
        // Writes to the same output object in each iteration. The payload is then read as a double
        // matrix, whatever the type of x.
        zelv::proto_hyperg_2F1_renorm_zelv(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

using zelv::sf::sf_execution;
// Wrappers that fix the element type, mode and range, since a registered benchmark receives
// nothing but the state.
void renorm_bare(benchmark::State& s) { bare_gsl_loop<double>(s); }
void renorm_int32_bare(benchmark::State& s) { bare_gsl_loop<int>(s); }
void renorm_serial(benchmark::State& s) { entry_loop<double>(s, sf_execution::serial); }
void renorm_int32_serial(benchmark::State& s) { entry_loop<int>(s, sf_execution::serial); }
void renorm_automatic(benchmark::State& s) { entry_loop<double>(s, sf_execution::automatic); }
void renorm_int32_automatic(benchmark::State& s) { entry_loop<int>(s, sf_execution::automatic); }
void renorm_parallel(benchmark::State& s) { entry_loop<double>(s, sf_execution::parallel); }
// Moves x to [0.5, 1), the region served by Boost. There is no renormalized bare row for it, so
// these two are compared with each other.
void renorm_boost_serial(benchmark::State& s) { entry_loop<double>(s, sf_execution::serial, 0.5, 1); }
void renorm_boost_automatic(benchmark::State& s) { entry_loop<double>(s, sf_execution::automatic, 0.5, 1); }

// The three-parameter rows: x uniform over each function's range.
enum class function { f11, u, f21 };

// U grows like x to the power -1.5 near 0 for b = 2.5, so its range starts at 0.1 and stays off
// the singular point.
double low(function f) { return f == function::f11 ? -10.0 : f == function::u ? 0.1 : -1.0; }
// 2F1 stops at 0.5 so that these rows stay out of the Boost region, which boost_entry and
// boost_bare time apart.
double high(function f) { return f == function::f11 ? 10.0 : f == function::u ? 10.0 : 0.5; }

// One GSL evaluation with the parameters that run_entry passes to the entries. The two places must
// agree, or the bare rows would time a different function. f21 is handled by default.
double bare(function f, double x) {
    switch (f) {
    case function::f11: return gsl_sf_hyperg_1F1(1.5, 2.5, x);
    case function::u: return gsl_sf_hyperg_U(1.5, 2.5, x);
    default: return gsl_sf_hyperg_2F1(1, 1.5, 2.5, x);
    }
}

// Evaluates the same points as function_entry: both take their range from low and high, and points
// uses a fixed seed.
void function_bare(benchmark::State& state, function f) {
    const std::vector<double> x = points<double>(state.range(0), low(f), high(f));
    std::vector<double> y(x.size());
    gsl_set_error_handler_off();
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = bare(f, x[i]);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Shared by function_entry and boost_entry, which differ only in the x they build. The timing
// starts after the inputs, the output and the mode are in place.
void run_entry(benchmark::State& state, function f, std::shared_ptr<const za_obj> x, zelv::sf::sf_execution mode) {
    // Starts out set up for 2F1 with its four inputs a, b, c, x; the branch below replaces both
    // the entry and the inputs for the other two.
    auto entry = zelv::proto_hyperg_2F1_zelv;
    zelv::sf::value_inputs in{std::make_shared<const za_obj>(1.0), std::make_shared<const za_obj>(1.5),
                              std::make_shared<const za_obj>(2.5), x};
    // 1F1 and U have no c, so the whole input list is replaced: a = 1.5, b = 2.5 and x. Changing
    // the entry alone would leave it with four inputs.
    if (f != function::f21) {
        entry = f == function::f11 ? zelv::proto_hyperg_1F1_zelv : zelv::proto_hyperg_U_zelv;
        in = {std::make_shared<const za_obj>(1.5), std::make_shared<const za_obj>(2.5), x};
    }
    zelv::sf::value_outputs out{std::make_shared<za_obj>()};
    const zelv::sf::sf_execution_scope scope(mode);
    for (auto _ : state) {
        entry(in, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    // Counts range(0) items and not the length of x, so callers must pass an x with exactly
    // range(0) elements. Both do.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Draws range(0) points over the function's own range and leaves the rest to run_entry.
void function_entry(benchmark::State& state, function f, zelv::sf::sf_execution mode) {
    run_entry(state, f, array_of(points<double>(state.range(0), low(f), high(f))), mode);
}

// range(0) copies of x = range(1) / 1000 through 2F1.
void boost_entry(benchmark::State& state, zelv::sf::sf_execution mode) {
    // Benchmark arguments are integers, so x is given in thousandths: 500 becomes 0.5 and 999
    // becomes 0.999. The cast to double comes before the division; integer division would give 0
    // for the three registered values.
    run_entry(state, function::f21,
              array_of(std::vector<double>(static_cast<std::size_t>(state.range(0)),
                                           static_cast<double>(state.range(1)) / 1000)),
              mode);
}

// Calls GSL's 2F1 at one fixed x for each element of y, so the row gives the cost at that point
// and not an average over a range. This matters because the cost may change as x nears 1.
void boost_bare(benchmark::State& state) {
    const double x = static_cast<double>(state.range(1)) / 1000;
    std::vector<double> y(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (double& v : y) v = bare(function::f21, x);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Names for the rows: function and mode are bound here, the size comes from the registration. U
// has no parallel wrapper, as the threshold rows cover only 1F1 and 2F1.
void hyperg_1F1_bare(benchmark::State& s) { function_bare(s, function::f11); }
void hyperg_U_bare(benchmark::State& s) { function_bare(s, function::u); }
void hyperg_2F1_bare(benchmark::State& s) { function_bare(s, function::f21); }
void hyperg_1F1_serial(benchmark::State& s) { function_entry(s, function::f11, sf_execution::serial); }
void hyperg_U_serial(benchmark::State& s) { function_entry(s, function::u, sf_execution::serial); }
void hyperg_2F1_serial(benchmark::State& s) { function_entry(s, function::f21, sf_execution::serial); }
void hyperg_1F1_automatic(benchmark::State& s) { function_entry(s, function::f11, sf_execution::automatic); }
void hyperg_U_automatic(benchmark::State& s) { function_entry(s, function::u, sf_execution::automatic); }
void hyperg_2F1_automatic(benchmark::State& s) { function_entry(s, function::f21, sf_execution::automatic); }
void hyperg_1F1_parallel(benchmark::State& s) { function_entry(s, function::f11, sf_execution::parallel); }
void hyperg_2F1_parallel(benchmark::State& s) { function_entry(s, function::f21, sf_execution::parallel); }
void hyperg_2F1_boost_bare(benchmark::State& s) { boost_bare(s); }
void hyperg_2F1_boost_serial(benchmark::State& s) { boost_entry(s, sf_execution::serial); }
void hyperg_2F1_boost_automatic(benchmark::State& s) { boost_entry(s, sf_execution::automatic); }

}  // namespace

// UseRealTime makes the rows wall-clock times; CPU time of the calling thread alone would make a
// threaded call look cheaper than it is.
BENCHMARK(renorm_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(renorm_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(renorm_automatic)->Arg(1000000)->UseRealTime();
// The int32 rows have the same size as the double ones, but their x is only -1 or 0, so the two
// groups differ in input values as well as in conversion.
BENCHMARK(renorm_int32_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(renorm_int32_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(renorm_int32_automatic)->Arg(1000000)->UseRealTime();
// The threshold rows: the serial loop, the whole team at once, and the automatic choice.
BENCHMARK(renorm_serial)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
// Runs the parallel mode at sizes from 2048 to 32768, also where it may lose to the serial loop;
// that comparison is what shows where the threshold belongs.
BENCHMARK(renorm_parallel)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
BENCHMARK(renorm_automatic)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
// 10000 elements, against 1000000 in the GSL rows: compare these per element, not by total time.
BENCHMARK(renorm_boost_serial)->Arg(10000)->UseRealTime();
BENCHMARK(renorm_boost_automatic)->Arg(10000)->UseRealTime();

// At one size per function, bare against serial shows the cost of the entry, and serial against
// automatic shows what the choice of loop gains.
BENCHMARK(hyperg_1F1_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(hyperg_1F1_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(hyperg_1F1_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(hyperg_U_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(hyperg_U_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(hyperg_U_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(hyperg_2F1_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(hyperg_2F1_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(hyperg_2F1_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(hyperg_1F1_serial)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
// The five sizes repeat those of the serial and automatic rows, so each size can be read across
// the three modes.
BENCHMARK(hyperg_1F1_parallel)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
BENCHMARK(hyperg_2F1_serial)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
BENCHMARK(hyperg_2F1_parallel)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
BENCHMARK(hyperg_1F1_automatic)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
BENCHMARK(hyperg_2F1_automatic)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
// Boost's region: 64 copies of x = 0.5, 0.9 and 0.999 (GSL's own 2F1 there for the bare row).
BENCHMARK(hyperg_2F1_boost_bare)->Args({64, 500})->Args({64, 900})->Args({64, 999})->UseRealTime();
// The first number is the element count and the second is x in thousandths: {64, 900} means 64
// copies of 0.9.
BENCHMARK(hyperg_2F1_boost_serial)->Args({64, 500})->Args({64, 900})->Args({64, 999})->UseRealTime();
BENCHMARK(hyperg_2F1_boost_automatic)->Args({64, 500})->Args({64, 900})->Args({64, 999})->UseRealTime();
