// year, month, [h,m,s] = hms(t) and dateshift(t,'start','day') of 1e6 datetimes (13-minute
// steps over 25 years) in UTC and in Europe/Berlin, against a plain loop doing the civil-date
// arithmetic on the stored milliseconds (UTC), all in one run.
#include <cmath>
#include <cstdint>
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

constexpr long count = 1000000;

// Builds the timestamps for the plain loops and, through times, for the builtins, so both sides
// read the same values. The step of 780000 ms is 13 minutes, so k = 5 lies 65 minutes after the
// start. Every value is a whole number well below 2^53, hence exact in a double.
std::vector<double> instants() {
    std::vector<double> ms(count);
    for (long k = 0; k < count; ++k) ms[k] = 946684800000.0 + k * 780000.0;  // from 2000-01-01
    return ms;
}

std::shared_ptr<const za_obj> times(const char* zone) {
    // Built on the first call only. Later calls copy from it, and as the zone does not enter the
    // values, the UTC and Berlin rows hold identical milliseconds.
    static const std::vector<double> ms = instants();
    auto d = new zelv::datetime(std::vector<long>{1, count});
    d->set_timezone(zone);
    for (long k = 0; k < count; ++k) d->data()[k] = ms[k];
    return std::make_shared<const za_obj>(static_cast<int>(zelv::ZA_DATETIME), d);
}

// The plain loop: civil date of whole days since 1970.
struct ymd_t {
    std::int64_t y;
    int m, d;
};
// Shifts the day count to start at 0000-03-01, which puts the leap day at the end of a year, then
// splits it into 400-year eras of 146097 days. For z = 0 the shifted count is 719468, era 4, doe
// 135080, yoe 369, doy 306 and mp 10, which gives 1970-01-01.
ymd_t plain_civil(std::int64_t z) {
    z += 719468;
    // Integer division truncates toward zero, so a negative count is lowered first to get the
    // floor: -1 becomes -146097 and lands in era -1, keeping doe within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on an era's final
    // day: doe 146096 gives 145999 / 365 = 399, where without it the result would be 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are numbered from March = 0, and each run of five months from March has 153 days.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the year that began the March before, so they add one.
    return {yoe + era * 400 + (m <= 2), m, d};
}

// Each pass makes new result arrays, as a builtin does.
template <class Body>
void plain(benchmark::State& state, Body body, int outputs = 1) {
    const std::vector<double> ms = instants();
    for (auto _ : state) {
        // Allocation and zero fill are inside the timed pass. An output the body does not use
        // shrinks to one element, which line for line takes index 0 below.
        std::vector<double> out(count), out2(outputs > 1 ? count : 1), out3(outputs > 2 ? count : 1);
        for (long k = 0; k < count; ++k) body(ms[k], out[k], out2[outputs > 1 ? k : 0], out3[outputs > 2 ? k : 0]);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(out2.data());
        benchmark::DoNotOptimize(out3.data());
    }
}

void BM_plain_year(benchmark::State& state) {
    plain(state, [](double x, double& y, double&, double&) {
        // The floor comes before the cast because the cast alone truncates toward zero and would
        // move times before 1970 to the following day.
        y = static_cast<double>(plain_civil(static_cast<std::int64_t>(std::floor(x / 86400000.0))).y);
    });
}
void BM_plain_month(benchmark::State& state) {
    plain(state, [](double x, double& m, double&, double&) {
        m = plain_civil(static_cast<std::int64_t>(std::floor(x / 86400000.0))).m;
    });
}
void BM_plain_hms(benchmark::State& state) {
    plain(state, [](double x, double& h, double& m, double& s) {
        const double day = std::floor(x / 86400000.0);
        // Milliseconds since midnight. For 3900000 the lines below give hour 1, minute 65 % 60 = 5
        // and second 0.
        const auto ms = static_cast<std::int64_t>(x - day * 86400000.0);
        h = static_cast<double>(ms / 3600000);
        m = static_cast<double>(ms / 60000 % 60);
        s = static_cast<double>(ms % 60000) / 1000.0;
    }, 3);
}
void BM_plain_start_of_day(benchmark::State& state) {
    plain(state, [](double x, double& d, double&, double&) { d = std::floor(x / 86400000.0) * 86400000.0; });
}

// Finds the builtin and builds its inputs before timing starts, so a pass covers the output list,
// the call and the release of the results. An unregistered name marks this row as failed and
// returns before the loop, leaving the other rows to run.
void run(benchmark::State& state, const char* name, const char* zone, list extra, std::size_t nout) {
    zelv::BuiltinFunction fn = nullptr;
    if (!zelv::lookup_shared_function(name, fn)) {
        state.SkipWithError("builtin not registered");
        return;
    }
    list in{times(zone)};
    in.insert(in.end(), extra.begin(), extra.end());
    for (auto _ : state) {
        outs out(nout);
        fn(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}

std::shared_ptr<const za_obj> text(const char* s) { return std::make_shared<const za_obj>(s, zelv::ZA_CHAR); }

void BM_year(benchmark::State& state, const char* zone) { run(state, "year", zone, {}, 1); }
void BM_month(benchmark::State& state, const char* zone) { run(state, "month", zone, {}, 1); }
void BM_hms(benchmark::State& state, const char* zone) { run(state, "hms", zone, {}, 3); }
void BM_start_of_day(benchmark::State& state, const char* zone) {
    run(state, "dateshift", zone, {text("start"), text("day")}, 1);
}

}  // namespace

BENCHMARK(BM_plain_year)->Unit(benchmark::kMillisecond);
// The second argument becomes the row's name suffix, as in BM_year/utc, and the string is passed
// on as the zone.
BENCHMARK_CAPTURE(BM_year, utc, "UTC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_year, berlin, "Europe/Berlin")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_month)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_month, utc, "UTC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_month, berlin, "Europe/Berlin")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_hms)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_hms, utc, "UTC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_hms, berlin, "Europe/Berlin")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_start_of_day)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_start_of_day, utc, "UTC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_start_of_day, berlin, "Europe/Berlin")->Unit(benchmark::kMillisecond);
