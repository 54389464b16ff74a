// discretize of 1e6 datetimes (13-minute steps over 25 years, UTC) by 'day' and by the same
// edges given as a datetime vector, against a plain loop of the same binary search over the
// stored milliseconds, all in one run.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

// Runs the registered discretize builtin and a hand-written search over one set of ascending
// instants. The two builtin cases go through call and differ only in how the edges are given, so
// their gap shows the cost of working out day edges. The plain loop gets its edges from the same
// day_edges.
constexpr long count = 1000000;

// Whole milliseconds of this size are exact in a double, so no step is rounded.
std::vector<double> instants() {
    std::vector<double> ms(count);
    for (long k = 0; k < count; ++k) ms[k] = 946684800000.0 + k * 780000.0;  // from 2000-01-01
    return ms;
}

std::shared_ptr<const za_obj> datetimes(const std::vector<double>& ms) {
    auto d = new zelv::datetime(std::vector<long>{1, static_cast<long>(ms.size())});
    d->set_timezone("UTC");
    std::copy(ms.begin(), ms.end(), d->data().data());
    return std::make_shared<const za_obj>(static_cast<int>(zelv::ZA_DATETIME), d);
}

// Local midnights in UTC: whole days.
std::vector<double> day_edges(const std::vector<double>& ms) {
    const double day = 86400000.0;
    std::vector<double> e;
    // Runs until one edge lies past the last instant, so every instant falls in a bin: here 9029
    // edges for 9028 days.
    for (double t = std::floor(ms.front() / day) * day; e.empty() || e.back() <= ms.back(); t += day) e.push_back(t);
    return e;
}

void call(benchmark::State& state, list in) {
    // Looked up once, outside the timed loop.
    const auto fn = zelv::lookup_builtin_function("discretize");
    for (auto _ : state) {
        outs out{std::make_shared<za_obj>()};
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}

void BM_discretize_by_day(benchmark::State& state) {
    call(state, {datetimes(instants()), std::make_shared<const za_obj>("day")});
}

void BM_discretize_given_edges(benchmark::State& state) {
    const auto ms = instants();
    call(state, {datetimes(ms), datetimes(day_edges(ms))});
}

void BM_plain_binary_search(benchmark::State& state) {
    const auto ms = instants();
    const auto e = day_edges(ms);
    for (auto _ : state) {
        std::vector<double> bins(ms.size());
        for (std::size_t k = 0; k < ms.size(); ++k) {
            const double x = ms[k];
            const long i = std::upper_bound(e.begin(), e.end(), x) - e.begin();
            // upper_bound counts the edges not above x, which is the 1-based bin. The last edge
            // belongs to the last bin: with edges 0, 10, 20, x = 10 gives 2, x = 20 gives 3 and is
            // lowered to 2, and x = 25 gives NaN.
            bins[k] = i == 0 || x > e.back() ? NAN : static_cast<double>(i < static_cast<long>(e.size()) ? i : i - 1);
        }
        benchmark::DoNotOptimize(bins.data());
    }
}

}  // namespace

BENCHMARK(BM_discretize_by_day)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_discretize_given_edges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_binary_search)->Unit(benchmark::kMillisecond);
