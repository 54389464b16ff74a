// The degree, pi and error functions through the registry against a plain loop of the same
// element calls into a buffer allocated per call: sinpi and cospi against Boost's sin_pi and
// cos_pi, erfinv against erf_inv, erfcx against its scalar function, sind and cosd against
// sin and cos of the converted angle. Thread counts come from OMP_NUM_THREADS.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <boost/math/special_functions/cos_pi.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/sin_pi.hpp>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_builtin_math/erfcx.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Times elementwise builtins on ten million doubles, each beside a serial loop that applies a
// comparable scalar function to the same samples. Two drivers do the work: one looks a builtin up
// by name and calls it on a column matrix, the other calls a functor per element. The sample sets
// are built once, on first use, and shared by the benchmarks that need them. Preparing inputs
// stays outside the timed loops, while creating and freeing the output is inside.
constexpr long n = 10000000;

// Non-integers in (-0.95, 0.95) times the scale: arguments of the inverses for scale 1, angles
// in degrees for scale 400, or every one an integer when whole is set.
std::vector<double> samples(double scale, bool whole) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        // The factor 0.95 keeps inverse-function arguments away from -1 and 1, where erfinv is
        // infinite. With scale 400 the angles stay within 380 degrees either way, a little over a
        // full turn: i = 1 gives about 319.76, or 320 when rounded.
        const double x = 0.95 * std::sin(static_cast<double>(i)) * scale;
        v[i] = whole ? std::round(x) : x;
    }
    return v;
}

// Copies the samples into an n x 1 matrix and resolves the name once, both before timing, so an
// iteration pays for the builtin call and its output only.
void run_builtin(benchmark::State& state, const char* name, const std::vector<double>& v) {
    auto m = std::make_unique<matrix<double>>(std::vector<long>{n, 1});
    for (long i = 0; i < n; ++i) (*m)[i] = v[i];
    value_inputs in{std::make_shared<za_obj>(ZA_DOUBLE, m.release())};
    const BuiltinFunction fn = lookup_builtin_function(name);
    for (auto _ : state) {
        // A new output object each time means no result array carries over between iterations,
        // matching the per-call buffer of the plain loop.
        value_outputs out{std::make_shared<za_obj>()};
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// F is a template parameter, so each lambda gets its own instance and the compiler can inline the
// element call into the loop.
template <class F> void run_plain(benchmark::State& state, const std::vector<double>& a, F f) {
    for (auto _ : state) {
        // The trailing () zeroes the buffer before the loop overwrites it, and that pass is part
        // of the measured time.
        std::unique_ptr<double[]> out(new double[static_cast<std::size_t>(n)]());
        for (long i = 0; i < n; ++i) out[i] = f(a[i]);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The static is filled by the first caller and holds 80 MB until the program ends; later callers
// get the same vector by reference.
const std::vector<double>& units() {
    static const std::vector<double> v = samples(1, false);
    return v;
}
const std::vector<double>& angles() {
    static const std::vector<double> v = samples(400, false);
    return v;
}
const std::vector<double>& whole_angles() {
    static const std::vector<double> v = samples(400, true);
    return v;
}

void BM_sinpi(benchmark::State& s) { run_builtin(s, "sinpi", units()); }
// The lambda is needed because sin_pi is a template, and its bare name would not let F be deduced.
void BM_plain_sin_pi(benchmark::State& s) { run_plain(s, units(), [](double x) { return boost::math::sin_pi(x); }); }
void BM_cospi(benchmark::State& s) { run_builtin(s, "cospi", units()); }
void BM_plain_cos_pi(benchmark::State& s) { run_plain(s, units(), [](double x) { return boost::math::cos_pi(x); }); }
void BM_erfinv(benchmark::State& s) { run_builtin(s, "erfinv", units()); }
void BM_plain_erf_inv(benchmark::State& s) { run_plain(s, units(), [](double x) { return boost::math::erf_inv(x); }); }
void BM_erfcx(benchmark::State& s) { run_builtin(s, "erfcx", units()); }
void BM_plain_erfcx(benchmark::State& s) { run_plain(s, units(), [](double x) { return zelv::erfcx(x); }); }
void BM_erf(benchmark::State& s) { run_builtin(s, "erf", units()); }
void BM_plain_erf(benchmark::State& s) { run_plain(s, units(), [](double x) { return std::erf(x); }); }
void BM_sind(benchmark::State& s) { run_builtin(s, "sind", angles()); }
// Same builtin as above on whole degrees, so the two rows show whether integer angles change its
// cost; the plain loop runs on the fractional angles only.
void BM_sind_integers(benchmark::State& s) { run_builtin(s, "sind", whole_angles()); }
void BM_plain_sin_of_degrees(benchmark::State& s) {
    // Multiplies by pi / 180 in double precision, so the angle is rounded before the sine: 180
    // becomes the double nearest pi, whose sine is about 1.2e-16 and not 0.
    run_plain(s, angles(), [](double x) { return std::sin(x * 0.017453292519943295); });
}
void BM_cosd(benchmark::State& s) { run_builtin(s, "cosd", angles()); }
void BM_cosd_integers(benchmark::State& s) { run_builtin(s, "cosd", whole_angles()); }
void BM_plain_cos_of_degrees(benchmark::State& s) {
    run_plain(s, angles(), [](double x) { return std::cos(x * 0.017453292519943295); });
}

}  // namespace

// Wall-clock time is used because a builtin may share its work among threads, and the default CPU
// time covers the main thread only. The plain loops use it too, so that paired rows compare
// directly.
BENCHMARK(BM_sinpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_sin_pi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_cospi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_cos_pi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_erfinv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_erf_inv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_erfcx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_erfcx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_erf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_erf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_sind)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_sind_integers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_sin_of_degrees)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_cosd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_cosd_integers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_cos_of_degrees)->Unit(benchmark::kMillisecond)->UseRealTime();
