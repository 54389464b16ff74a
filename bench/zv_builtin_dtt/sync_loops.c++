// Plain loops doing the work of the synchronize benchmark, as its C++ peer: sync_loops CASE
// REPEATS. sync: the union of two interleaved 1e5-row time vectors by one merge, then each
// side's 'previous' value by a walk. retime: 1e6 rows binned into hourly bins by a walk and
// averaged. Built by synchronize_vs_python.sh.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string which = argv[1];
    const long reps = std::atol(argv[2]);
    double sink = 0;
    const double nan = std::nan("");
    if (which == "sync") {
        const long n = 100000;
        std::vector<double> ta(n), tb(n), xa(n), xb(n);
        for (long i = 0; i < n; ++i) ta[i] = 2000.0 * i, tb[i] = ta[i] + 1000.0, xa[i] = xb[i] = i + 1.0;
        for (long rep = 0; rep < reps; ++rep) {
            std::vector<double> t(2 * n);
            t.erase(std::unique(t.begin(), std::merge(ta.begin(), ta.end(), tb.begin(), tb.end(), t.begin())), t.end());
            std::vector<double> ya(t.size()), yb(t.size());
            long pa = 0, pb = 0;
            for (std::size_t j = 0; j < t.size(); ++j) {
                while (pa < n && ta[pa] <= t[j]) ++pa;
                while (pb < n && tb[pb] <= t[j]) ++pb;
                ya[j] = pa ? xa[pa - 1] : nan;
                yb[j] = pb ? xb[pb - 1] : nan;
            }
            sink += ya.back() + yb.back();
        }
    } else if (which == "retime") {
        const long n = 1000000;
        std::vector<double> t(n), x(n);
        for (long i = 0; i < n; ++i) t[i] = 36000.0 * i, x[i] = static_cast<double>(i % 977);
        for (long rep = 0; rep < reps; ++rep) {
            const double hour = 3.6e6, first = std::floor(t[0] / hour) * hour;
            const long bins = static_cast<long>(std::ceil((t[n - 1] - first) / hour));
            std::vector<double> sum(bins + 1, 0), mean(bins + 1);
            std::vector<long> count(bins + 1, 0);
            long b = 0;
            for (long i = 0; i < n; ++i) {
                while (t[i] >= first + (b + 1) * hour) ++b;
                sum[b] += x[i];
                ++count[b];
            }
            for (long k = 0; k <= bins; ++k) mean[k] = count[k] ? sum[k] / count[k] : nan;
            sink += mean[bins / 2];
        }
    } else {
        return 2;
    }
    std::printf("%g\n", sink);
    return 0;
}
