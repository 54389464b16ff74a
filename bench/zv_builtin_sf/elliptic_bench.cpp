// ellipke, ellint_F(phi, 0.5) and ellipj through their entries against a bare loop of the GSL
// calls each makes, per element, on one thread and on the team; the threshold rows time ellipj's
// serial and parallel loops around the frame's parallel threshold; the draw rows time 1000
// successive quasi-random draws of 1000 points of dims 2, and one draw at the first and at the
// 1000th position.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf_ellint.h>
#include <gsl/gsl_sf_elljac.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace {

using zelv::matrix;
using zelv::za_obj;

// Uniform over [0, 1): parameters m, and amplitudes / arguments scaled by the caller.
std::vector<double> points(long n, double scale) {
    // The seed is fixed, so the same n and scale give the same inputs in the bare and the entry
    // rows, and their times differ only by the code around the calls. Scale 3 stretches the draws
    // to [0, 3).
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = scale * u(gen);
    return x;
}

// Builds a 1-by-n row. The raw matrix is handed straight to the za_obj and no other pointer to it
// is kept here, so the returned shared pointer is the one handle the caller has to hold.
std::shared_ptr<const za_obj> array_of(const std::vector<double>& x) {
    auto* m = new matrix<double>(1, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const za_obj>(zelv::ZA_DOUBLE, m);
}

enum class function { ellipke, ellint_f, ellipj };

// The baseline: plain vectors and direct GSL calls, with no za_obj and no entry in between. The
// vectors are sized before the timed loop, so allocation is not part of the result.
void bare_gsl_loop(benchmark::State& state, function f) {
    // ellipke reads x as the parameter m, which must stay below 1 because K diverges there, so its
    // scale is 1. The other two read x as an amplitude or argument and take [0, 3).
    const std::vector<double> x = points(state.range(0), f == function::ellipke ? 1 : 3);
    std::vector<double> y(x.size()), c(x.size()), d(x.size());
    // GSL's default handler aborts the process on an error. Switched off, a failing element cannot
    // end the run. The setting is global and stays in force for the benchmarks that run
    // afterwards.
    gsl_set_error_handler_off();
    for (auto _ : state) {
        switch (f) {
        case function::ellipke:
            // Kcomp takes the modulus k, not the parameter m, hence the square root: m = 0.25 is
            // passed as k = 0.5. The root is part of the timed work.
            for (std::size_t i = 0; i < x.size(); ++i) y[i] = gsl_sf_ellint_Kcomp(std::sqrt(x[i]), GSL_PREC_DOUBLE);
            break;
        case function::ellint_f:
            // Here 0.5 is the modulus k itself, so no root is taken.
            for (std::size_t i = 0; i < x.size(); ++i) y[i] = gsl_sf_ellint_F(x[i], 0.5, GSL_PREC_DOUBLE);
            break;
        case function::ellipj:
            // elljac_e takes the parameter m, so 0.5 here means m, unlike the modulus in the F
            // call above. One call fills sn, cn and dn, which is why only this case writes c and
            // d.
            for (std::size_t i = 0; i < x.size(); ++i) gsl_sf_elljac_e(x[i], 0.5, &y[i], &c[i], &d[i]);
            break;
        }
        // Makes the result buffer count as used, so the compiler cannot drop the filling loop as
        // dead code.
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Builds inputs and output holders once, then times nothing but repeated calls of one entry on
// them. The points follow the same scale rule as in bare_gsl_loop, so rows of one function and
// size can be compared directly.
void entry_loop(benchmark::State& state, function f, zelv::sf::sf_execution mode) {
    zelv::sf::value_inputs in{array_of(points(state.range(0), f == function::ellipke ? 1 : 3))};
    // Deduced as a function pointer from the ellipke entry. The reassignments below compile only
    // while the three entries share one signature.
    auto entry = zelv::proto_ellipke_zelv;
    std::size_t outs = 1;
    if (f != function::ellipke) in.push_back(std::make_shared<const za_obj>(0.5));
    if (f == function::ellint_f) entry = zelv::proto_ellint_F_zelv;
    // The comma puts both assignments under the if: ellipj is the one function here with three
    // outputs, and the others keep outs at 1.
    if (f == function::ellipj) entry = zelv::proto_ellipj_zelv, outs = 3;
    zelv::sf::value_outputs out;
    // Pushes a separate za_obj per output. Filling the vector with copies of one shared pointer
    // would make the three outputs the same object.
    for (std::size_t k = 0; k < outs; ++k) out.push_back(std::make_shared<za_obj>());
    // Has to be a named object: it then lives until the function returns and spans the timed
    // calls, while an unnamed temporary would be gone before the loop starts.
    const zelv::sf::sf_execution_scope scope(mode);
    for (auto _ : state) {
        entry(in, out);
        // Reads the first output as a double matrix, so the entry must have left one there.
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 1000 draws of 1000 points of dims 2 from Offset 0.
void successive_draws(benchmark::State& state) {
    // The structure is wrapped before it has fields. start points to a const za_obj, so the fields
    // are added through s, and this must be finished before the first entry call reads them.
    auto* s = new zelv::structure();
    const std::shared_ptr<const za_obj> start = std::make_shared<const za_obj>(zelv::ZA_STRUCT, s);
    s->set_field("Type", new za_obj("sobol", zelv::ZA_CHAR));
    s->set_field("MaxDims", new za_obj(50L));
    s->set_field("Offset", new za_obj(0L));
    // The same entry is called in two forms: with the struct alone and no outputs to set the
    // sequence, or with a point count and dims to draw from it.
    zelv::sf::value_inputs set{start}, draw{std::make_shared<const za_obj>(1000.0), std::make_shared<const za_obj>(2.0)};
    zelv::sf::value_outputs none, out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        // No generator is passed between the calls, so the position lives behind the entry.
        // Sending the struct again in each iteration takes the sequence back to the start; without
        // it, later iterations would time positions ever further on.
        zelv::proto_computeQuasiRand_zelv(set, none);
        for (int r = 0; r < 1000; ++r) zelv::proto_computeQuasiRand_zelv(draw, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
    // Items are draws, not points: an iteration counts 1000 items but yields 1000 * 1000 = 1000000
    // points.
    state.SetItemsProcessed(state.iterations() * 1000);
}

// One draw of 1000 points of dims 2 once Offset stands at range(0): the first draw made the
// generator and stepped it there; the timed ones continue it.
void draw_at(benchmark::State& state) {
    auto* s = new zelv::structure();
    const std::shared_ptr<const za_obj> start = std::make_shared<const za_obj>(zelv::ZA_STRUCT, s);
    s->set_field("Type", new za_obj("sobol", zelv::ZA_CHAR));
    s->set_field("MaxDims", new za_obj(50L));
    // 999000 = 999 * 1000 is where the 1000th draw of 1000 points begins, so the two registered
    // values time the first and the 1000th position.
    s->set_field("Offset", new za_obj(static_cast<long>(state.range(0))));
    zelv::sf::value_inputs set{start}, draw{std::make_shared<const za_obj>(1000.0), std::make_shared<const za_obj>(2.0)};
    zelv::sf::value_outputs none, out{std::make_shared<za_obj>()};
    zelv::proto_computeQuasiRand_zelv(set, none);
    zelv::proto_computeQuasiRand_zelv(draw, out);
    // The position moves on with the iterations: from Offset 999000 the untimed draw takes 1000
    // points and the first timed one starts at 1000000. No item count is set, so the row reads as
    // time per draw.
    for (auto _ : state) {
        zelv::proto_computeQuasiRand_zelv(draw, out);
        benchmark::DoNotOptimize(out[0]->payload<matrix<double>>().data());
    }
}

using zelv::sf::sf_execution;
// BENCHMARK registers a function that takes only the state and uses its name as the row label, so
// each pair of function and mode needs its own wrapper.
void ellipke_bare(benchmark::State& s) { bare_gsl_loop(s, function::ellipke); }
void ellint_F_bare(benchmark::State& s) { bare_gsl_loop(s, function::ellint_f); }
void ellipj_bare(benchmark::State& s) { bare_gsl_loop(s, function::ellipj); }
void ellipke_serial(benchmark::State& s) { entry_loop(s, function::ellipke, sf_execution::serial); }
void ellint_F_serial(benchmark::State& s) { entry_loop(s, function::ellint_f, sf_execution::serial); }
void ellipj_serial(benchmark::State& s) { entry_loop(s, function::ellipj, sf_execution::serial); }
void ellipke_automatic(benchmark::State& s) { entry_loop(s, function::ellipke, sf_execution::automatic); }
void ellint_F_automatic(benchmark::State& s) { entry_loop(s, function::ellint_f, sf_execution::automatic); }
void ellipj_automatic(benchmark::State& s) { entry_loop(s, function::ellipj, sf_execution::automatic); }
void ellipj_parallel(benchmark::State& s) { entry_loop(s, function::ellipj, sf_execution::parallel); }

}  // namespace

// Arg becomes state.range(0), the element count. UseRealTime reports wall-clock time; the default
// CPU time covers the calling thread and would miss work done by the rest of the team.
BENCHMARK(ellipke_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(ellipke_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(ellipke_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(ellint_F_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(ellint_F_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(ellint_F_automatic)->Arg(1000000)->UseRealTime();
BENCHMARK(ellipj_bare)->Arg(1000000)->UseRealTime();
BENCHMARK(ellipj_serial)->Arg(1000000)->UseRealTime();
BENCHMARK(ellipj_automatic)->Arg(1000000)->UseRealTime();
// The threshold rows: the serial loop, the whole team at once, and the automatic choice.
BENCHMARK(ellipj_serial)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
// Uses the same four sizes as the serial and automatic rows, so the size at which the team starts
// to win can be read off row by row.
BENCHMARK(ellipj_parallel)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
BENCHMARK(ellipj_automatic)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32768)->UseRealTime();
// Takes no Arg, since successive_draws never reads range(0) and its counts are fixed in the body.
BENCHMARK(successive_draws)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(draw_at)->Arg(0)->Arg(999000)->Unit(benchmark::kMicrosecond)->UseRealTime();
