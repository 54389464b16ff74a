// The moving-window statistics as plain recomputing loops, each window scanned for NaN and then
// combined (or sorted) afresh: the yardstick for the builtins' own timings (n = 1e6 doubles,
// windows 3, 31 and 301, shrink at the ends).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Recomputes a moving sum, mean, variance, maximum or median from scratch at each position of one
// shared array. The array is filled on the first call and then reused by the later benchmarks, so
// its sines are computed once per process. The template plain clips each window to the array,
// scans it for NaN and then reduces it, with the statistic chosen at compile time so the inner
// loops carry no run-time switch.
const std::vector<double>& data() {
    static const std::vector<double> x = [] {
        std::vector<double> v(1000000);
        for (std::size_t k = 0; k < v.size(); ++k) v[k] = std::sin(static_cast<double>(k + 1));
        return v;
    }();
    return x;
}

enum class kind { sum, mean, var, max, median };

template <kind K> void plain(benchmark::State& state) {
    const std::vector<double>& x = data();
    // Integer halves on both sides of p: width 3 gives 1 and 1, and 301 gives 150 and 150. With
    // the centre element that makes exactly w for the odd widths registered below.
    const long n = static_cast<long>(x.size()), w = state.range(0), b = w / 2, a = w / 2;
    std::vector<double> out(x.size()), window;
    std::vector<unsigned char> marks(x.size());
    for (auto _ : state) {
        for (long p = 0; p < n; ++p) {
            // Clipping shortens windows at the ends. With w = 31, position 0 covers indices 0 to
            // 15, which is 16 elements.
            const long lo = std::max(p - b, 0L), hi = std::min(p + a, n - 1);
            bool nan = false;
            // Stops at the first NaN. A window that gets past this scan has every index marked, so
            // the marks tests below accept all of its elements.
            for (long k = lo; k <= hi && !nan; ++k) {
                nan = std::isnan(x[k]);
                marks[k] = 1;
            }
            if (nan) {
                out[p] = NAN;
                continue;
            }
            if constexpr (K == kind::median) {
                window.assign(x.begin() + lo, x.begin() + hi + 1);
                std::sort(window.begin(), window.end());
                const std::size_t c = window.size(), h = c / 2;
                // An even count arises at the clipped ends and averages the middle two. For w = 3
                // at p = 0 the window has two elements, so h = 1 and the result is their mean.
                out[p] = c % 2 ? window[h] : (window[h - 1] + window[h]) * 0.5;
                continue;
            }
            // The maximum starts from a real element, since starting at 0 would give 0 for a
            // window of negative values.
            double s = K == kind::max ? x[lo] : 0.0, count = 0;
            for (long k = lo; k <= hi; ++k)
                if (marks[k]) {
                    if constexpr (K == kind::max) s = x[k] > s ? x[k] : s;
                    else s = s + x[k];
                    count += 1;
                }
            if constexpr (K == kind::var) {
                // Variance needs a second pass because the mean must be known first. Dividing by
                // count - 1 is defined here, as even a clipped window of width 3 keeps two
                // elements.
                const double m = s / count;
                double q = 0;
                for (long k = lo; k <= hi; ++k)
                    if (marks[k]) q = q + (x[k] - m) * (x[k] - m);
                s = q / (count - 1);
            } else if constexpr (K == kind::mean) {
                s = s / count;
            }
            out[p] = s;
        }
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(plain<kind::sum>)->Arg(3)->Arg(31)->Arg(301)->Unit(benchmark::kMillisecond);
BENCHMARK(plain<kind::mean>)->Arg(3)->Arg(31)->Arg(301)->Unit(benchmark::kMillisecond);
BENCHMARK(plain<kind::var>)->Arg(3)->Arg(31)->Arg(301)->Unit(benchmark::kMillisecond);
BENCHMARK(plain<kind::max>)->Arg(3)->Arg(31)->Arg(301)->Unit(benchmark::kMillisecond);
// Sorting a million windows is slow, so the median is limited to one iteration instead of letting
// the library choose the count.
BENCHMARK(plain<kind::median>)->Arg(3)->Arg(31)->Arg(301)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
