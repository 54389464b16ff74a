// gallery's generators through the registry beside plain loops filling the same arrays: the
// circulant and Cauchy matrices of order 2000, and 1e7 draws of the three random-data kinds from
// one Mersenne Twister.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using zelv::za_obj;
using mt19937_32 = std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0dfu, 11, 0xffffffffu, 7,
                                                0x9d2c5680u, 15, 0xefc60000u, 18, 1812433253u>;
using value = std::shared_ptr<const za_obj>;

value num(double x) { return std::make_shared<const za_obj>(za_obj(x)); }
value text(const char* s) { return std::make_shared<const za_obj>(za_obj(s, zelv::ZA_CHAR)); }

// The registry lookup stays outside the timed loop. Each pass copies only the vector of shared
// pointers, not the values behind them, and hands the builtin a fresh output object, so the time
// covers the call plus freeing its result.
void run_gallery(benchmark::State& state, std::vector<value> in) {
    const zelv::BuiltinFunction gallery = zelv::lookup_builtin_function("gallery");
    for (auto _ : state) {
        std::vector<value> args = in;
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        gallery(args, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}

void gallery_circul(benchmark::State& s) { run_gallery(s, {text("circul"), num(2000)}); }
void gallery_cauchy(benchmark::State& s) { run_gallery(s, {text("cauchy"), num(2000)}); }
void gallery_uniform(benchmark::State& s) { run_gallery(s, {text("uniformdata"), num(1e7), num(1), num(1)}); }
void gallery_normal(benchmark::State& s) { run_gallery(s, {text("normaldata"), num(1e7), num(1), num(1)}); }
void gallery_integer(benchmark::State& s) { run_gallery(s, {text("integerdata"), num(1000), num(1e7), num(1), num(1)}); }
void gallery_poisson(benchmark::State& s) { run_gallery(s, {text("poisson"), num(1000)}); }

// Entry (r, c) is v[(c - r) mod n] with v = 1..n. Adding n first keeps the index non-negative,
// since c - r goes down to -(n - 1): r = 1, c = 0 gives v[1999] = 2000.
void plain_circul(benchmark::State& state) {
    const long n = 2000;
    std::vector<double> v(n);
    for (long k = 0; k < n; ++k) v[k] = static_cast<double>(k + 1);
    for (auto _ : state) {
        std::vector<double> a(static_cast<std::size_t>(n * n));
        for (long c = 0; c < n; ++c)
            for (long r = 0; r < n; ++r) a[r + c * n] = v[(n + c - r) % n];
        benchmark::DoNotOptimize(a.data());
    }
}

// With zero-based i and j the entry is 1 / (i + j + 2), so a[0] is 0.5 and no denominator is zero.
void plain_cauchy(benchmark::State& state) {
    const long n = 2000;
    for (auto _ : state) {
        std::vector<double> a(static_cast<std::size_t>(n * n));
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < n; ++i) a[i + j * n] = 1.0 / (static_cast<double>(i + 1) + static_cast<double>(j + 1));
        benchmark::DoNotOptimize(a.data());
    }
}

// Builds a uniform double in [0, 1) from two engine draws, the first as the low word. The sum can
// round up to 2^64 and make h exactly 1.0, hence the fallback to the largest double below one.
double canonical(mt19937_32& e) {
    const double u1 = static_cast<std::uint32_t>(e()), u2 = static_cast<std::uint32_t>(e());
    const double h = (u2 * 4294967296.0 + u1) * 0x1p-64;
    return h < 1.0 ? h : 1.0 - 0x1p-53;
}

// Kind 0 fills uniform, 1 normal, any other value integer data. The engine is reseeded in each
// pass, so every pass repeats the same draws and the same rejections.
template <int Kind> void plain_draws(benchmark::State& state) {
    const long n = 10000000;
    for (auto _ : state) {
        std::vector<double> a(static_cast<std::size_t>(n));
        mt19937_32 e(1);
        if constexpr (Kind == 0) {
            for (long k = 0; k < n; ++k) a[k] = canonical(e);
        } else if constexpr (Kind == 1) {
            for (long k = 0; k < n; k += 2) {
                double x, y, r2;
                do {
                    // Polar method: points outside the unit disc are redrawn, which keeps about
                    // pi/4 of them. r2 == 0 is redrawn too, because the logarithm and the division
                    // below need it positive.
                    x = 2.0 * canonical(e) - 1.0;
                    y = 2.0 * canonical(e) - 1.0;
                    r2 = x * x + y * y;
                } while (r2 > 1.0 || r2 == 0.0);
                const double m = std::sqrt(std::log(r2) * -2.0 / r2);
                // One accepted point yields two normals, y's stored first; the guard on the second
                // write matters only for odd n.
                a[k] = y * m;
                if (k + 1 < n) a[k + 1] = x * m;
            }
        } else {
            // s = 4294967 and lim = 4294967000, so x / s is 0..999 with equal weight. Draws from
            // lim upwards would give 1000 and are repeated; x = 4294966999 stores 1000.
            const std::uint64_t u = 1000, s = 0xFFFFFFFFull / u, lim = u * s;
            for (long k = 0; k < n; ++k) {
                std::uint64_t x = e();
                while (x >= lim) x = e();
                a[k] = static_cast<double>(1 + static_cast<long>(x / s));
            }
        }
        benchmark::DoNotOptimize(a.data());
    }
}

}  // namespace

// Each gallery run is followed by its plain counterpart, so the two times print together; poisson
// has none.
BENCHMARK(gallery_circul)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_circul)->Unit(benchmark::kMillisecond);
BENCHMARK(gallery_cauchy)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_cauchy)->Unit(benchmark::kMillisecond);
BENCHMARK(gallery_uniform)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_draws<0>)->Unit(benchmark::kMillisecond);
BENCHMARK(gallery_normal)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_draws<1>)->Unit(benchmark::kMillisecond);
BENCHMARK(gallery_integer)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_draws<2>)->Unit(benchmark::kMillisecond);
BENCHMARK(gallery_poisson)->Unit(benchmark::kMillisecond);
